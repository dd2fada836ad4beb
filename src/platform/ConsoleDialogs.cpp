// Dialogs for programs without windows (torvic-cli): messages go to the standard error
// stream and questions are answered with Cancel.
#include <cstdio>

#include "platform/DialogService.h"

namespace platform {

// Each message goes out as one line, prefixed "torvic: " so it can be told apart from other output
// on the error stream.
void ConsoleDialogs::ShowError(const std::string& text) {
    std::fprintf(stderr, "torvic: %s\n", text.c_str());
}

void ConsoleDialogs::ShowMessage(const std::string& text, const std::string& caption) {
    std::fprintf(stderr, "torvic: %s: %s\n", caption.c_str(), text.c_str());
}

// The question is printed with "(cancelled)" so the log shows it was asked and refused; false is
// Cancel.
bool ConsoleDialogs::AskOkCancel(const std::string& text, const std::string& caption) {
    std::fprintf(stderr, "torvic: %s: %s (cancelled)\n", caption.c_str(), text.c_str());
    return false;
}

}  // namespace platform

namespace platform {

// Defaults for the window dialogs: each returns its cancelled value (false, 0 or empty), so a
// caller without a desktop takes the path that changes nothing.
bool DialogService::AskBetween(const std::string&, const std::string&, const std::string&,
                               const std::string&) {
    return false;
}
int DialogService::AskSaveChoice(const std::string&) { return 0; }
std::vector<std::string> DialogService::ChooseOpenFiles(const std::string&, const std::string&) { return {}; }
std::vector<std::string> DialogService::BrowseOpenFiles(const std::string&) { return {}; }
std::string DialogService::ChooseSaveFile(const std::string&, const std::string&, const std::string&) {
    return {};
}
int DialogService::AskLineNumber(const std::string&) { return 0; }
// Leaves `options` untouched, so the caller keeps the settings it passed in.
void DialogService::EditEditorOptions(EditorOptions&) {}
bool DialogService::RunPrintDialog(PrinterSurface&) { return false; }
void DialogService::RunPrinterSetupDialog(PrinterSurface&) {}

// The console service is built on first use and shared by every caller that passes null; the
// returned reference stays valid for the program's life.
DialogService& DialogsOrConsole(DialogService* dialogs) {
    static ConsoleDialogs console;
    return dialogs ? *dialogs : console;
}

}  // namespace platform
