// The browser's listing: the extension rule, the boxes, size and date texts, the question
// at a run of 50 files once listing is slow, and the preview lines.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "browser/FolderListing.h"
#include "support/TempDir.h"

namespace {

using namespace torvic;

// Collects the listed file names and sorts them by byte order, so a test compares which files were
// listed without depending on the order ListFolder returns them in.
std::vector<std::string> Names(const FolderListing& l) {
    std::vector<std::string> names;
    for (const FileEntry& f : l.Files) names.push_back(f.Name);
    std::sort(names.begin(), names.end());
    return names;
}

// fill(false) clears every box first, so whatever ExtensionFilter starts with, only `box` is
// ticked in the result.
ExtensionFilter Only(ExtensionBox box) {
    ExtensionFilter f;
    f.Checked.fill(false);
    f.Checked[box] = true;
    return f;
}

// The extension is everything after the first dot: "a.tar.gz" gives "tar.gz", a name ending in its
// only dot gives "", and a leading dot counts, so ".bashrc" gives "bashrc".
TEST(Extension, TextAfterTheFirstDot) {
    const std::pair<const char*, const char*> cases[] = {
        {"a.tar.gz", "tar.gz"}, {"x.c", "c"},          {"Makefile", ""}, {"a.", ""},
        {"a.b.", "b."},         {".bashrc", "bashrc"}, {"", ""},
    };
    for (const auto& [name, ext] : cases) EXPECT_EQ(ExtensionOf(name), ext) << name;
    // MakeEntry stores the extension upper-cased and keeps all of it after the first dot, inner
    // dots included.
    EXPECT_EQ(MakeEntry("Lib.Tar.gz", 0, 0).Extension, "TAR.GZ");
}

TEST(Extension, SizeAndDateTexts) {
    const std::pair<std::uint64_t, const char*> sizes[] = {
        {0, "1 KB"}, {999, "1 KB"}, {1000, "2 KB"}, {2500, "3 KB"}, {9999000, "10000 KB"}};
    // Every case fits bytes / 1000 + 1 in integer division, so the floor is 1 KB and an exact
    // thousand already moves up: 999 gives 0 + 1 = 1, 1000 gives 1 + 1 = 2, 2500 gives 2 + 1 = 3.
    for (const auto& [bytes, text] : sizes) EXPECT_EQ(SizeText(bytes), text) << bytes;

    // tm_mon counts from 0, so 2 is March; tm_isdst = -1 lets mktime settle daylight saving, so
    // the local time comes back unchanged through DateText, with two-digit fields and two spaces
    // before the time.
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 9;
    t.tm_isdst = -1;
    EXPECT_EQ(DateText(std::mktime(&t)), "2024/03/05  07:09");
}

TEST(Extension, EveryBoxTakesItsExtensions) {
    struct Case {
        ExtensionBox Box;
        std::vector<std::string> Taken;
    };
    // The Taken lists mix upper and lower case; the expectation below upper-cases them while the
    // later loop passes them unchanged, so acceptance must ignore case.
    const Case cases[] = {
        {kBoxC, {"C", "cs", "h"}},       {kBoxCpp, {"CPP", "hpp"}},
        {kBoxAsm, {"AS", "asm", "Mac"}}, {kBoxBat, {"BAT", "sys"}},
        {kBoxCombo, {"MAP", "map"}},     {kBoxHtml, {"HTM", "html"}},
        {kBoxText, {"TXT", "err", ""}},
    };
    const std::vector<std::string> all = {"C",    "CS",  "H",   "CPP", "HPP", "AS",
                                          "ASM",  "MAC", "BAT", "SYS", "MAP", "HTM",
                                          "HTML", "TXT", "ERR", "",    "O",   "C.BAK"};
    // Each extension in `all` must be accepted exactly when it matches one of the box's Taken
    // entries, so "O" and "C.BAK" fail every box but kBoxAll.
    for (const Case& c : cases) {
        const ExtensionFilter f = Only(c.Box);
        for (const std::string& ext : all) {
            // The lambda takes its string by value so it can upper-case a copy without touching
            // c.Taken.
            const bool expected = std::any_of(c.Taken.begin(), c.Taken.end(), [&](std::string t) {
                std::transform(t.begin(), t.end(), t.begin(), ::toupper);
                return t == ext;
            });
            EXPECT_EQ(ExtensionAccepted(f, ext), expected)
                << "box " << c.Box << " ext '" << ext << "'";
        }
        for (const std::string& taken : c.Taken) EXPECT_TRUE(ExtensionAccepted(f, taken)) << taken;
    }
    for (const std::string& ext : all) EXPECT_TRUE(ExtensionAccepted(Only(kBoxAll), ext)) << ext;

    // Text in ComboText replaces the box's own extension: "lst" is matched against "LST", and
    // "MAP" is then refused.
    ExtensionFilter combo = Only(kBoxCombo);
    combo.ComboText = "lst";
    EXPECT_TRUE(ExtensionAccepted(combo, "LST"));
    EXPECT_FALSE(ExtensionAccepted(combo, "MAP"));
    // With no box ticked, no extension is accepted.
    ExtensionFilter none = Only(kBoxC);
    none.Checked[kBoxC] = false;
    EXPECT_FALSE(ExtensionAccepted(none, "C"));
}

// Under the text box "d." counts as having no extension and is listed with "Makefile", while "b.c"
// and "e.tar.gz" drop out; the folder "sub.c" stays in Folders although its name would fail the
// filter.
TEST(ListFolder, TextBoxListsFilesWithoutExtensionAndKeepsAllFolders) {
    testsupport::TempDir dir;
    for (const char* name : {"Makefile", "a.txt", "b.c", "c.ERR", "d.", "e.tar.gz"})
        dir.Write(name, "x");
    std::filesystem::create_directory(dir.Path("sub.c"));
    const FolderListing l = ListFolder(dir.Dir() + "/", Only(kBoxText), nullptr);
    EXPECT_TRUE(l.Readable);
    EXPECT_EQ(Names(l), (std::vector<std::string>{"Makefile", "a.txt", "c.ERR", "d."}));
    EXPECT_EQ(l.Folders, std::vector<std::string>{"sub.c"});
}

TEST(ListFolder, EntriesCarrySizeDateAndUpperCaseExtension) {
    testsupport::TempDir dir;
    // 2500 bytes give "3 KB" by the size rule above; utime sets both access and modification time,
    // so the entry's date must equal DateText(when).
    const std::string p = dir.Write("x.c", std::string(2500, 'a'));
    const std::time_t when = 1700000000;
    const utimbuf times{when, when};
    ASSERT_EQ(::utime(p.c_str(), &times), 0);
    const FolderListing l = ListFolder(dir.Dir() + "/", ExtensionFilter{}, nullptr);
    ASSERT_EQ(l.Files.size(), 1u);
    EXPECT_EQ(l.Files[0].Extension, "C");
    EXPECT_EQ(l.Files[0].SizeText, "3 KB");
    EXPECT_EQ(l.Files[0].DateText, DateText(when));
}

TEST(ListFolder, AsksAtARunOfFiftyOnlyAfterASecondAndStopsOnCancel) {
    struct Case {
        int Files;
        int MsPerLook;  // the fake clock moves this far each time it is read
        std::vector<bool> Answers;
        std::vector<int> AskedAt;
        size_t Listed;
    };
    // Worked case {120, 1000}: the check at 50 sees exactly one second and does not ask, the check
    // at 100 sees two, asks, and the answer false stops at 100; at 50 files with nothing left
    // there is no question.
    const Case cases[] = {
        {49, 2000, {}, {}, 49},
        {50, 2000, {}, {}, 50},  // nothing left to list: no question
        {51, 2000, {false}, {50}, 50},
        {120, 2000, {true, false}, {50, 100}, 100},
        {120, 2000, {true, true}, {50, 100}, 120},
        {120, 0, {}, {}, 120},           // a quick folder is listed whole, unasked
        {120, 1000, {false}, {100}, 100},  // a second exactly is not slow; two seconds are
        // The time spent answering is left out: a second again after the answer.
        {170, 600, {true}, {100}, 170},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        // Letter case mixed, so that byte order and name order differ.
        std::vector<std::string> byName;
        for (int i = 0; i < c.Files; ++i) {
            // Odd indexes get an upper-case "F", so byte order, which puts every "F" before every
            // "f", differs from the name order the listing must follow.
            byName.push_back((i % 2 ? "F" : "f") + std::to_string(i) + ".c");
            dir.Write(byName.back(), "");
        }
        // Forcing the first letter to 'f' on copies orders by the rest of the name as text, so
        // "f10.c" comes before "F9.c".
        std::sort(byName.begin(), byName.end(), [](std::string a, std::string b) {
            a[0] = b[0] = 'f';
            return a < b;
        });
        // A folder is added to check that Folders is complete even when the file run is stopped.
        std::filesystem::create_directory(dir.Path("zz"));
        std::vector<int> asked;
        size_t next = 0;
        // The clock never reads real time: each call advances it by MsPerLook, so the elapsed time
        // ListFolder sees depends only on how often it reads the clock.
        std::chrono::steady_clock::time_point now{};
        const FolderListing l = ListFolder(
            dir.Dir() + "/", ExtensionFilter{},
            [&](int listed) {
                asked.push_back(listed);
                // Answers are used in order; once they run out, or when none are given, the
                // callback returns false and the listing stops.
                return next < c.Answers.size() && c.Answers[next++];
            },
            [&] { return now += std::chrono::milliseconds(c.MsPerLook); });
        EXPECT_EQ(asked, c.AskedAt) << c.Files << " " << c.MsPerLook;
        // The runs follow the names: a stop keeps the first ones by name, in that order.
        std::vector<std::string> listed;
        for (const FileEntry& f : l.Files) listed.push_back(f.Name);
        // A stop after N files keeps the first N by name, so the cut reference list is the
        // expected result.
        byName.resize(c.Listed);
        EXPECT_EQ(listed, byName) << c.Files;
        // Stopped must be set exactly when fewer files were listed than the folder holds.
        EXPECT_EQ(l.Stopped, c.Listed < static_cast<size_t>(c.Files)) << c.Files;
        EXPECT_EQ(l.Folders, std::vector<std::string>{"zz"}) << c.Files;
    }
    // The question text carries the count passed in.
    EXPECT_EQ(ContinueQuestionText(50), "遅くて済みません50個です、まだ続けますか？");
}

// If the FIFO were opened for reading the test would hang, since opening a FIFO for reading waits
// for a writer.
TEST(ListFolder, PipesAndBrokenLinksAreListedWithoutBeingOpened) {
    testsupport::TempDir dir;
    ASSERT_EQ(::mkfifo(dir.Path("pipe").c_str(), 0600), 0);
    // The link's target is never created, so following it fails; the link must still be listed
    // under its own name.
    std::filesystem::create_symlink(dir.Path("missing.c"), dir.Path("link.c"));
    ExtensionFilter all;
    all.Checked[kBoxAll] = true;
    const FolderListing l = ListFolder(dir.Dir() + "/", all, nullptr);
    EXPECT_EQ(Names(l), (std::vector<std::string>{"link.c", "pipe"}));
}

TEST(ListFolder, AFolderThatCannotBeReadListsNothing) {
    const FolderListing l =
        ListFolder("/nonexistent-folder-of-torvic/", ExtensionFilter{}, nullptr);
    EXPECT_FALSE(l.Readable);
    EXPECT_TRUE(l.Files.empty());
}

// Lines break at CRLF, LF or a lone CR; a break at the very end adds no empty line, but an empty
// line between two breaks is kept.
TEST(Preview, HundredLinesOfAtMost999Bytes) {
    EXPECT_EQ(PreviewLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(PreviewLines("a\r\n\r\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(PreviewLines("").empty());

    const std::string longLine(1500, 'x');
    // The rest of the overlong line is dropped, not carried over: the next line is still "next".
    const auto cut = PreviewLines(longLine + "\nnext");
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[0], std::string(999, 'x'));
    EXPECT_EQ(cut[1], "next");

    // A double-byte character across the 999th byte is left out whole.
    const std::string wide = std::string(998, 'x') + "\x82\xA0" + "y";
    // The two-byte character would take bytes 999 and 1000, so the cut leaves it out whole and the
    // line stops at 998 bytes; the "y" after it is gone too.
    EXPECT_EQ(PreviewLines(wide)[0], std::string(998, 'x'));

    std::string many;
    // 150 numbered lines, each ending CRLF; only the first 100 are kept, so the last is "99".
    for (int i = 0; i < 150; ++i) many += std::to_string(i) + "\r\n";
    const auto head = PreviewLines(many);
    ASSERT_EQ(head.size(), 100u);
    EXPECT_EQ(head.back(), "99");
}

}  // namespace
