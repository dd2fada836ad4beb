// The source scanner: comment and brace structure, function headers and the jump to them.
#include <gtest/gtest.h>

#include "AnalysisFixture.h"
#include "analysis/CScanner.h"
#include "document/BraceDepths.h"
#include "document/CleanLine.h"
#include "document/CommentStates.h"

using namespace torvic;
using analysistest::Lines;
using analysistest::Load;

namespace {

// inComment says the line starts inside a block comment. With literals set, a whole string becomes
// the text 68 and a character literal becomes 78, even when unterminated. Without the flag,
// literals are left as written.
TEST(CleanLine, CommentsLiteralsAndDoubleByteCharacters) {
    struct Case {
        const char* name;
        std::string text;
        bool inComment, literals;
        std::string want;
    } cases[] = {
        {"line comment", "a // b {", false, false, "a "},
        {"closed block comment", "a /* { */ c", false, false, "a  c"},
        {"open block comment", "a /* {", false, false, "a "},
        {"slash star slash opens only", "a /*/ b", false, false, "a "},
        {"starts in comment", "x { */ y", true, false, " y"},
        {"stray close dropped", "x */ y", false, false, "x  y"},
        {"string kept without flag", "s = \"{\";", false, false, "s = \"{\";"},
        {"string read as 68", "s = \"a{b\";", false, true, "s = 68;"},
        {"character read as 78", "c = '{';", false, true, "c = 78;"},
        {"escaped quote", "s = \"a\\\"{\";", false, true, "s = 68;"},
        {"unterminated literal", "s = \"{ x", false, true, "s = 68"},
        {"trail byte 0x5C is no escape", "s = \"\x95\x5c\"; {", false, true, "s = 68; {"},
        {"double-byte characters dropped", "int \x8a\xd6\x90\x94(void)", false, false,
         "int (void)"},
        {"trail byte '*' never closes", "\x83*/ {", true, false, ""},
        {"lead byte at the end", "a\x82", false, false, "a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CleanLine(c.text, c.inComment, c.literals), c.want) << c.name;
}

std::vector<int> Depths(const DocumentState& doc) {
    return {doc.LineNestDepth.begin(), doc.LineNestDepth.begin() + doc.LastLine + 1};
}

// Each entry is the depth after the line's braces are counted. "f() {" gives 1, and the matching
// "}" brings it back to 0. Braces inside literals and comments do not count.
TEST(NestDepth, FullPass) {
    struct Case {
        const char* name;
        Lines lines;
        std::vector<int> want;
        // Text and assembler documents keep every depth at 0. C++ counts braces like C.
        int fileType = kTypeC;
    } cases[] = {
        {"nested", {"f() {", "  if (a) {", "  }", "}"}, {1, 2, 1, 0}},
        {"several on a line", {"{{ }", "}"}, {1, 0}},
        {"braces in literals and comments",
         {"s = \"{\"; c = '}'; // {", "/* {", "{ */", "x"},
         {0, 0, 0, 0}},
        {"closing line of a comment counts after */", {"/*", "{ */ {", "}"}, {0, 1, 0}},
        {"unbalanced goes negative", {"}", "}"}, {-1, -2}},
        {"plain text keeps no depths", {"{", "{"}, {0, 0}, kTypeTxt},
        {"assembler keeps no depths", {"{"}, {0}, kTypeAsm},
        {"C++", {"class A {", "};"}, {1, 0}, kTypeCpp},
    };
    for (const Case& c : cases) {
        auto d = Load(c.lines, c.fileType);
        EXPECT_EQ(Depths(**d), c.want) << c.name;
    }
}

TEST(NestDepth, WrapsAsASignedByte) {
    Lines lines(130, "{");
    auto d = Load(lines);
    EXPECT_EQ(d->State->LineNestDepth[126], 127);
    EXPECT_EQ(d->State->LineNestDepth[127], -128);
    EXPECT_EQ(d->State->LineNestDepth[129], -126);
}

TEST(NestDepth, IncrementalMatchesAFullPass) {
    const Lines base = {"int f(void)",   "{", "  if (a) {", "    x;", "  }", "}",
                        "int g(void) {", "}", "z"};
    struct Edit {
        const char* name;
        int line;
        std::string text;
    } edits[] = {
        {"brace added", 3, "    x; {"},
        {"brace removed", 2, "  if (a)"},
        {"no depth change", 3, "    y;"},
        {"first line", 0, "{ int f(void)"},
        {"last line", 8, "}"},
        {"brace in a comment", 3, "  /* { */"},
    };
    for (const Edit& e : edits) {
        auto d = Load(base);
        DocumentState& doc = **d;
        // One line is edited, and comments and depths are recomputed for that line alone. The
        // result must equal a full pass, and the edits cover the first and last lines as well as a
        // brace inside a comment.
        doc.Lines[static_cast<size_t>(e.line)] = e.text;
        RescanComments(doc, e.line, e.line + 1);
        ComputeNestDepth(doc, e.line, e.line + 1);
        const std::vector<int> incremental = Depths(doc);
        ComputeNestDepth(doc, 0, doc.LastLine);
        EXPECT_EQ(incremental, Depths(doc)) << e.name;
    }
}

TEST(NestDepth, ShiftFromALine) {
    auto d = Load({"a", "{", "x", "}"});
    ShiftNestDepth(**d, 2, +1);
    EXPECT_EQ(Depths(**d), (std::vector<int>{0, 1, 2, 1}));
    auto t = Load({"a", "b"}, kTypeTxt);
    ShiftNestDepth(**t, 0, -1);
    EXPECT_EQ(Depths(**t), (std::vector<int>{0, 0}));
}

// A header is a line with a parenthesised list that starts a body, either with "{" on the same
// line or on a later line after K&R parameter declarations. The list keeps the raw line, comments
// included. Prototypes, calls, macros, reserved words, comma lists and lines inside a body or a
// block comment are not headers.
TEST(FunctionList, WhatIsAHeader) {
    struct Case {
        const char* name;
        Lines lines;
        Lines want;
        int fileType = kTypeC;
    } cases[] = {
        {"brace on the header line",
         {"int main(void) {", "  return 0;", "}"},
         {"int main(void) {"}},
        {"brace on the next line", {"int main(void)", "{", "}"}, {"int main(void)"}},
        {"raw text kept",
         {"static int *g(char c) /* \x8a\xd6\x90\x94 */ {", "}"},
         {"static int *g(char c) /* \x8a\xd6\x90\x94 */ {"}},
        {"prototype", {"int f(int a);"}, {}},
        {"call", {"x = f(1)", "f(1);"}, {}},
        {"function-like macro", {"#define F(x) x"}, {}},
        {"if at file level", {"if (a)", "While (b)"}, {}},
        {"case label", {"case X: f(1)", "case X:"}, {}},
        {"comma before the parenthesis", {"int a, f(void)"}, {}},
        {"comma after the parameters", {"int f(void), g(void)"}, {}},
        {"K&R definition",
         {"int add(a, b)", "int a;", "int b;", "{", "  return a + b;", "}"},
         {"int add(a, b)"}},
        {"qualified C++ member",
         {"void CFoo::Bar(int a)", "{", "}"},
         {"void CFoo::Bar(int a)"},
         kTypeCpp},
        {"calls inside a body are not headers",
         {"int f(void) {", "  g(1)", "  if (x) {", "    h(2)", "  }", "}"},
         {"int f(void) {"}},
        {"header inside a block comment", {"/*", "int hidden(void) {", "}", "*/"}, {}},
        {"header on the closing line of a comment",
         {"/* note", "end */ int g(void) {", "}"},
         {"end */ int g(void) {"}},
        {"header after a comment on the same line",
         {"/* c */ int h(void)", "{", "}"},
         {"/* c */ int h(void)"}},
        {"string in the header", {"int f(char *s = \"(\")"}, {}},
    };
    // Load runs the loading analysis, so FuncList is the list as loading builds it.
    for (const Case& c : cases) {
        auto d = Load(c.lines, c.fileType);
        EXPECT_EQ(d->State->FuncList, c.want) << c.name;
    }
}

// Double-byte characters whose second byte is an ASCII character: ボ "{", ソ and 表 a
// backslash, ポ "|", ア "A".
#define BO "\x83\x7b"
#define SO "\x83\x5c"
#define HYO "\x95\x5c"
#define PO "\x83\x7c"
#define A_ "\x83\x41"

// Each trail byte listed above would look like a brace, a backslash or a '|' if read as ASCII.
// None of them may change where a header, comment, string or body is found.
TEST(FunctionList, DoubleByteCharactersAreNeverReadAsAscii) {
    struct Case {
        const char* name;
        Lines lines;
        Lines want;
    } cases[] = {
        {"ボ in a line comment of a body line",
         {"int f(void)", "{", "    LOG(x) // " BO, "}"},
         {"int f(void)"}},
        {"ボ in a block comment of a body line",
         {"int f(void) {", "    g(1) /* " BO " */", "}"},
         {"int f(void) {"}},
        {"ボ in a string of a body line",
         {"int f(void) {", "    g(\"" BO "\")", "}"},
         {"int f(void) {"}},
        {"ボ before the header's brace",
         {"int f(int n /* " BO " */) {", "}"},
         {"int f(int n /* " BO " */) {"}},
        {"ソ ends a string before braces",
         {"char *s[] = {\"" SO "\", \"{\"};", "int f(void) {", "}"},
         {"int f(void) {"}},
        {"表 ends a header's line comment",
         {"int f(void) // " HYO, "{", "}"},
         {"int f(void) // " HYO}},
        {"ポ in the header's comment",
         {"int f(void) /* " PO " */", "{", "}"},
         {"int f(void) /* " PO " */"}},
        {"ア in a header and its body",
         {"int f" A_ "(void) {", "    g(1) // " A_ BO, "}"},
         {"int f" A_ "(void) {"}},
    };
    for (const Case& c : cases) {
        auto d = Load(c.lines);
        EXPECT_EQ(d->State->FuncList, c.want) << c.name;
    }

    // A header whose comment holds ボ has no brace of its own.
    auto b = Load({"int a(void)", "{", "}", "int b(void) // " BO, "{", "  x;", "}", "int c;"});
    ASSERT_TRUE(SelectFunctionBody(**b, 1));
    EXPECT_EQ(b->State->Selection.Start.Line, 3);
    EXPECT_EQ(b->State->Selection.End.Line, 7);
}

TEST(FindAscii, ReadsTheLineByCharacters) {
    struct Case {
        std::string text, ascii;
        size_t from, want;
    } cases[] = {
        {"a" BO "{", "{", 0, 3},
        {SO "\\", "\\", 0, 2},
        {A_ "A", "A", 0, 2},
        {"static", "static", 1, std::string::npos},
        {"x" HYO, "\\", 0, std::string::npos},
        {"ab", "", 1, 1},
    };
    // The search steps by whole characters, so the "{" hidden in ボ is skipped: "a" BO "{" finds
    // offset 3. "static" searched from offset 1 is not found, and an empty needle returns the
    // start offset.
    for (const Case& c : cases)
        EXPECT_EQ(FindAscii(c.text, c.ascii, c.from), c.want) << c.text << " " << c.ascii;
}

TEST(FunctionList, LaterAnalysesKeepTheListLoadingMade) {
    // Names known only after the first analysis (a lower-case macro, type and external name)
    // never take a header out of the list; reserved words are never headers.
    auto d = Load({"#define min(a, b) ((a) < (b) ? (a) : (b))", "#define DECLARE_ITEM(x) int x",
                   "min(a, b)", "DECLARE_ITEM(a)", "typedef int word;", "word(x)",
                   "extern int count;", "int count(void)", "While (x)"});
    // Loading lists these four lines, before min, word and count are known as a macro, a type and
    // an external name.
    const Lines loaded = {"min(a, b)", "DECLARE_ITEM(a)", "word(x)", "int count(void)"};
    EXPECT_EQ(d->State->FuncList, loaded);
    ASSERT_TRUE(d->State->MacroNames.ContainsExactNearFind("min"));
    // Two forced rescans run after the tables know those names, and the list that loading made
    // must stay as it was.
    for (int pass = 0; pass < 2; ++pass) {
        d->State->NeedsRescan = true;
        RefreshAnalysis(**d);
        EXPECT_EQ(d->State->FuncList, loaded) << pass;
    }
}

TEST(FunctionList, DuplicatesAndExport) {
    auto d = Load({"int f(int a) {", "}", "int f(int a) {", "}", "INT F(int a) {", "}",
                   "void f\x8a\xd6(void)", "{", "}", "lua_State *(luaL_newstate) (void) {", "}"});
    // A repeated header is listed again with a leading backslash. A repeat that differs only in
    // letter case counts as a repeat too.
    const Lines want = {"int f(int a) {", "\\int f(int a) {", "\\INT F(int a) {",
                        "void f\x8a\xd6(void)", "lua_State *(luaL_newstate) (void) {"};
    EXPECT_EQ(d->State->FuncList, want);
    // Export puts ";" after the parameter list's closing parenthesis, which is the second ")" in
    // the luaL_newstate line, and ends every entry with CR LF.
    EXPECT_EQ(ExportFunctionList(**d),
              "int f(int a); {\r\n\\int f(int a); {\r\n\\INT F(int a); {\r\nvoid f\x8a\xd6(void);\r\n"
              "lua_State *(luaL_newstate) (void); {\r\n");
    d->State->FuncList = {"no parenthesis"};
    // An entry without a parenthesis is exported unchanged.
    EXPECT_EQ(ExportFunctionList(**d), "no parenthesis\r\n");
}

TEST(FunctionList, CaseFoldingLeavesDoubleByteCharactersAlone) {
    // 0x82 0x60 and 0x82 0x80 are different characters; folding their trail bytes as ASCII
    // letters would make one a duplicate of the other.
    auto d = Load({"int f(void) /* \x83\x41 */", "{", "}", "int f(void) /* \x83\x61 */", "{", "}"});
    // The two headers differ only in a trail byte, 0x41 against 0x61, so both are kept and neither
    // is marked as a repeat.
    EXPECT_EQ(d->State->FuncList,
              (Lines{"int f(void) /* \x83\x41 */", "int f(void) /* \x83\x61 */"}));
}

TEST(FindHeaderLine, PlacesTheLineOnScreen) {
    Lines lines(100, "x");
    lines[3] = lines[40] = lines[95] = "int f(void)";
    lines[50] = "/*";
    lines[51] = "int f(void)";
    lines[52] = "*/";
    struct Case {
        const char* name;
        int from, top, rows;
        int wantLine, wantTop, wantRow;
    } cases[] = {
        {"near the start", 0, 30, 20, 3, 0, 3},
        {"in the middle", 4, 0, 20, 40, 35, 5},
        {"last screenful", 41, 0, 20, 95, 79, 16},
        {"comment lines skipped", 50, 0, 20, 95, 79, 16},
        {"whole end on screen keeps the top", 90, 85, 20, 95, 85, 10},
        {"line above the top of a short view", 0, 5, 200, 3, 0, 3},
        {"in the middle of a pane of three rows", 4, 0, 3, 40, 37, 3},
        {"near the start of a pane of two rows", 0, 30, 2, 3, 1, 2},
    };
    for (const Case& c : cases) {
        auto d = Load(lines);
        DocumentState& doc = **d;
        doc.SearchText = "int f(void)";
        doc.SearchLine = c.from;
        doc.TopLine = c.top;
        doc.VisibleRows = c.rows;
        doc.Caret.Col = 7;
        // After any successful search the caret is at column 1 with no selection.
        ASSERT_TRUE(FindHeaderLine(doc)) << c.name;
        EXPECT_EQ(doc.SearchLine, c.wantLine) << c.name;
        EXPECT_EQ(doc.TopLine, c.wantTop) << c.name;
        EXPECT_EQ(doc.Caret.Row, c.wantRow) << c.name;
        EXPECT_EQ(doc.Caret.Col, 1);
        EXPECT_FALSE(doc.HasSelection());
    }
    auto d = Load(lines);
    d->State->SearchText = "int g(void)";
    EXPECT_FALSE(FindHeaderLine(**d));
    // A failed search leaves SearchLine at 99, the last line.
    EXPECT_EQ(d->State->SearchLine, 99);
}

TEST(JumpToFunction, DuplicatesLandOnTheSecondAndStaleEntriesRebuild) {
    auto d = Load({"int f(int a) {", "}", "int f(int a) {", "}", "void g(void)", "{", "}"});
    DocumentState& doc = **d;
    doc.SearchText = "kept";
    ASSERT_TRUE(JumpToFunction(doc, 1));
    EXPECT_EQ(doc.CaretLine(), 2);
    ASSERT_TRUE(JumpToFunction(doc, 0));
    EXPECT_EQ(doc.CaretLine(), 0);
    EXPECT_EQ(doc.SearchText, "kept");

    // The header is edited away: the list is rebuilt and the user told to try again.
    doc.Lines[4] = "void h(void)";
    doc.NeedsRescan = true;
    doc.TopLine = 0;
    doc.Caret.Row = 1;
    EXPECT_FALSE(JumpToFunction(doc, 2));
    ASSERT_EQ(d->Dialogs.Shown.size(), 1u);
    EXPECT_EQ(d->Dialogs.Shown[0].Text,
              "void g(void) は、見つかりません リストを更新しました、もう一度お願いします。");
    EXPECT_EQ(d->Dialogs.Shown[0].Caption, "検索");
    EXPECT_EQ(doc.FuncList.back(), "void h(void)");
    EXPECT_EQ(doc.CaretLine(), 1);
    EXPECT_EQ(doc.SearchText, "kept");
    // The list holds three entries, so entry 3 is past its end and the jump fails.
    EXPECT_FALSE(JumpToFunction(doc, 3));  // below the last entry
}

TEST(SelectFunctionBody, WholeLinesFromAfterThePreviousFunction) {
    auto d = Load({
        "#include <stdio.h>",  // 0
        "",                    // 1
        "int a(void)",         // 2
        "{",                   // 3
        "  if (x) {",          // 4
        "  }",                 // 5
        "}",                   // 6
        "/* about b */",       // 7
        "int b(void) {",       // 8
        "  return 0;",         // 9
        "}",                   // 10
        "",                    // 11
    });
    DocumentState& doc = **d;
    struct Case {
        int entry, start, end;
    } cases[] = {{0, 0, 7}, {1, 7, 11}};
    for (const Case& c : cases) {
        ASSERT_TRUE(SelectFunctionBody(doc, c.entry));
        EXPECT_EQ(doc.Selection.Start.Line, c.start) << c.entry;
        EXPECT_EQ(doc.Selection.End.Line, c.end) << c.entry;
        EXPECT_EQ(doc.Selection.Start.Col, 1);
        EXPECT_EQ(doc.Selection.End.Col, 1);
    }

    // A function on the first line with its brace there.
    auto first = Load({"int m(void) {", "  { x; }", "}", "int n(void)", "{", "}"});
    ASSERT_TRUE(SelectFunctionBody(**first, 0));
    EXPECT_EQ(first->State->Selection.Start.Line, 0);
    EXPECT_EQ(first->State->Selection.End.Line, 3);
}

TEST(FunctionListHeader, SixtyEightBytes) { EXPECT_EQ(kFunctionListHeader.size(), 68u); }

}  // namespace
