// The find and replace history files.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "search/SearchHistory.h"
#include "support/TempDir.h"

using testsupport::TempDir;
using torvic::SearchHistory;

namespace {

// Builds the entries "s<to>" down to "s<from>", newest first as the history keeps them; for
// example, Numbered(2, 4) gives s4, s3, s2.
std::vector<std::string> Numbered(int from, int to) {
    std::vector<std::string> out;
    for (int i = to; i >= from; --i) out.push_back("s" + std::to_string(i));
    return out;
}

// Twenty-one entries go in, s1 first. Only s21 down to s2 remain in the file, newest first, each
// ending in CRLF.
TEST(SearchHistoryTest, TheTwentyFirstEntryPushesTheOldestOut) {
    TempDir dir;
    SearchHistory h(dir.Dir(), torvic::kFindHistoryFile);
    for (int i = 1; i <= 21; ++i) h.MoveToTop("s" + std::to_string(i));
    std::string reason;
    // On failure Save returns false and fills reason, which is streamed into the assertion
    // message.
    ASSERT_TRUE(h.Save(reason)) << reason;

    std::string expectedBytes;
    for (const std::string& e : Numbered(2, 21)) expectedBytes += e + "\r\n";
    EXPECT_EQ(TempDir::Read(dir.Path("find.txt")), expectedBytes);

    // A second instance reading the same file must get the same twenty entries in the same order.
    SearchHistory again(dir.Dir(), torvic::kFindHistoryFile);
    again.Load();
    EXPECT_EQ(again.Entries(), Numbered(2, 21));
}

TEST(SearchHistoryTest, AStringEnteredAgainInAnotherCaseMovesToTheTop) {
    TempDir dir;
    // The test writes the file under the name the replace history loads from, so Load finds three
    // entries.
    dir.Write("replase.txt", "alpha\r\nKey\r\nbeta\r\n");
    SearchHistory h(dir.Dir(), torvic::kReplaceHistoryFile);
    h.Load();
    // The match ignores case: "Key" leaves its place, and the new spelling "kEY" goes to the front
    // while alpha and beta keep their order.
    h.MoveToTop("kEY");
    EXPECT_EQ(h.Entries(), (std::vector<std::string>{"kEY", "alpha", "beta"}));
    // Double-byte characters are compared as they are: "ア" and its look-alike with a
    // lowered trail byte are different entries.
    h.MoveToTop("\x83\x41");
    h.MoveToTop("\x83\x61");
    // Three entries plus two new strings give five, so neither new string counted as a duplicate
    // of the other.
    EXPECT_EQ(h.Entries().size(), 5u);
    // An empty string adds no entry, so the count stays at five.
    h.MoveToTop("");
    EXPECT_EQ(h.Entries().size(), 5u);
}

// Load reports nothing. A missing file or a directory in the file's place leaves the list empty.
TEST(SearchHistoryTest, MissingUnreadableOrOddFilesGiveWhatCanBeRead) {
    TempDir dir;
    SearchHistory missing(dir.Dir(), "find.txt");
    missing.Load();
    EXPECT_TRUE(missing.Entries().empty());

    std::filesystem::create_directory(dir.Path("sub"));
    SearchHistory unreadable(dir.Path("sub"), "");  // a directory where the file should be
    unreadable.Load();
    EXPECT_TRUE(unreadable.Entries().empty());

    // LF, CRLF and a lone CR each end an entry. The "\n\r\n" run yields no empty entry, and a last
    // line without an ending is still read.
    dir.Write("find.txt", "one\n\r\ntwo\rthree");
    SearchHistory odd(dir.Dir(), "find.txt");
    odd.Load();
    EXPECT_EQ(odd.Entries(), (std::vector<std::string>{"one", "two", "three"}));
}

// Makes the rename of the finished temporary file fail.
class FailingRename : public platform::FileOps {
public:
    // Every rename fails with EACCES, so Save breaks at its last step, after the temporary file
    // was written.
    int Rename(const std::string&, const std::string&) override {
        errno = EACCES;
        return -1;
    }
};

TEST(SearchHistoryTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    TempDir dir;
    dir.Write("find.txt", "old\r\n");
    SearchHistory h(dir.Dir(), "find.txt");
    h.Load();
    h.MoveToTop("new");
    std::string reason;
    {
        FailingRename ops;
        // The braces end ops and scoped right after Save, so the reads below do not go through the
        // failing override.
        platform::ScopedFileOps scoped(ops);
        EXPECT_FALSE(h.Save(reason));
    }
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(TempDir::Read(dir.Path("find.txt")), "old\r\n");
    // Only find.txt is left in the directory, so the temporary file was removed after the failure.
    EXPECT_EQ(dir.EntryCount(), 1u);
    // The list itself survives for the next try.
    EXPECT_EQ(h.Entries(), (std::vector<std::string>{"new", "old"}));
}

TEST(SearchHistoryTest, TheDirectoryIsCreatedOnFirstUseOrTheFailureReported) {
    TempDir dir;
    // Neither data nor torvic exists yet, so Save must create both levels before it writes.
    SearchHistory fresh(dir.Path("data/torvic"), "find.txt");
    fresh.MoveToTop("x");
    std::string reason;
    ASSERT_TRUE(fresh.Save(reason)) << reason;
    EXPECT_EQ(TempDir::Read(dir.Path("data/torvic/find.txt")), "x\r\n");

    // A plain file stands where the history's directory should be, so creating the directory fails
    // and Save returns false with a reason.
    dir.Write("plain", "a file, not a directory");
    SearchHistory blocked(dir.Path("plain"), "find.txt");
    blocked.MoveToTop("x");
    EXPECT_FALSE(blocked.Save(reason));
    EXPECT_FALSE(reason.empty());
}

}  // namespace
