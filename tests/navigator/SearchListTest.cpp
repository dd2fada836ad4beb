// The search list's table, its row texts and where a click on a row leads.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "navigator/SearchList.h"

using namespace torvic;

namespace {

TEST(SearchList, RowsAreStoredWithoutLeadingBlanksWhileLongerThanOneByte) {
    struct Case {
        std::string Text, Stored;
    };
    const Case cases[] = {
        {"  \tfoo(1);", "foo(1);"}, {"    ", " "}, {"\t", "\t"}, {"", ""}, {"x  ", "x  "}};
    SearchList list;
    for (const Case& c : cases) {
        list.ClearSearchList();
        list.AddSearchListRow(c.Text, 7);
        EXPECT_EQ(list.Row(0).Text, c.Stored) << c.Text;
    }
}

TEST(SearchList, LineNumbersAreRightAlignedInAFieldOfFour) {
    const std::pair<int, const char*> cases[] = {
        {1, "[   1]"}, {10, "[  10]"}, {100, "[ 100]"}, {1000, "[1000]"}, {10000, "[10000]"}};
    for (const auto& [line, field] : cases) EXPECT_EQ(LineNumberField(line), field);
}

TEST(SearchList, RowTextsIndentHitRowsAndColourTheirParts) {
    SearchList list;
    list.AddSearchListRow("/src/a.c", 0);
    list.AddSearchListRow("int foo;", 12);
    EXPECT_EQ(list.RowText(0), "   \x01\x06/src/a.c");
    EXPECT_EQ(list.RowText(1), "      \x01\x08[  12]\x01\x02int foo;");
    EXPECT_TRUE(list.IsBoxRow(0));
    EXPECT_FALSE(list.IsBoxRow(1));
    EXPECT_FALSE(list.BoxShowsPlus(0));
    EXPECT_EQ(list.DepthOfRow(1), 1);
}

TEST(SearchList, TheThousandthRowFillsTheTableAndOnlyHitRowsAreCounted) {
    SearchList list;
    EXPECT_EQ(list.AddSearchListRow("/a.c", 0), 1);
    for (int i = 1; i < kSearchListCapacity; ++i) EXPECT_EQ(list.AddSearchListRow("x", i), 1);
    EXPECT_FALSE(list.Overflowed);
    EXPECT_EQ(list.AddSearchListRow("y", 5), 0);
    EXPECT_TRUE(list.Overflowed);
    EXPECT_EQ(list.Count(), kSearchListCapacity);
    EXPECT_EQ(list.SearchListHits, kSearchListCapacity - 1);
    EXPECT_EQ(list.SearchListCountText(), "  [999]");
    // A file row never comes last: with one place left it is dropped, and so are its hits,
    // which would stand under the file before it.
    list.ClearSearchList();
    for (int i = 1; i < kSearchListCapacity; ++i) list.AddSearchListRow("x", i);
    EXPECT_EQ(list.AddSearchListRow("/b.c", 0), 0);
    EXPECT_TRUE(list.Overflowed);
    EXPECT_EQ(list.AddSearchListRow("y", 5), 0);
    EXPECT_EQ(list.Count(), kSearchListCapacity - 1);
    list.ClearSearchList();
    EXPECT_FALSE(list.Overflowed);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.SearchListCountText(), "  [0]");
}

TEST(SearchList, ClicksLeadToTheDocumentTheRowNames) {
    SearchList list;
    list.AddSearchListRow("/src/Foo.c", 0);
    list.AddSearchListRow("foo", 3);
    list.AddSearchListRow("foo", 9);
    list.AddSearchListRow("b.c", 0);
    list.AddSearchListRow("/gone.c", 0);
    list.AddSearchListRow("foo", 1);
    list.AddSearchListRow("B.c", 0);
    // foo.c and Foo.c are two files: a row under Foo.c never reaches foo.c.
    const std::vector<std::string> captions = {"/x/sub/b.c", "/src/foo.c", "/src/Foo.c"};
    EXPECT_EQ(list.DocumentOfRow(2, captions), 2);  // through its file row, exact bytes
    EXPECT_EQ(list.DocumentOfRow(0, captions), 2);  // a full path equals the caption
    EXPECT_EQ(list.DocumentOfRow(3, captions), 0);  // a bare name is part of it
    EXPECT_EQ(list.DocumentOfRow(5, captions), -1);
    EXPECT_EQ(list.DocumentOfRow(6, captions), -1);
    EXPECT_EQ(list.DocumentOfRow(7, captions), -1);  // B.c is not b.c
}

