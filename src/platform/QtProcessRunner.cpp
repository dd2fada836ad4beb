// Starting an external tool with QProcess and waiting in a local event loop that lets paint
// events through and holds user input back.
#include "platform/QtProcessRunner.h"

#include <unistd.h>

#include <QEventLoop>
#include <QProcess>

namespace platform {

bool QtProcessRunner::RunAndWait(const std::string& program, const std::string& workingDir,
                                 std::string& reason) {
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(workingDir));
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    const QString path = QString::fromStdString(program);
    // A script saved without the executable bit still runs, as a shell script.
    if (::access(program.c_str(), X_OK) == 0) {
        process.setProgram(path);
    } else {
        process.setProgram(QStringLiteral("/bin/sh"));
        process.setArguments({path});
    }
    QEventLoop loop;
    bool failed = false;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart) return;
        failed = true;
        loop.quit();
    });
    process.start();
    if (!failed && process.state() != QProcess::NotRunning) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (failed) {
        reason = process.errorString().toStdString();
        return false;
    }
    return true;
}

}  // namespace platform
