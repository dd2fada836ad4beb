// Replacing in one document and through all open documents.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SearchDoubles.h"
#include "document/LineTable.h"
#include "document/Undo.h"
#include "search/ReplaceEngine.h"

using namespace torvic;
using searchtest::FakeHost;

namespace {

// Drives replacement through FakeHost. Its Answers script the confirmation replies, used here as 1
// to replace, 0 to skip and -1 to end, and its Editing double logs "delete" for each replaced
// selection. Replace builds a whole-document request from the dialog texts. ApplyReplaceRequest
// replaces in one document and ReplaceSelection puts a document's ReplaceText in place of its
// selection. The all-files tests run ReplaceStartAfterDialog from A, the active document, which
// then activates C, B and A in turn.
std::vector<std::string> LinesOf(const DocumentState& d) {
    return {d.Lines.begin(), d.Lines.begin() + d.LastLine + 1};
}

SearchRequest Replace(const std::string& search, const std::string& replacement,
                      bool wholeWord = true) {
    SearchRequest r;
    r.DialogSearchText = search;
    r.DialogReplaceText = replacement;
    r.WholeWord = wholeWord;
    r.FromEdge = true;
    return r;
}

// Each replacement first deletes the selection, so the "delete" calls count the replacements made.
int Replacements(const FakeHost& host) {
    return static_cast<int>(
        std::count(host.Editing.Calls.begin(), host.Editing.Calls.end(), "delete"));
}

// The scan goes on after the inserted text, so "aa" to "aaa" in "aaaa" makes two replacements, not
// an endless run. Once the first "x" becomes a lone lead byte, the second "x" reads as its trail
// byte and is no longer a match.
TEST(ReplaceTest, EveryFollowingMatchIsFoundWhateverTheReplacementsLength) {
    const std::string manyA = [] {
        std::string s;
        for (int i = 0; i < 150; ++i) s += "a,";
        return s;
    }();
    struct Case {
        const char* Name;
        std::vector<std::string> Lines;
        std::string Search, Replacement;
        bool WholeWord;
        std::vector<std::string> Expected;
    };
    const Case cases[] = {
        {"longer", {"ab ab ab", "x", "ab"}, "ab", "xyz", true, {"xyz xyz xyz", "x", "xyz"}},
        {"shorter", {"ab ab ab", "x", "ab"}, "ab", "q", true, {"q q q", "x", "q"}},
        {"empty", {"ab ab ab", "x", "ab"}, "ab", "", true, {"  ", "x", ""}},
        {"shorter, touching matches", {"aaaa"}, "aa", "a", false, {"aa"}},
        {"longer, containing the search string", {"aaaa"}, "aa", "aaa", false, {"aaaaaa"}},
        {"a lead byte joined to the rest's first byte", {"xx"}, "x", "\x83", false, {"\x83x"}},
        {"more matches than the fixed list held",
         {manyA},
         "a",
         "bb",
         true,
         [&] {
             std::string s;
             for (int i = 0; i < 150; ++i) s += "bb,";
             return std::vector<std::string>{s};
         }()},
    };
    for (const Case& c : cases) {
        FakeHost host;
        DocumentState& doc = host.Open("F", c.Lines);
        // Every confirmation is answered with "replace".
        host.Answers.assign(1000, 1);
        EXPECT_EQ(
            ApplyReplaceRequest(doc, Replace(c.Search, c.Replacement, c.WholeWord), false, host),
            -1)
            << c.Name;
        EXPECT_EQ(LinesOf(doc), c.Expected) << c.Name;
        // The confirmation is opened once and answers every match.
        EXPECT_EQ(host.Confirmations, 1) << c.Name << ": the confirmation stays open";
        const std::vector<std::string> message = {"置換|検索文字 " + c.Search +
                                                  " は、見つかりません"};
        EXPECT_EQ(host.Messages(), message) << c.Name;
        EXPECT_TRUE(doc.Modified);
    }
}

TEST(ReplaceTest, SkipLeavesTheMatchAndEndStopsWithoutAMessage) {
    FakeHost host;
    DocumentState& doc = host.Open("F", {"ab ab ab", "ab"});
    // Skip the first "ab", replace the second, end at the third: no message follows an end.
    host.Answers = {0, 1, -1};
    EXPECT_EQ(ApplyReplaceRequest(doc, Replace("ab", "R"), false, host), -1);
    EXPECT_EQ(LinesOf(doc), (std::vector<std::string>{"ab R ab", "ab"}));
    EXPECT_EQ(host.Of(doc).Label, "検索：ab <- 置換：R");
    EXPECT_TRUE(host.Messages().empty());
    EXPECT_EQ(Replacements(host), 1);
}

TEST(ReplaceTest, LineBreaksInTheReplacementContinueOnTheLaterLine) {
    FakeHost host;
    DocumentState& doc = host.Open("F", {"KEY KEY"});
    host.Answers = {1, 1};
    // The text after "\r" starts a new line, and the scan goes on there, so the second "KEY" is
    // still found.
    EXPECT_EQ(ApplyReplaceRequest(doc, Replace("KEY", "x\ry"), false, host), -1);
    EXPECT_EQ(LinesOf(doc), (std::vector<std::string>{"x", "y x", "y"}));
}

TEST(ReplaceSelectionTest, InsertsAsTypedAndRecordsEachStepForUndo) {
    FakeHost host;
    DocumentState& doc = host.Open("F", {"a KEY b"});
    // The tab is kept as typed, but the 0x01 byte does not appear in the result.
    doc.ReplaceText = "x\ry\x01\tz";
    doc.Selection.Start.Col = 3;
    doc.Selection.End.Col = doc.Caret.Col = 6;
    ASSERT_TRUE(ReplaceSelection(doc, host.Editing));
    EXPECT_EQ(LinesOf(doc), (std::vector<std::string>{"a x", "y\tz b"}));
    EXPECT_EQ(host.Editing.Calls, std::vector<std::string>{"delete"});
    // One record per line step: the changed line, the line the break made, and the typing
    // on it folded into one record.
    std::vector<std::string> records;
    for (int i = 1; i <= doc.UndoTop; ++i) {
        const UndoRecord& r = UndoRecordAt(doc, i);
        records.push_back(std::string(1, r.UndoKind) + std::to_string(r.UndoLine));
    }
    // The line changed at the break, the line the break inserted, and the typing on it each leave
    // one record; the deletion leaves none.
    EXPECT_EQ(records, (std::vector<std::string>{"E0", "I1", "E1"}));
    EXPECT_EQ(doc.CaretLine(), 1);
    // Column 4 is just past "y", the tab and "z".
    EXPECT_EQ(doc.Caret.Col, 4);
    EXPECT_FALSE(doc.HasSelection());
    EXPECT_TRUE(doc.Modified);
    EXPECT_TRUE(doc.NeedsRescan);

    // Without a selection nothing happens.
    host.Editing.Calls.clear();
    EXPECT_FALSE(ReplaceSelection(doc, host.Editing));
    EXPECT_TRUE(host.Editing.Calls.empty());

    // Undo takes the whole replacement back, to the line as the deletion left it.
    Undo(doc);
    EXPECT_EQ(LinesOf(doc), (std::vector<std::string>{"a  b"}));
}

TEST(ReplaceSelectionTest, AFullLineTableDropsTheRestOfTheReplacement) {
    FakeHost host;
    DocumentState& doc = host.Open("F", {"KEY"});
    // The line table is full, so the "\r" cannot add a line: only "a" is kept and one error dialog
    // is shown.
    SetLastLine(doc, kMaxLines - 1);
    doc.ReplaceText = "a\rb";
    doc.Selection.Start.Col = 1;
    doc.Selection.End.Col = doc.Caret.Col = 4;
    ASSERT_TRUE(ReplaceSelection(doc, host.Editing));
    EXPECT_EQ(doc.Lines[0], "a");
    EXPECT_EQ(doc.LastLine, kMaxLines - 1);
    ASSERT_EQ(host.Dialogs.Shown.size(), 1u);
    EXPECT_EQ(host.Dialogs.Shown[0].Kind, "error");
    EXPECT_EQ(host.Dialogs.Shown[0].Text, "行数がいっぱいです");
}

// Three documents, opened A, B, C with A active, each holding the search string.
struct AllFilesReplace : ::testing::Test {
    FakeHost host;
    DocumentState& a = host.Open("A", {"ab"});
    DocumentState& b = host.Open("B", {"ab ab"});
    DocumentState& c = host.Open("C", {"x", "ab"});
    AllFilesRun run;
    SearchRequest request = Replace("ab", "R");
    AllFilesReplace() {
        request.AllFiles = true;
        // The run is begun on A before each test.
        run.Begin(a);
    }
};

TEST_F(AllFilesReplace, ReplacingEverywhereEndsWithTheAllFilesMessage) {
    host.Answers.assign(100, 1);
    // Every answer is "replace", so A, C and B are all changed, and the return to A ends the run
    // with the all-files message under the find caption.
    EXPECT_EQ(ReplaceStartAfterDialog(host, run, request), 0);
    EXPECT_EQ(LinesOf(a), std::vector<std::string>{"R"});
    EXPECT_EQ(LinesOf(b), std::vector<std::string>{"R R"});
    EXPECT_EQ(LinesOf(c), (std::vector<std::string>{"x", "R"}));
    EXPECT_EQ(host.Activations, (std::vector<std::string>{"C", "B", "A"}));
    const std::vector<std::string> expected = {
        "検索|検索文字 ab 開いているファイルをすべて検索しました。"};
    EXPECT_EQ(host.Messages(), expected);
    EXPECT_EQ(host.Of(b).Label, "Ｇ検索：ab <- 置換：R");
}

TEST_F(AllFilesReplace, EndStopsTheWholeRunWithoutTheMessage) {
    host.Answers = {1, -1};
    // A is replaced first. In C the -1 ends the whole run, so C and B keep their text and the call
    // returns -1.
    EXPECT_EQ(ReplaceStartAfterDialog(host, run, request), -1);
    EXPECT_EQ(LinesOf(a), std::vector<std::string>{"R"});
    EXPECT_EQ(LinesOf(c), (std::vector<std::string>{"x", "ab"}));
    EXPECT_EQ(LinesOf(b), std::vector<std::string>{"ab ab"});
    EXPECT_EQ(host.Activations, std::vector<std::string>{"C"});
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(AllFilesReplace, ACancelledDialogVisitsNoOtherDocument) {
    // An empty search text acts as a cancelled dialog: nothing is confirmed, and only A's caret
    // timer is restarted.
    request.DialogSearchText.clear();
    EXPECT_EQ(ReplaceStartAfterDialog(host, run, request), 0);
    EXPECT_TRUE(host.Activations.empty());
    EXPECT_EQ(host.Confirmations, 0);
    EXPECT_EQ(host.TimerRestarts, std::vector<std::string>{"A"});
    EXPECT_TRUE(host.Messages().empty());
}

}  // namespace