TEST(SearchList, NextHitRowSkipsFileRowsAndStopsAtTheEnds) {
    SearchList list;
    for (const auto& [text, line] : std::vector<std::pair<std::string, int>>{
             {"/a.c", 0}, {"x", 1}, {"x", 4}, {"/b.c", 0}, {"/c.c", 0}, {"x", 2}}) {
        list.AddSearchListRow(text, line);
    }
    const struct {
        int from, step, next;
    } walks[] = {{-1, 1, 1}, {1, 1, 2}, {2, 1, 5}, {5, 1, -1}, {-1, -1, 5}, {5, -1, 2},
                 {1, -1, -1}, {3, 1, 5}};
    for (const auto& w : walks) {
        EXPECT_EQ(list.NextHitRow(w.from, w.step), w.next) << w.from << " " << w.step;
    }
    list.Highlighted = 2;
    list.ClearSearchList();
    EXPECT_EQ(list.Highlighted, -1);
}

TEST(SearchList, AFileNamedInShiftJisBytesReadsAsItsCharactersAndLeadsToIt) {
    const std::string path = "/\xE6\x97\xA5/\x83\x65\x83\x58\x83\x67.c";  // /日/テスト.c
    SearchList list;
    list.AddSearchListRow(path, 0);
    list.AddSearchListRow("x", 2);
    EXPECT_EQ(list.RowText(0), "   \x01\x06/\x93\xfa/\x83\x65\x83\x58\x83\x67.c");
    EXPECT_EQ(list.DocumentOfRow(1, {"/a.c", path}), 1);
}

TEST(SearchList, AClickCountsOnlyRightOfTheGlyph) {
    // W = 8: the glyph of depth 1 starts at 32; the text begins after 52.
    EXPECT_FALSE(ClickOnRowText(52, 1, 8, 0));
    EXPECT_TRUE(ClickOnRowText(53, 1, 8, 0));
    EXPECT_TRUE(ClickOnRowText(29, 0, 8, 0));
    EXPECT_TRUE(ClickOnRowText(45, 1, 8, 1));
}

}  // namespace

namespace {

// A closed document's rows go with it; a bare name stays while another open document has it.
TEST(SearchList, AClosedDocumentTakesItsRowsAndHitsAlong) {
    struct Case {
        const char* closing;
        std::vector<std::string> open;
        std::vector<std::string> kept;  // the file rows left
        int hits;
        int highlighted;  // where the highlight on c.c's hit row went
    } cases[] = {
        {"/src/a.c", {"/x/b.c", "/src/c.c"}, {"b.c", "/src/c.c"}, 2, 3},
        {"/x/b.c", {"/src/a.c", "/src/c.c"}, {"/src/a.c", "/src/c.c"}, 3, 4},
        {"/x/b.c", {"/y/b.c"}, {"/src/a.c", "b.c", "/src/c.c"}, 4, 6},
        {"/src/c.c", {}, {"/src/a.c", "b.c"}, 3, -1},
        {"/src/zz.c", {}, {"/src/a.c", "b.c", "/src/c.c"}, 4, 6},
    };
    for (const Case& c : cases) {
        SearchList list;
        for (const auto& [text, line] : std::vector<std::pair<std::string, int>>{
                 {"/src/a.c", 0}, {"foo", 1}, {"foo", 5}, {"b.c", 0}, {"foo", 2},
                 {"/src/c.c", 0}, {"foo", 9}})
            list.AddSearchListRow(text, line);
        list.Highlighted = 6;
        const bool dropped = list.DropDocument(c.closing, c.open);
        std::vector<std::string> files;
        for (int k = 0; k < list.Count(); ++k)
            if (list.Row(k).Kind == 0) files.push_back(list.Row(k).Text);
        EXPECT_EQ(files, c.kept) << c.closing;
        EXPECT_EQ(dropped, c.kept.size() < 3) << c.closing;
        EXPECT_EQ(list.SearchListHits, c.hits) << c.closing;
        EXPECT_EQ(list.Highlighted, c.highlighted) << c.closing;
    }
}

}  // namespace
