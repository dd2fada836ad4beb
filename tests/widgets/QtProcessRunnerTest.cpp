// The process runner on the desktop: a program in a folder with blanks runs there, a script
// without the executable bit runs with /bin/sh, and one that cannot start says why.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/QtProcessRunner.h"
#include "support/QtApp.h"
#include "support/TempDir.h"

namespace {

using testsupport::TempDir;

TEST(QtProcessRunner, RunsInTheFolderAndReportsWhatCannotStart) {
    testsupport::QtApp();
    TempDir dir;
    std::filesystem::create_directories(dir.Path("a b"));
    const std::string folder = dir.Path("a b/");
    struct Case {
        const char* name;
        std::string script;
        mode_t mode;
        bool started;
    };
    const std::vector<Case> cases = {
        {"executable", "#!/bin/sh\npwd > out.txt\n", 0755, true},
        {"without the executable bit", "pwd > out.txt\n", 0644, true},
        {"interpreter missing", "#!/nonexistent/shell\npwd > out.txt\n", 0755, false},
    };
    platform::QtProcessRunner runner;
    for (const Case& c : cases) {
        std::filesystem::remove(folder + "out.txt");
        const std::string path = dir.Write("a b/tool script", c.script);
        ::chmod(path.c_str(), c.mode);
        std::string reason;
        EXPECT_EQ(runner.RunAndWait(path, folder, reason), c.started) << c.name;
        if (c.started) {
            EXPECT_EQ(TempDir::Read(folder + "out.txt"), dir.Path("a b") + "\n") << c.name;
        } else {
            EXPECT_FALSE(reason.empty()) << c.name;
            EXPECT_FALSE(std::filesystem::exists(folder + "out.txt")) << c.name;
        }
    }
}

}  // namespace
