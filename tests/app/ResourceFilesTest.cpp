// Where the program finds its icons and help files: beside the executable first, then in
// the share directory next to it; and which file the help command opens.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/ResourceFiles.h"
#include "support/TempDir.h"

namespace {

using testsupport::TempDir;
using torvic::FindResourceFile;
using torvic::HelpFileToOpen;

// An installed tree: PREFIX/bin/ holds the program, PREFIX/share/torvic/ its files.
struct InstalledTree {
    TempDir dir;
    std::string bin = dir.Path("bin/");
    std::string share = dir.Path("share/torvic/");
    InstalledTree() {
        std::filesystem::create_directories(bin);
        std::filesystem::create_directories(share);
    }
};

TEST(ResourceFiles, BesideTheExecutableComesBeforeTheShareDirectory) {
    InstalledTree t;
    t.dir.Write("share/torvic/c.ico", "share");
    EXPECT_EQ(FindResourceFile(t.bin, "c.ico"), t.share + "c.ico");
    t.dir.Write("bin/c.ico", "beside");
    EXPECT_EQ(FindResourceFile(t.bin, "c.ico"), t.bin + "c.ico");
    // AppDir without its trailing "/" finds the same.
    EXPECT_EQ(FindResourceFile(t.bin.substr(0, t.bin.size() - 1), "c.ico"), t.bin + "c.ico");
}

TEST(ResourceFiles, MissingFilesAndFoldersAreNotFound) {
    InstalledTree t;
    EXPECT_EQ(FindResourceFile(t.bin, "h.ico"), "");
    std::filesystem::create_directories(t.share + "h.ico");  // a folder is not the icon
    EXPECT_EQ(FindResourceFile(t.bin, "h.ico"), "");
    EXPECT_EQ(HelpFileToOpen(t.bin), "");
}

TEST(ResourceFiles, HelpOpensTheUsersFileBeforeTheManual) {
    InstalledTree t;
    t.dir.Write("share/torvic/manual.html", "<html>");
    EXPECT_EQ(HelpFileToOpen(t.bin), t.share + "manual.html");
    t.dir.Write("bin/vuvodore.dev", "help");
    EXPECT_EQ(HelpFileToOpen(t.bin), t.bin + "vuvodore.dev");
}

TEST(ResourceFiles, FoldersAreListedOnceInOrder) {
    const auto folders = torvic::ResourceFolders("/opt/x/bin/");
    ASSERT_GE(folders.size(), 2u);
    EXPECT_EQ(folders[0], "/opt/x/bin/");
    EXPECT_EQ(folders[1], "/opt/x/share/torvic/");
    for (size_t i = 0; i < folders.size(); ++i) {
        EXPECT_EQ(folders[i].back(), '/');
        for (size_t j = i + 1; j < folders.size(); ++j) EXPECT_NE(folders[i], folders[j]);
    }
}

}  // namespace
