// The editor's entry: a later start hands its files to the running copy; the first one
// opens the frame.
#include <QApplication>
#include <QDir>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/PrintToPdf.h"
#include "app/SingleInstance.h"
#include "app/StartupClock.h"
#include "app/TTorviCForm.h"

namespace {

constexpr int kHandoverTimeoutMs = 700;

// A relative name means the folder this start was made in, not the running copy's.
std::string AbsoluteArgument(const std::string& arg) {
    if (arg.empty() || arg.front() == '/') return arg;
    return QDir::currentPath().toStdString() + "/" + arg;
}

// `--print-pdf OUT.pdf FILE`: no window is shown, so no display is needed either.
int PrintPdfMain(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: torvic --print-pdf OUT.pdf FILE\n");
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return torvic::PrintFileToPdf(AbsoluteArgument(argv[2]), AbsoluteArgument(argv[3]));
}

}  // namespace

int main(int argc, char** argv) {
    torvic::MarkMainEntered();
    if (argc > 1 && std::strcmp(argv[1], "--print-pdf") == 0) return PrintPdfMain(argc, argv);
    bool startupTime = false;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--startup-time") == 0) {
            startupTime = true;
        } else {
            args.push_back(argv[i]);
        }
    }
    for (std::string& a : args) a = AbsoluteArgument(a);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TorviC-LT"));
    const QString serverName = torvic::InstanceServerName();
    if (!startupTime && !args.empty() && torvic::HandArgumentsToRunningCopy(serverName, args, kHandoverTimeoutMs)) {
        return 1;
    }

    torvic::TTorviCForm form(args);
    torvic::InstanceServer server(serverName, [&form](const std::string& bytes) { form.HandoverReceived(bytes); });
    if (!startupTime) server.Listen();
    form.ReportStartupTime(startupTime);
    form.show();
    return app.exec();
}
