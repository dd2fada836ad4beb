// The process runner on the desktop: a program in a folder with blanks runs there, a script
// without the executable bit runs with /bin/sh, one that cannot start says why, and a stop
// ends the tool with everything it started, by KILL when TERM is ignored.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QElapsedTimer>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "platform/QtProcessRunner.h"
#include "support/QtApp.h"
#include "support/TempDir.h"

namespace {

using platform::RunEnd;
using testsupport::TempDir;

TEST(QtProcessRunner, RunsInTheFolderAndReportsWhatCannotStart) {
    testsupport::QtApp();
    TempDir dir;
    // Blanks, and Shift-JIS bytes (プロ, ソ) that are not UTF-8, in the folder and the name.
    const std::string name = "a b \x83\x76\x83\x8d";
    std::filesystem::create_directories(dir.Path(name));
    const std::string folder = dir.Path(name + "/");
    struct Case {
        const char* name;
        std::string script;
        mode_t mode;
        RunEnd end;
    };
    const std::vector<Case> cases = {
        {"executable", "#!/bin/sh\npwd > out.txt\n", 0755, RunEnd::Ended},
        {"without the executable bit", "pwd > out.txt\n", 0644, RunEnd::Ended},
        {"interpreter missing", "#!/nonexistent/shell\npwd > out.txt\n", 0755, RunEnd::NotStarted},
    };
    platform::QtProcessRunner runner;
    for (const Case& c : cases) {
        std::filesystem::remove(folder + "out.txt");
        const std::string path = dir.Write(name + "/tool \x83\x5c script", c.script);
        ::chmod(path.c_str(), c.mode);
        std::string reason;
        EXPECT_EQ(runner.RunAndWait(path, folder, reason), c.end) << c.name;
        if (c.end == RunEnd::Ended) {
            EXPECT_EQ(TempDir::Read(folder + "out.txt"), dir.Path(name) + "\n") << c.name;
        } else {
            EXPECT_FALSE(reason.empty()) << c.name;
            EXPECT_FALSE(std::filesystem::exists(folder + "out.txt")) << c.name;
        }
    }
    runner.Stop();  // nothing runs: nothing happens
}

// Whether the process is there and not a zombie waiting for a parent to collect it.
bool Running(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pidText, name, state;
    return stat >> pidText >> name >> state && state != "Z";
}

TEST(QtProcessRunner, StopEndsTheToolAndWhatItStarted) {
    testsupport::QtApp();
    TempDir dir;
    struct Case {
        const char* name;
        std::string script;
        bool killed;  // ended only by KILL, after the grace time
    };
    // Each script starts a child that would outlive it and writes the child's process id.
    const std::vector<Case> cases = {
        {"sleeps forever", "#!/bin/sh\nsleep 1000 &\necho $! > child\nwait\n", false},
        {"ignores TERM", "#!/bin/sh\ntrap '' TERM\nsleep 1000 &\necho $! > child\nwait\n", true},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(dir.Path("child"));
        const std::string path = dir.Write("tool.sh", c.script);
        ::chmod(path.c_str(), 0755);
        platform::QtProcessRunner runner;
        QElapsedTimer clock;
        // Stop once the script has started its child (a loaded machine may take a while).
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (TempDir::Read(dir.Path("child")).find('\n') == std::string::npos) return;
            poll.stop();
            clock.start();
            runner.Stop();
        });
        poll.start();
        std::string reason;
        EXPECT_EQ(runner.RunAndWait(path, dir.Dir() + "/", reason), RunEnd::Stopped) << c.name;
        const qint64 waited = clock.elapsed();
        const std::string child = TempDir::Read(dir.Path("child"));
        ASSERT_FALSE(child.empty()) << c.name;
        EXPECT_FALSE(Running(static_cast<pid_t>(std::stoi(child)))) << c.name;
        // A tool that ends on TERM is not kept waiting for the KILL.
        if (c.killed) {
            EXPECT_GE(waited, platform::kStopGraceMilliseconds - 50) << c.name;
            EXPECT_LT(waited, platform::kStopGraceMilliseconds + 3000) << c.name;
        } else {
            EXPECT_LT(waited, platform::kStopGraceMilliseconds) << c.name;
        }
    }
}

}  // namespace
