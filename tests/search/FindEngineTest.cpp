// Finding in a document and through all open documents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SearchDoubles.h"
#include "document/LineTable.h"
#include "search/FindEngine.h"
#include "search/MatchCache.h"

using namespace torvic;
using searchtest::FakeHost;

namespace {

// Drives the find engine through FakeHost, which opens documents and records messages, labels,
// activations and dialogs. Arm sets a document's search options directly. FindAgain, FindForward
// and ApplyFindRequest move the selection to a match, and Selection reads it back as a line with a
// 1-based start column and an end column one past the match. The all-files tests pass an
// AllFilesRun, begun on the active document, through FindStartAfterDialog and FindToBottom; these
// activate the other documents in turn and report once the run is back at the start.
struct Found {
    int Line;
    int StartCol;
    int EndCol;
    bool operator==(const Found&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Found& f) {
    return os << "(" << f.Line << ", " << f.StartCol << ".." << f.EndCol << ")";
}
// Checks that the match is a single-line selection with the caret on its end column, then returns
// it; a failed check is reported but the value is still returned.
Found Selection(const DocumentState& d) {
    EXPECT_EQ(d.Selection.Start.Line, d.Selection.End.Line);
    EXPECT_EQ(d.CaretLine(), d.Selection.Start.Line);
    EXPECT_EQ(d.Caret.Col, d.Selection.End.Col);
    return {d.Selection.Start.Line, d.Selection.Start.Col, d.Selection.End.Col};
}

// Leaves the options as a confirmed find would have, so FindAgain has a search to repeat.
void Arm(DocumentState& d, const std::string& text, bool caseSensitive, bool wholeWord) {
    d.SearchText = text;
    d.SearchCaseSensitive = caseSensitive;
    d.SearchWholeWord = wholeWord;
}

struct FindFixture : ::testing::Test {
    FakeHost host;
    DocumentState& doc = host.Open("/src/main.c", {"aaaa", "x aa", "AB ab", "ab ab ab"});
};

TEST_F(FindFixture, RepeatedFindsStepThroughNonOverlappingMatches) {
    Arm(doc, "aa", true, false);
    // Each FindAgain that returns 1 selects the next match, and the loop stops at the first 0,
    // when no match is left below.
    std::vector<Found> found;
    while (FindAgain(doc, false, host) == 1) found.push_back(Selection(doc));
    const std::vector<Found> expected = {{0, 1, 3}, {0, 3, 5}, {1, 3, 5}};
    EXPECT_EQ(found, expected);

    // F3 with the caret at column 3 finds the match there, then goes on to the next line.
    doc.TopLine = 0;
    doc.Caret.Row = 0;
    doc.Caret.Col = 3;
    // A match that starts at the caret column is found, not skipped.
    ASSERT_EQ(FindAgain(doc, false, host), 1);
    EXPECT_EQ(Selection(doc), (Found{0, 3, 5}));
    ASSERT_EQ(FindAgain(doc, false, host), 1);
    EXPECT_EQ(Selection(doc), (Found{1, 3, 5}));
}

TEST_F(FindFixture, IgnoringCaseSelectsTheSearchStringsLength) {
    Arm(doc, "Ab", false, true);
    doc.TopLine = 0;
    doc.Caret.Row = 2;
    ASSERT_EQ(FindAgain(doc, false, host), 1);
    EXPECT_EQ(Selection(doc), (Found{2, 1, 3}));
    ASSERT_EQ(FindAgain(doc, false, host), 1);
    EXPECT_EQ(Selection(doc), (Found{2, 4, 6}));
}

TEST_F(FindFixture, UpwardsFromJustAfterAMatchSkipsIt) {
    Arm(doc, "ab", true, true);
    doc.SearchBackward = true;
    doc.Caret.Row = 3;
    // The selection's end column 6 sits just past the match at 4..6, so going up skips it.
    doc.Caret.Col = 6;  // right after the match at column 4
    ASSERT_EQ(FindAgain(doc, false, host), 1);
    EXPECT_EQ(Selection(doc), (Found{3, 1, 3}));
    ASSERT_EQ(FindAgain(doc, false, host), 1);
    EXPECT_EQ(Selection(doc), (Found{2, 4, 6}));
    EXPECT_EQ(FindAgain(doc, false, host), 0);
    EXPECT_EQ(doc.SearchLine, 0);
}

TEST_F(FindFixture, FailedSearchReportsWithTheCaptionAndLeavesSearchLineAtTheEnd) {
    Arm(doc, "\x8c\x9f\x8d\xf5", true, true);  // 検索 in Shift-JIS
    EXPECT_EQ(FindAgain(doc, false, host), 0);
    // A failed forward search leaves SearchLine on the last line it scanned.
    EXPECT_EQ(doc.SearchLine, doc.LastLine);
    const std::vector<std::string> expected = {
        "検索|/src/main.c\r\n検索文字 検索 は、見つかりません"};
    EXPECT_EQ(host.Messages(), expected);

    // Within an all-files run the same failure is silent.
    EXPECT_EQ(FindAgain(doc, true, host), 0);
    EXPECT_EQ(host.Messages().size(), 1u);
}

TEST_F(FindFixture, RepeatWithoutASearchOpensTheFindDialog) {
    // No search text has been set yet, so the repeat opens the find dialog for this document's
    // path and returns 0.
    EXPECT_EQ(FindAgain(doc, false, host), 0);
    EXPECT_EQ(host.FindDialogsOpened, std::vector<std::string>{"/src/main.c"});
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(FindFixture, TheCachedLineIsScannedAgainWhenItsTextOrTheSearchChanges) {
    Arm(doc, "ab", true, true);
    doc.Caret.Row = 3;
    ASSERT_EQ(FindAgain(doc, false, host), 1);
    EXPECT_EQ(doc.MatchCacheLine, 3);
    EXPECT_EQ(doc.MatchColumns, (std::vector<int>{1, 4, 7}));

    doc.Lines[3] = "x ab ab ab";
    ASSERT_EQ(FindAgain(doc, false, host), 1);
    EXPECT_EQ(Selection(doc), (Found{3, 3, 5}));

    doc.SearchWholeWord = false;
    doc.Lines[3] = "abab";
    doc.Caret.Col = 2;
    // Whole-word off and "abab" give matches at 1 and 3; from column 2 the next is at 3, again
    // only after a fresh scan.
    ASSERT_EQ(FindAgain(doc, false, host), 1);
    EXPECT_EQ(Selection(doc), (Found{3, 3, 5}));
}

TEST_F(FindFixture, DialogStartFromTheEdgeOrFromTheCaret) {
    struct Case {
        const char* Name;
        bool Backward;
        bool FromEdge;
        Found Expected;
    };
    const Case cases[] = {
        {"down from the caret", false, false, {3, 4, 6}},
        {"down from the top", false, true, {2, 4, 6}},
        {"up from the caret", true, false, {3, 1, 3}},
        {"up from the end", true, true, {3, 7, 9}},
    };
    for (const Case& c : cases) {
        doc.TopLine = 0;
        doc.Caret.Row = 3;
        doc.Caret.Col = 4;
        SearchRequest request;
        request.DialogSearchText = "ab";
        request.Backward = c.Backward;
        request.FromEdge = c.FromEdge;
        ASSERT_EQ(ApplyFindRequest(doc, request, false, host), 1) << c.Name;
        EXPECT_EQ(Selection(doc), c.Expected) << c.Name;
        EXPECT_EQ(host.Of(doc).Label, "検索：ab") << c.Name;
    }
}

TEST(PlaceFoundLineTest, ScrollsTheFoundLineIntoView) {
    struct Case {
        const char* Name;
        int LastLine, VisibleRows, TopLine, Line;
        int ExpectTop, ExpectRow;
    };
    const Case cases[] = {
        {"end of file on the page", 10, 20, 0, 5, 0, 5},
        {"near the end", 100, 20, 0, 90, 80, 10},
        {"middle: centred", 100, 20, 0, 50, 40, 10},
        {"within the first page", 100, 20, 30, 5, 0, 5},
        {"above the page, end on it", 30, 20, 15, 3, 0, 3},
        {"short document", 5, 20, 0, 5, 0, 5},
    };
    for (const Case& c : cases) {
        DocumentState d;
        SetLastLine(d, c.LastLine);
        d.VisibleRows = c.VisibleRows;
        d.TopLine = c.TopLine;
        PlaceFoundLine(d, c.Line);
        EXPECT_EQ(d.TopLine, c.ExpectTop) << c.Name;
        EXPECT_EQ(d.Caret.Row, c.ExpectRow) << c.Name;
    }
}

TEST(FindForwardTest, ScrollBarsFollowTheMatch) {
    FakeHost host;
    std::vector<std::string> lines(100, "line");
    lines[50] = std::string(150, '-') + "key";
    lines[51] = "\tkey key";
    DocumentState& doc = host.Open("a.c", lines);
    testsupport::RecordingView& view = host.Of(doc).View;
    Arm(doc, "key", true, true);

    ASSERT_EQ(FindForward(doc), 1);
    EXPECT_EQ(doc.TopLine, 40);
    EXPECT_EQ(view.ScrollPos, 40);
    EXPECT_EQ(doc.Caret.ScreenCol, 153);
    // 640 / 8 = 80 columns are visible.
    EXPECT_EQ(doc.LeftCol, 153 - 80 + 10);
    EXPECT_EQ(view.ColumnScrollPos, doc.LeftCol);

    // The TAB takes screen columns 0 to 3, so the caret after "key" (columns 2..4) stands on
    // screen column 7, which fits the view again.
    ASSERT_EQ(FindForward(doc), 1);
    EXPECT_EQ(Selection(doc), (Found{51, 2, 5}));
    EXPECT_EQ(doc.TopLine, 41);
    EXPECT_EQ(view.ScrollPos, 41);
    EXPECT_EQ(doc.Caret.ScreenCol, 7);  // the TAB takes four cells
    EXPECT_EQ(doc.LeftCol, 4);
    EXPECT_EQ(view.ColumnScrollPos, 4);

    // On the same page only the text is repainted.
    const int repaints = view.Repaints;
    const int scrolls = view.ScrollChanges;
    // The next match is on the line already shown, so the scroll positions do not change and there
    // is one repaint.
    ASSERT_EQ(FindForward(doc), 1);
    EXPECT_EQ(Selection(doc), (Found{51, 6, 9}));
    EXPECT_EQ(view.Repaints, repaints + 1);
    EXPECT_EQ(view.ScrollChanges, scrolls);
    EXPECT_EQ(doc.LeftCol, 4);
}

// A SearchLine that already matches stays put and returns 1. One that does not match moves to the
// next line that does. One past LastLine returns 0 and is set back to LastLine.
TEST(NextMatchLineTest, MovesSearchLineToTheNextLineWithAMatch) {
    DocumentState doc;
    searchtest::SetLines(doc, {"a", "b", "x a"});
    Arm(doc, "a", true, true);
    doc.SearchLine = 0;
    EXPECT_EQ(NextMatchLine(doc, true), 1);
    EXPECT_EQ(doc.SearchLine, 0);
    doc.SearchLine = 1;
    EXPECT_EQ(NextMatchLine(doc, true), 1);
    EXPECT_EQ(doc.SearchLine, 2);
    doc.SearchLine = 3;
    EXPECT_EQ(NextMatchLine(doc, true), 0);
    EXPECT_EQ(doc.SearchLine, 2);
}

// Three documents, opened A, B, C, with A active; the search string is in C and in B.
struct AllFilesFixture : ::testing::Test {
    FakeHost host;
    DocumentState& a = host.Open("A", {"nothing here", "x"});
    DocumentState& b = host.Open("B", {"key"});
    DocumentState& c = host.Open("C", {"foo", "the key"});
    AllFilesRun run;
    SearchRequest request;
    AllFilesFixture() {
        request.DialogSearchText = "key";
        request.AllFiles = true;
        request.FromEdge = true;
    }
};

// From A, the run first activates C, then B. Reaching A again ends it with the all-files message
// and a return of 0. Both the start document and each visited one get the marked label, and events
// are run once on the way to C.
TEST_F(AllFilesFixture, VisitsDocumentsFromTheLeastRecentlyActiveUntilBackAtTheStart) {
    run.Begin(a);
    ASSERT_EQ(FindStartAfterDialog(host, run, request), 1);
    EXPECT_EQ(host.Activations, std::vector<std::string>{"C"});
    EXPECT_EQ(Selection(c), (Found{1, 5, 8}));
    EXPECT_EQ(host.Of(a).Label, "Ｇ検索：key");
    EXPECT_EQ(host.Of(c).Label, "Ｇ検索：key");
    EXPECT_EQ(host.EventRuns, 1);

    ASSERT_EQ(FindToBottom(host, run, request), 1);
    EXPECT_EQ(host.Activations, (std::vector<std::string>{"C", "B"}));
    EXPECT_EQ(Selection(b), (Found{0, 1, 4}));
    EXPECT_TRUE(host.Messages().empty());

    EXPECT_EQ(FindToBottom(host, run, request), 0);
    EXPECT_EQ(host.Activations, (std::vector<std::string>{"C", "B", "A"}));
    const std::vector<std::string> expected = {
        "検索|検索文字 key 開いているファイルをすべて検索しました。"};
    EXPECT_EQ(host.Messages(), expected);
}

// An empty confirmed string only restarts A's caret timer: A keeps its old SearchText, gets no
// label, and no other document is activated.
TEST_F(AllFilesFixture, AnEmptyConfirmedStringDoesNothingElse) {
    a.SearchText = "old";
    request.DialogSearchText.clear();
    run.Begin(a);
    EXPECT_EQ(FindStartAfterDialog(host, run, request), 0);
    EXPECT_TRUE(host.Activations.empty());
    EXPECT_EQ(host.TimerRestarts, std::vector<std::string>{"A"});
    EXPECT_EQ(a.SearchText, "old");
    EXPECT_TRUE(host.Of(a).Label.empty());
    EXPECT_TRUE(host.Messages().empty());
}

// Without AllFiles the run stays in A, and the failure message names A's path.
TEST_F(AllFilesFixture, WithoutAllFilesTheFailureIsReportedInTheActiveDocumentOnly) {
    request.AllFiles = false;
    request.DialogSearchText = "absent";
    run.Begin(a);
    EXPECT_EQ(FindStartAfterDialog(host, run, request), 0);
    EXPECT_TRUE(host.Activations.empty());
    const std::vector<std::string> expected = {"検索|A\r\n検索文字 absent は、見つかりません"};
    EXPECT_EQ(host.Messages(), expected);
    EXPECT_EQ(host.Of(a).Label, "検索：absent");
}

// With no document open, each entry returns 0 and the unbegun run is never used.
TEST_F(AllFilesFixture, NoOpenDocumentSearchesNothing) {
    FakeHost empty;
    EXPECT_EQ(FindStartAfterDialog(empty, run, request), 0);
    EXPECT_EQ(FindToBottom(empty, run, request), 0);
    EXPECT_EQ(FindToTop(empty), 0);
}

}  // namespace
