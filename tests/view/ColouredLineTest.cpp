// The class markers of coloured lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/LineTable.h"
#include "view/ColouredLine.h"

using namespace torvic;

namespace {

// Writes markers as <k> so expectations read like the line: "<7>if<8>(<2>x<8>)".
std::string Readable(const std::string& coloured) {
    std::string out;
    for (size_t i = 0; i < coloured.size(); ++i) {
        if (coloured[i] == kMarkerByte && i + 1 < coloured.size()) {
            out += "<" + std::to_string(static_cast<unsigned char>(coloured[i + 1])) + ">";
            ++i;
        } else {
            out += coloured[i];
        }
    }
    return out;
}

std::unique_ptr<DocumentState> Doc(int fileType, std::vector<std::string> lines) {
    auto doc = std::make_unique<DocumentState>();
    doc->FileType = fileType;
    SetLastLine(*doc, static_cast<int>(lines.size()) - 1);
    for (size_t i = 0; i < lines.size(); ++i) doc->Lines[i] = lines[i];
    doc->MacroNames.Add("MAX");
    doc->TypeNames.Add("Point");
    doc->ExternNames.Add("g_count");
    return doc;
}

std::string Coloured(int fileType, const std::string& line, unsigned char commentState = 0) {
    auto doc = Doc(fileType, {line});
    doc->LineCommentState[0] = commentState;
    return Readable(BuildColouredLine(*doc, 0, false));
}

struct Case {
    const char* line;
    const char* want;
};

void ExpectAll(int fileType, const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(Coloured(fileType, c.line), c.want) << c.line;
}

TEST(ColouredLine, CWordsOperatorsAndDirectives) {
    ExpectAll(
        kTypeC,
        {
            {"if(x)", "<7>if<8>(<2>x<8>)"},
            {"If", "<2>If"},  // an upper-case first letter is never a reserved word
            {"wHILE", "<7>wHILE"},
            {"int x", "<7>int<2> <2>x"},  // the blank after a reserved word goes back to plain
            // "&" and "*" as address-of or indirection...
            {"a & b", "<2>a <4>& <2>b"},
            {"&x", "<4>&<2>x"},
            {"*p", "<4>*<2>p"},
            {"x &", "<2>x <4>&"},
            // ...and as operators: doubled, compound assignment, or before a number
            {"a && b", "<2>a <8>&& <2>b"},
            {"a &= b", "<2>a <8>&= <2>b"},
            {"x & 0xFF", "<2>x <8>& <10>0xFF"},
            {"a * 2", "<2>a <8>* <10>2"},
            {"p *= 2", "<2>p <8>*= <10>2"},
            {"#include <stdio.h>", "<9>#include <8><<2>stdio<5>.<2>h<8>>"},
            {"# define X", "<9># <2>define <2>X"},
            {"#foo", "<9>#<2>foo"},
            {"#Define X", "<9>#<2>Define <2>X"},  // directive words match their exact spelling
            {"  #if A", "  <9>#if <2>A"},
            {"a #b", "<2>a <8>#<2>b"},  // a "#" after other text is an operator
            {"ab#c", "<2>ab<9>#<2>c"},
            {"a.b:c", "<2>a<5>.<2>b<5>:<2>c"},
            {"x=-y?1:2;", "<2>x<8>=-<2>y<8>?<10>1<5>:<10>2<8>;"},
            {"MAX Point g_count", "<10>MAX <11>Point <12>g_count"},
            {"\xb1\xb2", "<13>\xb1\xb2"},  // half-width katakana outside literals
        });
}

TEST(ColouredLine, CommentsAndLiterals) {
    ExpectAll(kTypeC,
              {
                  {"a // b", "<2>a <6>// b"},
                  {"a /* b */ c", "<2>a <6>/* b */ <2>c"},
                  {"/*/ x", "<6>/*/ x"},  // in C the "*" of "/*" cannot close it
                  {"\"ab\" x", "<5>\"ab\" <2>x"},
                  {"'\\'' x", "<5>'\\'' <2>x"},
                  {"\"\\\\\" x", "<5>\"\\\\\" <2>x"},
                  {"\"a", "<5>\"a"},
                  // A double-byte character whose second byte is 0x5C escapes the quote after it.
                  {"\"\x95\x5c\" x", "<5>\"\x95\x5c\" x"},
                  {"\"\x82\xa0\" x", "<5>\"\x82\xa0\" <2>x"},
                  {"// \x81\x40", "<6>// \x81\x40"},
              });
    EXPECT_EQ(Coloured(kTypeC, "end */ x = 1;", 2), "<6>end */ <2>x <8>= <10>1<8>;");
    EXPECT_EQ(Coloured(kTypeC, "end */", 2), "<6>end */");
    EXPECT_EQ(Coloured(kTypeC, "inside a comment", 1), "<6>inside a comment");
    EXPECT_EQ(Coloured(kTypeC, "x */ y", 3), "<2>x <6>*/ <2>y");
    EXPECT_EQ(Coloured(kTypeTxt, "int x; /* y"), "<6>int x; /* y");
}

TEST(ColouredLine, DoubleByteText) {
    ExpectAll(kTypeC, {
                          {"a\x81\x40+b", "<2>a<13>\x81\x40<8>+<2>b"},
                          {"\x82\xa0\x82\xa2", "<13>\x82\xa0\x82\xa2"},
                          {"x\x82", "<2>x<13>\x82"},  // a lead byte at the line's end stands alone
                      });
    ExpectAll(kTypeAsm, {
                            {"\x82\xa0\x82\xa2",
                             "<13>\x82\xa0<13>\x82\xa2"},  // every character gets its marker
                            {"\xb1x", "<2>\xb1x"},         // other high bytes belong to the word
                        });
}

TEST(ColouredLine, NumbersFollowTheOption) {
    struct NumberCase {
        const char* line;
        const char* on;
        const char* off;
    } cases[] = {
        {"3.14", "<10>3<5>.<10>14", "<2>3<5>.<2>14"},
        {"0xZZ", "<10>0xZZ", "<2>0xZZ"},
        {"12ab", "<2>12ab", "<2>12ab"},
        {"10UL", "<10>10UL", "<2>10UL"},
    };
    for (const NumberCase& c : cases) {
        auto doc = Doc(kTypeC, {c.line});
        doc->NumberHighlight = true;
        EXPECT_EQ(Readable(BuildColouredLine(*doc, 0, false)), c.on) << c.line;
        doc->NumberHighlight = false;
        EXPECT_EQ(Readable(BuildColouredLine(*doc, 0, false)), c.off) << c.line;
    }
}

TEST(ColouredLine, BracesByDepth) {
    // Depths are those at the end of each line; a C line counts on from the line above.
    auto doc = Doc(kTypeC, {"f()", "{", "  if (x) {", "  }", "}", "{ { } }"});
    const std::int8_t depths[] = {0, 1, 2, 1, 0, 0};
    for (int i = 0; i < 6; ++i) doc->LineNestDepth[static_cast<size_t>(i)] = depths[i];
    const char* want[] = {"<2>f<8>()", "<7>{", "  <7>if<2> <8>(<2>x<8>) <11>{",
                          "  <11>}",   "<7>}", "<7>{<2> <11>{ <11>} <7>}"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Readable(BuildColouredLine(*doc, i, false)), want[i]) << i;
}

TEST(ColouredLine, AssemblerDifferences) {
    ExpectAll(kTypeAsm, {
                            {"mov ax, bx ; note", "<2>mov <2>ax<8>,<2> <2>bx <6>; note"},
                            {"/*/ x", "<6>/*/<2> <2>x"},  // the "*" that opens may also close
                            {"a.b:c", "<2>a<8>.<2>b<8>:<2>c"},
                            {"a&b", "<2>a<4>&<2>b"},
                            {"a&&b", "<2>a<8>&&<2>b"},
                            {"a&=b", "<2>a<8>&=<2>b"},
                            {"a&1", "<2>a<8>&<10>1"},
                            {"x & 1", "<2>x <4>&<2> <10>1"},      // no blanks are skipped after "&"
                            {"\"a\\\" b", "<5>\"a\\\"<2> <2>b"},  // no escapes in double quotes
                            {"'a\\'' b", "<5>'a\\''<2> <2>b"},
                            {"#if/x", "<9>#<2>if/x"},
                            {"g_count", "<2>g_count"},  // external names are plain here
                        });
    EXPECT_EQ(Coloured(kTypeC, "x & 1"), "<2>x <8>& <10>1");
    EXPECT_EQ(Coloured(kTypeC, "\"a\\\" b"), "<5>\"a\\\" b");
    EXPECT_EQ(Coloured(kTypeC, "#if/x"), "<9>#if<8>/<2>x");

    // Braces take the class of the line's own depth: 7 balanced, 11 nested, 13 unbalanced.
    struct BraceCase {
        const char* line;
        int depth;
        const char* want;
    } braces[] = {
        {"{", 1, "<7>{"},  {"{", 2, "<11>{"},  {"{", 0, "<13>{"},  {"}", 0, "<7>}"},
        {"}", 1, "<11>}"}, {"}", -1, "<13>}"}, {"}}", 0, "<7>}}"},  // the marker only when the
                                                                    // class changes
    };
    for (const BraceCase& c : braces) {
        auto doc = Doc(kTypeAsm, {c.line});
        doc->LineNestDepth[0] = static_cast<std::int8_t>(c.depth);
        EXPECT_EQ(Readable(BuildColouredLine(*doc, 0, false)), c.want) << c.line << c.depth;
    }
}

TEST(ColouredLine, SelectionOnTheCaretRow) {
    struct SelCase {
        int fileType;
        const char* line;
        int startCol, endCol;
        const char* want;
    } cases[] = {
        {kTypeC, "int x;", 2, 4, "<7>i<3>nt<2><7><2> <2>x<8>;"},
        {kTypeC, "int x;", 5, 3, "<7>in<3>t <2><2><2>x<8>;"},  // either direction
        {kTypeC, "int x;", 3, 6, "<7>in<3>t x<2><2><8>;"},     // markers inside are dropped
        {kTypeC, "int x;", 5, 9, "<7>int<2> <2>x<8>;"},        // beyond the line: unchanged
        {kTypeC, "ab", 1, 3, "<2><3>ab<2><2>"},
        {kTypeTxt, "abcdef", 2, 4, "<6>a<3>bc<2><6>def"},
        {kTypeTxt, "ab", 2, 9, "<6>a<3>b<2><6>"},
    };
    for (const SelCase& c : cases) {
        auto doc = Doc(c.fileType, {c.line});
        doc->Selection.Start.Col = c.startCol;
        doc->Selection.End.Col = c.endCol;
        EXPECT_EQ(Readable(BuildColouredLine(*doc, 0, true)), c.want) << c.line << c.startCol;
        EXPECT_EQ(StripMarkers(BuildColouredLine(*doc, 0, true)), c.line);
    }
    // Only a selection within the one line is marked, and only when asked for.
    auto doc = Doc(kTypeC, {"int x;", "y"});
    doc->Selection.Start.Col = 2;
    doc->Selection.End.Col = 4;
    EXPECT_EQ(Readable(BuildColouredLine(*doc, 0, false)), "<7>int<2> <2>x<8>;");
    doc->Selection.End.Line = 1;
    EXPECT_EQ(Readable(BuildColouredLine(*doc, 0, true)), "<7>int<2> <2>x<8>;");
}

TEST(ColouredLine, OperatorRunsAreCounted) {
    auto doc = Doc(kTypeC, {"a = b + c - d;", "x"});
    EXPECT_EQ(CountOperatorRuns(BuildColouredLine(*doc, 0, false)), 4);
}

TEST(ColouredLine, OddInputStaysReadable) {
    // A stray 0x01 in a line would read as a marker; it shows as a blank.
    EXPECT_EQ(Coloured(kTypeC,
                       "a\x01"
                       "b"),
              "<2>a <2>b");
    auto doc = Doc(kTypeC, {"x"});
    EXPECT_EQ(BuildColouredLine(*doc, 1, false), "");
    EXPECT_EQ(BuildColouredLine(*doc, -1, false), "");
    // A comment state 2 without its "*/" colours the whole line as comment.
    EXPECT_EQ(Coloured(kTypeC, "no close", 2), "<6>no close");
}

}  // namespace
