// Symbol tables: macro, type and extern names from lines and included files; FindKeyword.
#include <gtest/gtest.h>

#include "AnalysisFixture.h"
#include "analysis/CScanner.h"
#include "analysis/SymbolTables.h"
#include "document/OpenDocuments.h"
#include "support/TempDir.h"

using namespace torvic;
using analysistest::Lines;
using analysistest::Load;

namespace {

// The list without the "000" placeholder.
Lines Names(const SortedWordList& list) {
    // Keeps the order Words() gives and drops each "000" entry, so an expectation of {} means the
    // table held nothing but that entry.
    Lines out;
    for (const std::string& w : list.Words()) {
        if (w != "000") out.push_back(w);
    }
    return out;
}

// Each case loads its lines as a new document and compares all three tables, so a case also checks
// that its lines add nothing to the other two. The expected lists follow the tables' own order:
// "IND", "MAX", "TAB", whatever order the lines define them in. "#undef MAX" leaves MAX in place.
TEST(SymbolTables, MacrosTypesAndExterns) {
    struct Case {
        const char* name;
        Lines lines;
        // These are the contents after Names() has removed the placeholder. An enum gives its
        // constants to MacroNames and its tag or typedef name to TypeNames, so some cases fill
        // both.
        Lines macros, types, externs;
    } cases[] = {
        {"#define with blank and tab",
         {"#define MAX 10", "#define\tTAB 1", "  #define IND(x) x", "#undef MAX"},
         {"IND", "MAX", "TAB"},
         {},
         {}},
        {"#define not as a word",
         {"x#define A 1", "#defineB 1", "// #define C 1", "s = \"#define D 1\";"},
         {},
         {},
         {}},
        {"#define in a block comment",
         {"/*", "#define HIDDEN 1", "*/", "/* #define ALSO 1 */"},
         {},
         {},
         {}},
        {"typedef struct on one line",
         {"typedef struct tagPOINT { int x; int y; } POINT;"},
         {},
         {"POINT", "tagPOINT"},
         {}},
        {"typedef struct spread",
         {"typedef struct tagPOINT {", "  int x;", "  int y;", "} POINT;"},
         {},
         {"POINT", "tagPOINT"},
         {}},
        {"typedef struct, brace on the next line",
         {"typedef struct tagPOINT", "{", "  int x;", "} POINT;"},
         {},
         {"POINT", "tagPOINT"},
         {}},
        {"anonymous typedef struct",
         {"typedef struct { int x; int y; } PT;", "typedef union {", "  int i;", "} U;"},
         {},
         {"PT", "U"},
         {}},
        {"nested struct inside",
         {"typedef struct {", "  struct { int a; } in;", "} OUT;"},
         {},
         {"OUT"},
         {}},
        {"typedef of a tag",
         {"typedef struct point Point;", "typedef struct point *PPoint;"},
         {},
         {"Point", "PPoint"},
         {}},
        {"simple typedefs",
         {"typedef unsigned char BYTE, *PBYTE;", "typedef int WORD_T;"},
         {},
         {"BYTE", "PBYTE", "WORD_T"},
         {}},
        {"function pointer typedef", {"typedef int (*CALLBACK)(int);"}, {}, {}, {}},
        {"templates and qualified names",
         {"typedef map<int, int> M;", "typedef A::B C;"},
         {},
         {"M"},
         {}},
        {"struct tags",
         {"struct point {", "};", "struct point p;", "struct other;", "struct third",
          "struct point *make(void) {"},
         {},
         {"point", "third"},
         {}},
        {"enum on one line",
         {"enum color { RED, GREEN = 2, BLUE };"},
         {"BLUE", "GREEN", "RED"},
         {"color"},
         {}},
        {"enum spread",
         {"enum color {", "  RED,", "  GREEN = 2,", "  BLUE", "};", "int x;"},
         {"BLUE", "GREEN", "RED"},
         {"color"},
         {}},
        {"names in enum values", {"enum { A = 1, B = A + 1 };"}, {"A", "B"}, {}, {}},
        {"typedef enum on one line",
         {"typedef enum { OFF, ON } SWITCH;"},
         {"OFF", "ON"},
         {"SWITCH"},
         {}},
        {"typedef enum spread",
         {"typedef enum tagE {", "  E1,", "  E2 } E;", "int E3;"},
         {"E1", "E2"},
         {"E", "tagE"},
         {}},
        {"typedef enum ends by its braces, not at a \"(\"",
         {"typedef enum e {", "  A = sizeof(int),", "  B", "} E;"},
         {"B"},
         {"e", "E"},
         {}},
        {"typedef enum of flags",
         {"typedef enum {", "  F_A = (1 << 0),", "  F_B = (1 << 1),", "  F_C", "} FLAGS;"},
         {"F_C"},
         {"FLAGS"},
         {}},
        {"directives inside a typedef enum",
         {"typedef enum {", "  A,", "#if defined(X)", "  B,", "#endif", "  C", "} T;"},
         {"A", "B", "C"},
         {"T"},
         {}},
        {"directives inside an enum",
         {"enum e {", "#ifdef X", "  A,", "#endif", "  B", "};"},
         {"A", "B"},
         {"e"},
         {}},
        {"preprocessor lines are no types", {"#if struct_x", "#define T struct t"}, {"T"}, {}, {}},
        {"externs",
         {"extern int a, b[10], c;", "extern int f(void);", "extern \"C\" {", "int notExtern;",
          "}"},
         {},
         {},
         {"a", "b", "c"}},
        {"extern spread over lines",
         {"extern int first,", "  *second,", "  third;", "int fourth;"},
         {},
         {},
         {"first", "second", "third"}},
        {"extern struct",
         {"extern struct s { int x; } left, right;"},
         {},
         {"s"},
         {"left", "right"}},
        {"extern struct spread",
         {"extern struct s {", "  int x;", "} one, two;"},
         {},
         {"s"},
         {"one", "two"}},
        {"extern struct by tag", {"extern struct s obj;"}, {}, {}, {"obj"}},
        {"extern arrays", {"extern char name[SIZE];", "extern int bad];"}, {}, {}, {"name"}},
        {"names differing in case are all kept",
         {"#define Point 1", "#define POINT 2", "#define Point 3"},
         {},
         {},
         {}},
    };
    // This is set after the array by indexing from its end, so it must stay the final case; a case
    // appended behind it would receive this expectation instead. "Point" defined twice is held
    // once, and "POINT", which differs only in case, is kept beside it in the order first met.
    cases[std::size(cases) - 1].macros = {"Point", "POINT"};
    for (const Case& c : cases) {
        // Load hands back a document whose tables are already filled; nothing here runs the
        // analysis itself.
        auto d = Load(c.lines);
        EXPECT_EQ(Names(d->State->MacroNames), c.macros) << c.name;
        EXPECT_EQ(Names(d->State->TypeNames), c.types) << c.name;
        EXPECT_EQ(Names(d->State->ExternNames), c.externs) << c.name;
        // Every case, even one with no #define, must leave "000" as the first macro entry; an
        // empty table gives "" here and fails.
        EXPECT_EQ(d->State->MacroNames.Count() > 0 ? d->State->MacroNames[0] : "", "000") << c.name;
    }
}

// AddMacroName is called directly, with no source lines, to pin down how repeated and case-variant
// names are kept.
TEST(SymbolTables, EachSpellingHeldOnceNearItsFirstMatch) {
    auto d = Load({});
    // Trace: "ab" and "AB" are new, and the second "ab" and "AB" match exactly and are dropped.
    // "Ab" is new, and the empty name adds no entry, which leaves three.
    for (const char* name : {"ab", "AB", "ab", "Ab", "AB", ""}) AddMacroName(**d, name);
    EXPECT_EQ(Names(d->State->MacroNames), (Lines{"ab", "AB", "Ab"}));
    // Only the first match and the two entries after it are compared exactly.
    AddMacroName(**d, "aB");
    // Trace: the first "aB" is appended after "Ab". For the second, the first case-blind match is
    // "ab", so "ab", "AB" and "Ab" are compared exactly. "aB" sits three places after "ab",
    // outside that window, so it is appended again.
    AddMacroName(**d, "aB");
    EXPECT_EQ(Names(d->State->MacroNames), (Lines{"ab", "AB", "Ab", "aB", "aB"}));
}

// FindKeyword returns the offset just past the keyword's first occurrence, or 0. "\tstruct{" gives
// 1 + 6 = 7, and "x struct" gives 8, the string's end. A letter or '*' before it, or '_' or 's'
// after it, makes 0. "structs struct" gives 0 as well, so no later standalone occurrence is looked
// for.
TEST(FindKeyword, StandsAsAWord) {
    struct Case {
        const char* text;
        size_t want;
    } cases[] = {
        {"struct a", 6},   {"\tstruct{", 7}, {"x struct", 8},       {"xstruct a", 0},
        {"struct_t a", 0}, {"*struct a", 0}, {"structs struct", 0}, {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(FindKeyword(c.text, "struct"), c.want) << c.text;
}

// This is an in-memory set of open windows for AnalyseSource and RefreshIncludeFiles to look
// through. It holds pointers to documents that each test keeps alive through its Load results, and
// it owns none of them.
class Windows : public OpenDocuments {
public:
    int Count() const override { return static_cast<int>(Docs.size()); }
    DocumentState& At(int index) override { return *Docs[static_cast<size_t>(index)]; }
    void Activate(int) override {}
    // Saving always succeeds here: it records the path in call order and clears Modified, which is
    // what the tests read back.
    bool Save(DocumentState& doc) override {
        Saved.push_back(doc.FilePath);
        doc.Modified = false;
        return true;
    }
    std::vector<DocumentState*> Docs;
    std::vector<std::string> Saved;
};

TEST(Includes, CollectedAndReadForTheirNames) {
    testsupport::TempDir dir;
    // The header has CRLF line ends and a two-line block comment, so SHARED, Word and counter
    // should be collected and NO should not.
    dir.Write(
        "defs.h",
        "#define SHARED 1\r\ntypedef int Word;\r\nextern int counter;\r\n/*\r\n#define NO 1\r\n*/");
    dir.Write("more.h", "#define MORE 1\n");
    // Half-width katakana names (a double-byte character never reaches a name): ﾃｽﾄ.h in
    // UTF-8 on disk, ｿｰｽ.h in the Shift-JIS bytes the source writes.
    dir.Write("\xEF\xBE\x83\xEF\xBD\xBD\xEF\xBE\x84.h", "#define UTF8_NAMED 1\n");
    dir.Write("\xBF\xB0\xBD.h", "#define SJIS_NAMED 1\n");
    // Blanks around "#include" and inside the quotes are dropped, so " more.h " becomes "more.h".
    // <stdio.h> and a line not starting with the directive are ignored, and the commented one is
    // skipped. A missing file still counts, and a name without its closing quote runs to the
    // line's end. The last argument is the folder where the quoted names are found, as the macros
    // from dir show.
    auto d =
        Load({"#include \"defs.h\"", "  #include  \" more.h \"", "#include <stdio.h>",
              "x #include \"no.h\"", "#include \"missing.h\"", "/*", "#include \"commented.h\"",
              "*/", "#define SHARED 2", "#include \"\xC3\xBD\xC4.h\"",
              "#include \"\xBF\xB0\xBD.h\"", "#include \"open", "int Word;"},
             kTypeC, dir.Path("t.c"), dir.Dir() + "/");
    EXPECT_EQ(d->State->IncludeFiles,
              (Lines{"defs.h", "more.h", "missing.h", "\xC3\xBD\xC4.h", "\xBF\xB0\xBD.h",
                     "open"}));
    // SHARED appears once although both defs.h and the source define it. NO is hidden by its
    // comment, and both byte-named headers are found and read.
    EXPECT_EQ(Names(d->State->MacroNames), (Lines{"MORE", "SHARED", "SJIS_NAMED", "UTF8_NAMED"}));
    // Word comes from the header's typedef; the source's own "int Word;" declares a variable, not
    // a type.
    EXPECT_EQ(Names(d->State->TypeNames), (Lines{"Word"}));
    EXPECT_EQ(Names(d->State->ExternNames), (Lines{"counter"}));
    EXPECT_TRUE(d->Dialogs.Shown.empty());
    // HeaderLines holds the last header that could be read, the byte-named file listed fifth.
    // missing.h and "open" found nothing, and a failed read leaves the buffer as it was.
    EXPECT_EQ(d->State->HeaderLines[0], "#define SJIS_NAMED 1");
}

TEST(Includes, ModifiedIncludedDocumentsAreSavedFirst) {
    // Defs.H is another file than the defs.h the source includes: it is not asked about.
    auto upper = Load({"#define Y 1"}, kTypeC, "/p/Defs.H");
    auto h = Load({"#define X 1"}, kTypeC, "/p/defs.h");
    auto other = Load({"x"}, kTypeC, "/p/other.h");
    // All three open documents are marked modified, so only the file-name match decides which of
    // them a question is asked about.
    upper->State->Modified = h->State->Modified = other->State->Modified = true;
    auto d = Load({"#include \"defs.h\"", "#include \"other.h\"", "#include \"\""});
    Windows windows;
    windows.Docs = {d->State.get(), upper->State.get(), h->State.get(), other->State.get()};
    d->State->Documents = &windows;
    // Answers are used in question order: yes for defs.h, which is then saved, and no for other.h,
    // which stays modified.
    d->Dialogs.Answers = {true, false};
    // With the flag down and the macro table emptied, the count taken afterwards shows whether the
    // pass ran; 1 is the placeholder it put back.
    d->State->NeedsRescan = false;
    d->State->MacroNames.Clear();
    AnalyseSource(**d);
    // Three include lines bring two questions: defs.h and other.h match open documents, while the
    // empty name and Defs.H, a different name byte for byte, match none.
    ASSERT_EQ(d->Dialogs.Shown.size(), 2u);
    // The question quotes the include name as the source writes it, not the document's full path.
    EXPECT_EQ(d->Dialogs.Shown[0].Text,
              "＜＜　インクルードファイル　＞＞　defs.h　を、保存します。");
    EXPECT_EQ(d->Dialogs.Shown[0].Caption, "インクルードファイル保存");
    EXPECT_EQ(windows.Saved, (Lines{"/p/defs.h"}));
    EXPECT_TRUE(upper->State->Modified);
    EXPECT_TRUE(other->State->Modified);
    // The save makes the pass run even though nothing was edited.
    EXPECT_EQ(d->State->MacroNames.Count(), 1);
    // The pass leaves NeedsRescan down afterwards.
    EXPECT_FALSE(d->State->NeedsRescan);
}

TEST(Includes, RefreshedFromTheTextAsItIsNowWithoutAQuestion) {
    auto h = Load({"#define X 1"}, kTypeC, "/p/defs.h");
    h->State->Modified = true;
    auto d = Load({"#include \"defs.h\"", "int a;", "/*", "#include \"quiet.h\"", "*/"});
    Windows windows;
    windows.Docs = {d->State.get(), h->State.get()};
    d->State->Documents = &windows;
    // An edit: a new include line, and the block comment opened on line 2 is gone, but the
    // comment states are still those of the last analysis.
    DocumentState& doc = **d;
    doc.Lines[1] = "#include \"new.h\"";
    doc.Lines[2] = "";
    doc.NeedsRescan = true;
    RefreshIncludeFiles(doc);
    // quiet.h is collected, so the refresh judges comments from the current text rather than the
    // stored states. new.h, on the edited line, comes in too, in line order.
    EXPECT_EQ(doc.IncludeFiles, (Lines{"defs.h", "new.h", "quiet.h"}));
    // Unlike AnalyseSource, the refresh neither asks about nor saves the modified defs.h document.
    EXPECT_TRUE(d->Dialogs.Shown.empty());
    EXPECT_TRUE(windows.Saved.empty());
    // The document's own states are the analysis's business.
    EXPECT_EQ(doc.LineCommentState[3], 1);
}

TEST(Includes, HeaderLimitAndOddBytes) {
    testsupport::TempDir dir;
    std::string big;
    for (int i = 0; i < 2100; ++i)
        big += i == 1999 ? "#define EDGE 1\n" : i == 2000 ? "#define LATE 1\n" : "x\n";
    dir.Write("big.h", big);
    // A lone CR ends a line just as CRLF does, and the 0x82 byte at a line's end stays part of it.
    // The NUL, the padding to 1000 bytes and the trailing 0x1A test how the reader treats odd
    // bytes.
    std::string odd = "#define A\x82\r\n 1\r#define B 1";
    odd += std::string(1, '\0') + "#define SKIPPED 1\n";
    odd.resize(1000, ' ');
    odd += "\n#define C 1\x1a";
    dir.Write("odd.h", odd);
    auto d = Load({}, kTypeC, dir.Path("t.c"), dir.Dir() + "/");
    DocumentState& doc = **d;
    ASSERT_TRUE(ReadIncludeFile(doc, "big.h"));
    // Reading stops after 2000 lines: the last index is 1999 and LATE is left out.
    EXPECT_EQ(doc.HeaderLastLine, 1999);
    EXPECT_EQ(doc.HeaderLines[1999], "#define EDGE 1");
    ASSERT_TRUE(ReadIncludeFile(doc, "odd.h"));
    EXPECT_EQ(doc.HeaderLastLine, 3);
    EXPECT_EQ(doc.HeaderLines[0], "#define A\x82");
    EXPECT_EQ(doc.HeaderLines[2], "#define B 1");
    EXPECT_EQ(doc.HeaderLines[3], "#define C 1");
    // A name that finds no file, or an empty name, returns false.
    EXPECT_FALSE(ReadIncludeFile(doc, "missing.h"));
    EXPECT_FALSE(ReadIncludeFile(doc, ""));
}

}  // namespace
