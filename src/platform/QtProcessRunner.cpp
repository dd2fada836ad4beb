// Starting an external tool with QProcess in a process group of its own, waiting for it in a
// local event loop, and ending the whole group when the user stops it.
#include "platform/QtProcessRunner.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace platform {

namespace {

constexpr int kGroupLookMilliseconds = 20;
// How long the wait looks on after the KILL for the group to be gone: a KILL is delivered at
// once but a process takes its turn on a loaded machine to end, and one stuck in the kernel
// may not end at all.
constexpr qint64 kAfterKillMilliseconds = 2000;

// Whether a process of the group still runs. A member that has ended but was not yet
// collected by its parent does not count: there is nothing left to end, and in a container
// whose first process collects nobody it would stay so for good.
bool GroupRuns(pid_t group) {
    if (::kill(-group, 0) != 0 && errno == ESRCH) return false;
    DIR* proc = ::opendir("/proc");
    if (!proc) return true;
    bool runs = false;
    while (const dirent* entry = ::readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0') continue;
        std::ifstream stat("/proc/" + std::string(entry->d_name) + "/stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // After the name in parentheses: state, parent, process group.
        const size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        long parent = 0;
        long pgrp = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %ld %ld", &state, &parent, &pgrp) != 3)
            continue;
        if (pgrp == group && state != 'Z') {
            runs = true;
            break;
        }
    }
    ::closedir(proc);
    return runs;
}

}  // namespace

struct QtProcessRunner::Waiting {
    QProcess process;
    QEventLoop loop;
    QTimer killTimer;
    // Looks again while what the tool started is still on its way out after the TERM.
    QTimer groupTimer;
    pid_t group = 0;  // the tool's process id, which is also its group's id
    bool ended = false;
    bool stopping = false;
    bool killed = false;
    QElapsedTimer sinceKill;

    // To the whole group; to the tool alone in the instant after the start when it has not
    // made its group yet.
    void Signal(int signal) const {
        if (group <= 0) return;
        if (::kill(-group, signal) != 0) ::kill(group, signal);
    }
    // A stopped tool's wait ends once nothing of its group is left to end: what outlived
    // the TERM gets KILL when the grace time is over.
    void QuitWhenDone() {
        if (!ended) return;
        const bool stillLooking =
            !killed || sinceKill.elapsed() < kAfterKillMilliseconds;
        if (stopping && stillLooking && GroupRuns(group)) {
            // The tool is gone but its children may need a moment more to end on the TERM
            // or the KILL; nothing else would look again before the grace time is over.
            if (!groupTimer.isActive()) groupTimer.start();
            return;
        }
        loop.quit();
    }
};

RunEnd QtProcessRunner::RunAndWait(const std::string& program, const std::string& workingDir,
                                   std::string& reason) {
    Waiting w;
    QProcess& process = w.process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    // The folder and the program are the file system's bytes, which need not be UTF-8 (a
    // project folder named in Shift-JIS): through QString such bytes would be lost, so the
    // child goes to the folder and starts the tool itself. A step that fails sends its error
    // number back through a pipe that a successful start closes.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        reason = std::string("pipe: ") + std::strerror(errno);
        return RunEnd::NotStarted;
    }
    // A script saved without the executable bit still runs, as a shell script.
    const bool executable = ::access(program.c_str(), X_OK) == 0;
    char shell[] = "/bin/sh";
    std::string tool = program;
    char* const toolArgs[] = {tool.data(), nullptr};
    char* const shellArgs[] = {shell, tool.data(), nullptr};
    const int reportFd = report[1];
    // A session of its own makes the tool the leader of a new process group, so that a stop
    // reaches the compiler and everything else a script started.
    process.setChildProcessModifier([&] {
        ::setsid();
        int failure[2] = {0, 0};  // the step (0 chdir, 1 execve) and its error number
        if (workingDir.empty() || ::chdir(workingDir.c_str()) == 0) {
            failure[0] = 1;
            ::execv(executable ? toolArgs[0] : shell, executable ? toolArgs : shellArgs);
        }
        failure[1] = errno;
        [[maybe_unused]] const ssize_t n = ::write(reportFd, failure, sizeof failure);
        ::_exit(127);
    });
    // Never started by QProcess itself: the child has started the tool or ended above.
    process.setProgram(QStringLiteral("/bin/sh"));
    w.groupTimer.setInterval(kGroupLookMilliseconds);
    QObject::connect(&w.groupTimer, &QTimer::timeout, &w.loop, [&w] { w.QuitWhenDone(); });
    w.killTimer.setSingleShot(true);
    // A coarse timer may fire 5 % early: the grace is a promise to the tool, kept in full.
    w.killTimer.setTimerType(Qt::PreciseTimer);
    w.killTimer.setInterval(kStopGraceMilliseconds);
    QObject::connect(&w.killTimer, &QTimer::timeout, &w.loop, [&w] {
        w.Signal(SIGKILL);
        w.killed = true;
        w.sinceKill.start();
        w.QuitWhenDone();
    });
    bool failed = false;
    QObject::connect(&process, &QProcess::finished, &w.loop, [&w] {
        w.ended = true;
        w.QuitWhenDone();
    });
    QObject::connect(&process, &QProcess::errorOccurred, &w.loop, [&](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart) return;
        failed = true;
        w.ended = true;
        w.loop.quit();
    });
    process.start();
    if (!failed && process.state() != QProcess::NotRunning) {
        w.group = static_cast<pid_t>(process.processId());
        waiting_ = &w;
        if (!w.ended) w.loop.exec();
        waiting_ = nullptr;
    }
    ::close(report[1]);
    int failure[2] = {0, 0};
    const bool childFailed = ::read(report[0], failure, sizeof failure) == sizeof failure;
    ::close(report[0]);
    if (childFailed) {
        reason = std::string(failure[0] == 0 ? "chdir: " : "execve: ") + std::strerror(failure[1]);
        return RunEnd::NotStarted;
    }
    if (failed) {
        reason = process.errorString().toStdString();
        return RunEnd::NotStarted;
    }
    return w.stopping ? RunEnd::Stopped : RunEnd::Ended;
}

void QtProcessRunner::Stop() {
    if (!waiting_ || waiting_->stopping) return;
    waiting_->stopping = true;
    waiting_->Signal(SIGTERM);
    waiting_->killTimer.start();
}

}  // namespace platform
