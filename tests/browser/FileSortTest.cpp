// The order of the browser's file list: the four keys and the direction flip.
#include <gtest/gtest.h>

#include "browser/FileSort.h"

namespace {

using namespace torvic;

std::vector<std::string> Names(const std::vector<FileEntry>& files) {
    std::vector<std::string> names;
    for (const FileEntry& f : files) names.push_back(f.Name);
    return names;
}

// Columns as the window shows them.
constexpr int kNameColumn = 0;
constexpr int kExtensionColumn = 1;
constexpr int kSizeColumn = 2;
constexpr int kDateColumn = 3;

TEST(SortState, SameColumnAgainFlipsTheDirection) {
    SortState s;
    ColumnClicked(s, kDateColumn);
    EXPECT_EQ(s.SortKey, kSortDate);
    EXPECT_EQ(s.SortDirection, 1);
    ColumnClicked(s, kDateColumn);
    EXPECT_EQ(s.SortDirection, -1);
    // Another key keeps the direction as it is.
    ColumnClicked(s, kNameColumn);
    EXPECT_EQ(s.SortKey, kSortName);
    EXPECT_EQ(s.SortDirection, -1);
    // The extension is the key at start: its first click flips.
    SortState fresh;
    ColumnClicked(fresh, kExtensionColumn);
    EXPECT_EQ(fresh.SortDirection, -1);
    EXPECT_EQ(SortKeyOfColumn(kSizeColumn), kSortSize);
}

TEST(SortEntries, DateOnceNewestFirstAgainOldestFirst) {
    std::vector<FileEntry> files = {MakeEntry("mid.c", 0, 1600000000),
                                    MakeEntry("old.c", 0, 1500000000),
                                    MakeEntry("new.c", 0, 1700000000)};
    SortState s;
    ColumnClicked(s, kDateColumn);
    SortEntries(files, s);
    EXPECT_EQ(Names(files), (std::vector<std::string>{"new.c", "mid.c", "old.c"}));
    ColumnClicked(s, kDateColumn);
    SortEntries(files, s);
    EXPECT_EQ(Names(files), (std::vector<std::string>{"old.c", "mid.c", "new.c"}));
}

TEST(SortEntries, SizeByTheLengthOfItsTextFirst) {
    // "9 KB" sorts after "10 KB" by text but is the smaller file; 1500 and 1900 bytes are
    // both "2 KB" and keep their order.
    std::vector<FileEntry> files = {MakeEntry("nine.c", 8500, 0), MakeEntry("a.c", 1500, 0),
                                    MakeEntry("hundred.c", 100000, 0), MakeEntry("ten.c", 9500, 0),
                                    MakeEntry("b.c", 1900, 0)};
    SortState s;
    ColumnClicked(s, kSizeColumn);
    SortEntries(files, s);
    EXPECT_EQ(Names(files),
              (std::vector<std::string>{"hundred.c", "ten.c", "nine.c", "a.c", "b.c"}));
    ColumnClicked(s, kSizeColumn);
    SortEntries(files, s);
    EXPECT_EQ(Names(files),
              (std::vector<std::string>{"a.c", "b.c", "nine.c", "ten.c", "hundred.c"}));
}

TEST(SortEntries, NamesIgnoreCaseAndExtensionTiesGoByName) {
    std::vector<FileEntry> files = {MakeEntry("b.H", 0, 0), MakeEntry("Zeta.c", 0, 0),
                                    MakeEntry("a.h", 0, 0), MakeEntry("alpha.c", 0, 0),
                                    MakeEntry("README", 0, 0)};
    SortState s;  // extension, A to Z
    SortEntries(files, s);
    EXPECT_EQ(Names(files),
              (std::vector<std::string>{"README", "alpha.c", "Zeta.c", "a.h", "b.H"}));
    ColumnClicked(s, kNameColumn);
    SortEntries(files, s);
    EXPECT_EQ(Names(files),
              (std::vector<std::string>{"a.h", "alpha.c", "b.H", "README", "Zeta.c"}));
    ColumnClicked(s, kNameColumn);
    SortEntries(files, s);
    EXPECT_EQ(Names(files),
              (std::vector<std::string>{"Zeta.c", "README", "b.H", "alpha.c", "a.h"}));
}

}  // namespace
