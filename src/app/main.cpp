// The editor's entry: a later start hands its files to the running copy; the first one
// opens the frame.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <string>
#include <vector>

#include "app/PrintToPdf.h"
#include "app/ResourceFiles.h"
#include "app/SingleInstance.h"
#include "app/StartupClock.h"
#include "app/MainWindow.h"
#include "platform/FileNames.h"
#include "platform/QtTranslations.h"

namespace {

constexpr int kHandoverConnectMs = 700;
// The running copy answers from its event loop, which a file being opened can hold up.
constexpr int kHandoverAnswerMs = 10000;

// A relative name means the folder this start was made in, not the running copy's.
std::string AbsoluteArgument(const std::string& arg) {
    if (arg.empty() || arg.front() == '/') return arg;
    // The working folder's bytes: a folder named in Shift-JIS must not lose them.
    return platform::CurrentFolder() + "/" + arg;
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

void PrintUsage() {
    std::printf(
        "usage: torvic [OPTION]... [FILE]...\n"
        "       torvic --print-pdf OUT.pdf FILE\n"
        "\n"
        "TorviC-LT edits C, C++ and assembler sources in Shift-JIS (CP932).\n"
        "Each FILE opens in a document window; \"FILE+N\" or \"FILE l=N\" shows line N\n"
        "(a name that is a file as given, such as tool=x.c, opens that file).\n"
        "When a copy of the editor is running, the files are handed to it and this\n"
        "start exits with status 1; when that copy does not confirm that it took them,\n"
        "this start says so and exits with status 2.\n"
        "\n"
        "options:\n"
        "  --print-pdf OUT.pdf FILE  print FILE to the PDF file OUT.pdf (A4) without a\n"
        "                            window, then exit\n"
        "  --startup-time            open the files, print the time to the first painted\n"
        "                            document window, then exit\n"
        "  -h, --help                show this help and exit\n"
        "  -V, --version             show the version and exit\n"
        "  --                        every argument after this is a file name\n"
        "\n"
        "--print-pdf exits with status 0 when the whole of FILE was printed, and with 1\n"
        "after a message when FILE cannot be read; when OUT.pdf is FILE itself, or an\n"
        "existing file that is not a PDF (nothing is written then); when OUT.pdf cannot\n"
        "be written (an old OUT.pdf stays as it was); or when FILE has more than 9999\n"
        "lines or 9998000 bytes (what was read is printed).\n"
        "\n"
        "The manual: the editor's menu ヘルプ → ヘルプ, or `man torvic`.\n");
}

}  // namespace

// Blocks from this size on are mapped on their own.
constexpr int kLargeBlockBytes = 128 * 1024;

int main(int argc, char** argv) {
    torvic::MarkMainEntered();
    // Large blocks (back buffers, file contents, line tables) go back to the system when they
    // are freed: the allocator would otherwise raise this limit after the first such free and
    // keep every later one in a heap that never shrinks, with hundreds of documents open.
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
    if (argc > 1 && std::strcmp(argv[1], "--print-pdf") == 0) return PrintPdfMain(argc, argv);
    bool startupTime = false;
    bool optionsEnded = false;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            args.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--startup-time") {
            startupTime = true;
        } else if (arg == "--help" || arg == "-h") {
            PrintUsage();
            return 0;
        } else if (arg == "--version" || arg == "-V") {
            std::printf("%s %s\n", torvic::ProgramName(), torvic::ProgramVersion());
            return 0;
        } else {
            std::fprintf(stderr, "torvic: unknown option \"%s\"\nTry \"torvic --help\".\n",
                         arg.c_str());
            return 2;
        }
    }
    for (std::string& a : args) a = AbsoluteArgument(a);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TorviC-LT"));
    platform::InstallQtJapaneseTranslations(app);
    // With no safe place for the socket this start neither hands over nor listens; a start
    // that measures itself does neither anyway.
    const torvic::InstanceSocketPlace place =
        startupTime ? torvic::InstanceSocketPlace{} : torvic::FindInstanceSocketPlace();
    if (!place.Refusal.isEmpty()) {
        std::fprintf(stderr, "torvic: %s: no hand-over to a running copy; this start runs as a "
                             "copy of its own\n",
                     place.Refusal.toLocal8Bit().constData());
    }
    const bool shared = !place.Name.isEmpty();
    if (shared && !args.empty()) {
        switch (torvic::HandArgumentsToRunningCopy(place.Name, args, kHandoverConnectMs,
                                                   kHandoverAnswerMs)) {
            case torvic::HandoverResult::Taken:
                return 1;
            case torvic::HandoverResult::NotTaken:
                std::fprintf(stderr,
                             "torvic: the running copy did not confirm that it took the files; "
                             "they may not be open\n");
                return 2;
            case torvic::HandoverResult::OtherUser:
                std::fprintf(stderr,
                             "torvic: the copy listening on %s runs as another user: no "
                             "hand-over; this start runs as a copy of its own\n",
                             QFile::encodeName(place.Name).constData());
                break;
            case torvic::HandoverResult::NoRunningCopy:
                break;
        }
    }

    torvic::MainWindow form(args);
    torvic::InstanceServer server(place.Name, [&form](const std::vector<std::string>& names) {
        form.HandoverReceived(names);
    });
    if (shared) server.Listen();
    form.ReportStartupTime(startupTime);
    form.show();
    return app.exec();
}
