// The file list: rows of the open documents and their includes, colours, folding, clicks.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "navigator/FileList.h"

using namespace torvic;

namespace {

struct FileListFixture : ::testing::Test {
    std::set<std::string> onDisk = {"/p/main.c", "/p/util.h", "/p/ro.c", "/p/util.c",
                                    "/p/inc/deep.h"};
    FileList list{[this](const std::string& path) { return onDisk.count(path) > 0; }};
    std::vector<FileListDocument> docs = {
        {"/p/main.c", "/p/", false, {"util.h", "missing.h"}},
        {"/p/ro.c", "/p/", true, {}},
    };

    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (int k = 0; k < list.Count(); ++k) out.push_back(list.RowText(k));
        return out;
    }
};

std::string Esc(int cls) { return {'\x01', static_cast<char>(cls)}; }

TEST_F(FileListFixture, DocumentsAndTheirIncludesWithTheirColours) {
    docs.push_back({"/p/NONAME1.c", "/p/", false, {}});
    ASSERT_TRUE(list.Rebuild(docs, false));
    const std::vector<std::string> expected = {
        "   " + Esc(2) + "main.c " + Esc(6) + "/p/",
        "      " + Esc(8) + "util.h " + Esc(6) + " ",     // next to the document: cyan
        "      " + Esc(4) + "missing.h " + Esc(6) + " ",  // not there: grey
        "   " + Esc(5) + "ro.c " + Esc(6) + "/p/",        // read-only: yellow
        "   " + Esc(4) + "NONAME1.c " + Esc(6) + "/p/",   // never saved: grey
    };
    EXPECT_EQ(Texts(), expected);
    EXPECT_TRUE(list.IsBoxRow(0));
    EXPECT_FALSE(list.BoxShowsPlus(0));
    EXPECT_FALSE(list.IsBoxRow(3));
}

TEST_F(FileListFixture, RebuildCanLeaveTheFirstDocumentOutAndAppendAddsOne) {
    list.Rebuild(docs, true);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Row(0).Name, "ro.c");
    list.AppendDocument({"/p/inc/x.c", "/p/inc/", false, {"sub/deep.h"}});
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Row(2).Name, "deep.h");
    EXPECT_EQ(list.Row(2).Dir, "sub/");
    EXPECT_EQ(list.Row(2).Exists, 0);
}

TEST_F(FileListFixture, TheBoxFoldsAndUnfoldsTheIncludeRows) {
    list.Rebuild(docs, false);
    ASSERT_TRUE(list.ToggleRow(0, docs));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_TRUE(list.BoxShowsPlus(0));
    EXPECT_EQ(list.Row(1).Name, "ro.c");
    ASSERT_TRUE(list.ToggleRow(0, docs));
    EXPECT_EQ(list.Count(), 4);
    EXPECT_FALSE(list.BoxShowsPlus(0));
    EXPECT_EQ(list.Row(1).Name, "util.h");
    EXPECT_EQ(list.Row(2).Depth, 1);
}

TEST_F(FileListFixture, UnfoldingAnIncludeThatIsOpenShowsItsIncludesOneDeeper) {
    docs.push_back({"/p/util.h", "/p/", false, {"inc/deep.h"}});
    list.Rebuild({docs[0]}, false);
    list.ToggleRow(1, docs);  // "util.h" has Dir " ": no document is named " util.h"
    EXPECT_EQ(list.Count(), 3);
    list.Rebuild({{"/p/main.c", "/p/", false, {"/p/util.h"}}}, false);
    list.ToggleRow(1, docs);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Row(2).Name, "deep.h");
    EXPECT_EQ(list.Row(2).Depth, 2);
    EXPECT_EQ(list.Row(2).Exists, 1);
}

