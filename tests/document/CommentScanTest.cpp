// Comment states of lines, after a full and a partial rescan.
#include <gtest/gtest.h>

#include <vector>

#include "document/CommentStates.h"
#include "document/LineTable.h"

using namespace torvic;

namespace {

// The helper builds a document of the given lines, rescans comments from `from` to `to` and
// returns each line's state. A negative `to` stands for the last line, which is known only after
// SetLastLine has sized the table.
std::vector<int> States(const std::vector<std::string>& lines, int from = 0, int to = -1) {
    DocumentState doc;
    SetLastLine(doc, static_cast<int>(lines.size()) - 1);
    for (size_t i = 0; i < lines.size(); ++i) doc.Lines[i] = lines[i];
    RescanComments(doc, from, to < 0 ? doc.LastLine : to);
    std::vector<int> out;
    for (size_t i = 0; i < lines.size(); ++i) out.push_back(doc.LineCommentState[i]);
    return out;
}

TEST(CommentStates, Cases) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<int> want;
    } cases[] = {
        {"open on line 3, closed on line 7",
         {"a", "b", "x /* c", "d", "e", "f", "g */ y", "h", "end"},
         {0, 0, 0, 1, 1, 1, 2, 0, 0}},
        {"closed on the same line", {"a /* b */ c", "d", "end"}, {0, 0, 0}},
        {"close with no opener", {"x */ y /* z", "w", "end"}, {3, 1, 1}},
        {"close before a later open and close", {"*/ /* */", "end"}, {3, 0}},
        {"in a string", {"s = \"/*\";", "t", "end"}, {0, 0, 0}},
        {"in a character constant", {"c = '/'; d = '*';", "end"}, {0, 0}},
        {"escaped quote in a string", {"s = \"\\\" /*\";", "end"}, {0, 0}},
        {"after //", {"x // /* not", "y", "end"}, {0, 0, 0}},
        {"trail byte 0x2F then *", {"\x83\x2f* x", "end"}, {0, 0}},
        {"trail byte 0x2A then /", {"/* \x83\x2a/ still inside", "y", "end"}, {0, 1, 1}},
        {"trail byte 0x5C before a quote", {"s = \"\x95\x5c\"; /*", "in", "end"}, {0, 1, 1}},
        {"last byte never starts a mark", {"x /", "* y", "end"}, {0, 0, 0}},
        {"last line is not scanned", {"/*", "*/"}, {0, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(States(c.lines), c.want) << c.name;
    }
}

TEST(CommentStates, PartialRescanFollowsAnEdit) {
    DocumentState doc;
    const char* lines[] = {"a", "b", "c", "d", "e", "f", "g", "h"};
    SetLastLine(doc, 7);
    for (int i = 0; i < 8; ++i) doc.Lines[static_cast<size_t>(i)] = lines[i];
    RescanComments(doc, 0, 7);
    doc.Lines[2] = "c /*";
    RescanComments(doc, 2, 2);
    std::vector<int> got(doc.LineCommentState.begin(), doc.LineCommentState.begin() + 8);
    EXPECT_EQ(got, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 1}));

    doc.Lines[5] = "f */";
    RescanComments(doc, 5, 5);
    got.assign(doc.LineCommentState.begin(), doc.LineCommentState.begin() + 8);
    EXPECT_EQ(got, (std::vector<int>{0, 0, 0, 1, 1, 2, 0, 0}));

    // A full rescan agrees with the partial ones.
    std::vector<int> full = States({"a", "b", "c /*", "d", "e", "f */", "g", "h"});
    EXPECT_EQ(got, full);
}

// Header lines keep their own text, last line and state table, and are scanned by the same rules.
// The empty fourth entry lies past HeaderLastLine and is not checked.
TEST(CommentStates, HeaderTableUsesTheSameRules) {
    DocumentState doc;
    doc.HeaderLines = {"/* a", "b */", "c", ""};
    doc.HeaderLastLine = 2;
    RescanHeaderComments(doc, 0, 2);
    EXPECT_EQ(doc.HeaderCommentState[0], 0);
    EXPECT_EQ(doc.HeaderCommentState[1], 2);
    EXPECT_EQ(doc.HeaderCommentState[2], 0);
}

}  // namespace
