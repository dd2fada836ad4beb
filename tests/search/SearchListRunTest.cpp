// Find runs with "リストを作成": every document in activation order into the search list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SearchDoubles.h"
#include "search/FindEngine.h"

using namespace torvic;
using searchtest::FakeHost;

namespace {

// Each test starts from a dialog that asked for "foo" in all files, from the edge, with a list. A
// test changes only the field it is about.
struct ListRunFixture : ::testing::Test {
    FakeHost host;
    AllFilesRun run;
    SearchRequest request;

    ListRunFixture() {
        request.DialogSearchText = "foo";
        request.AllFiles = true;
        request.FromEdge = true;
        request.MakeList = true;
    }
};

TEST_F(ListRunFixture, ListsEveryDocumentWithHitsCurrentFirst) {
    DocumentState& c = host.Open("/p/c.c", {"foo();", "x", "  foo(1); foo(2);"});
    host.Open("/p/b.c", {"nothing here"});
    host.Open("/p/a.c", {"int foo;", "\tfoo = 2;"});
    c.TopLine = 0;
    c.Caret.Row = 2;
    c.Caret.Col = 4;
    run.Begin(c);
    EXPECT_EQ(FindStartAfterDialog(host, run, request), 0);
    // b.c has no hit and no row.
    const std::vector<std::string> expected = {"/p/c.c|0", "foo();|1", "  foo(1); foo(2);|3",
                                               "/p/a.c|0", "int foo;|1", "\tfoo = 2;|2"};
    EXPECT_EQ(host.ListRows, expected);
    EXPECT_EQ(host.ListLabel, "foo");
    EXPECT_EQ(host.ListsFinished, 1);
    // No document was activated and nothing was reported; no match stays selected.
    EXPECT_TRUE(host.Activations.empty());
    EXPECT_TRUE(host.Messages().empty());
    EXPECT_EQ(c.Selection.Start.Col, c.Selection.End.Col);
}

TEST_F(ListRunFixture, ACancelledDialogLeavesTheListAlone) {
    host.Open("/p/c.c", {"foo"});
    host.ListRows = {"kept|0"};
    // An empty search text stands for a cancelled dialog: the run returns 0 without clearing or
    // finishing the list.
    request.DialogSearchText.clear();
    EXPECT_EQ(FindStartAfterDialog(host, run, request), 0);
    EXPECT_EQ(host.ListRows, std::vector<std::string>{"kept|0"});
    EXPECT_EQ(host.ListsFinished, 0);
}

TEST_F(ListRunFixture, WithoutTheListBoxTheRunSelectsTheFirstMatch) {
    request.MakeList = false;
    DocumentState& c = host.Open("/p/c.c", {"x", "foo"});
    run.Begin(c);
    EXPECT_EQ(FindStartAfterDialog(host, run, request), 1);
    EXPECT_TRUE(host.ListRows.empty());
    EXPECT_EQ(c.Selection.Start.Line, 1);
}

}  // namespace