TEST_F(FileListFixture, PastFiveHundredRowsTheListHoldsItsFirstFiveHundred) {
    std::vector<FileListDocument> many(300, FileListDocument{"/p/a.c", "/p/", false, {"x.h"}});
    // 250 documents with an include each fill the list exactly; one more is left out.
    const std::vector<FileListDocument> fits(many.begin(), many.begin() + 250);
    EXPECT_TRUE(list.Rebuild(fits, false));
    EXPECT_EQ(list.Count(), kFileListLimit);
    EXPECT_FALSE(list.AppendDocument(many[0]));
    EXPECT_EQ(list.Count(), kFileListLimit);
    EXPECT_FALSE(list.Rebuild(many, false));
    ASSERT_EQ(list.Count(), kFileListLimit);
    EXPECT_EQ(list.Row(kFileListLimit - 1).Name, "x.h");
    // Folding gives room; unfolding again fills it, and unfolding past the end pushes the
    // last rows out.
    EXPECT_TRUE(list.ToggleRow(0, many));
    EXPECT_EQ(list.Count(), kFileListLimit - 1);
    EXPECT_TRUE(list.ToggleRow(0, many));
    EXPECT_EQ(list.Count(), kFileListLimit);
    EXPECT_TRUE(list.ToggleRow(0, many));
    list.AppendDocument(many[0]);
    EXPECT_EQ(list.Count(), kFileListLimit);
    const std::vector<FileListDocument> withTwo = {{"/p/a.c", "/p/", false, {"x.h", "y.h"}}};
    EXPECT_FALSE(list.ToggleRow(0, withTwo));
    ASSERT_EQ(list.Count(), kFileListLimit);
    EXPECT_EQ(list.Row(1).Name, "x.h");
    EXPECT_EQ(list.Row(2).Name, "y.h");
}

TEST_F(FileListFixture, NamesInAnyEncodingReadAsTheirCharactersAndExistByTheirBytes) {
    const std::string sjisName = "\x83\x65\x83\x58\x83\x67.c";  // テスト.c in CP932 bytes
    const std::string utf8Dir = "/\xE6\x97\xA5/";               // /日/
    onDisk = {utf8Dir + sjisName, "/p/\xE3\x83\x86.h", "/p/\xFF\x80.c"};
    docs = {
        // テ.h is written in the CP932 source, and on disk in UTF-8.
        {utf8Dir + sjisName, utf8Dir, false, {"\x83\x65.h"}},
        {"/p/\xFF\x80.c", "/p/", false, {"\x83\x65.h"}},
    };
    ASSERT_TRUE(list.Rebuild(docs, false));
    const std::vector<std::string> expected = {
        "   " + Esc(2) + sjisName + " [SJIS] " + Esc(6) + "/\x93\xfa/",
        "      " + Esc(4) + "\x83\x65.h " + Esc(6) + " ",
        "   " + Esc(2) + "\\xFF\\x80.c " + Esc(6) + "/p/",  // neither: the bytes escaped
        "      " + Esc(8) + "\x83\x65.h " + Esc(6) + " ",
    };
    EXPECT_EQ(Texts(), expected);
    const std::vector<std::string> captions = {"/p/\xFF\x80.c", utf8Dir + sjisName};
    EXPECT_EQ(list.DocumentOfRow(0, captions), 1);
    EXPECT_EQ(list.DocumentOfRow(2, captions), 0);
}

TEST_F(FileListFixture, ClicksFallOnTheBoxOrTheTextAndLeadToADocument) {
    list.Rebuild(docs, false);
    // W = 8: depth 0 box from 8 to 23, text after 28; depth 1 box from 32.
    EXPECT_EQ(list.PartAt(0, 9, 8), FileList::Part::Box);
    EXPECT_EQ(list.PartAt(0, 25, 8), FileList::Part::None);
    EXPECT_EQ(list.PartAt(0, 29, 8), FileList::Part::Text);
    EXPECT_EQ(list.PartAt(1, 33, 8), FileList::Part::Box);
    EXPECT_EQ(list.PartAt(9, 50, 8), FileList::Part::None);
    const std::vector<std::string> captions = {"/P/RO.C", "/p/Main.c", "/p/main.c", "/q/util.h"};
    EXPECT_EQ(list.DocumentOfRow(0, captions), 2);   // a full path: equal, byte for byte
    EXPECT_EQ(list.DocumentOfRow(1, captions), 3);   // a bare name: part of the caption
    EXPECT_EQ(list.DocumentOfRow(2, captions), -1);  // not open: the open command runs
    EXPECT_EQ(list.DocumentOfRow(3, captions), -1);  // /p/ro.c is not /P/RO.C
}

}  // namespace
