// A dialog service that records what was shown and answers questions from a script.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/DialogService.h"

namespace testsupport {

// Calls with more arguments pack them into Text with "|" ("between": text|first|second; "saveas":
// folder|name). Caption holds the filter for "open" and "saveas", and a fixed title for most other
// kinds.
struct ShownDialog {
    // "error", "message", "question", "between", "save", "open", "browse", "saveas", "jump", "settings",
    // "print", "printsetup"
    std::string Kind;
    std::string Text;
    std::string Caption;
};

class ScriptedDialogs : public platform::DialogService {
public:
    // An error has no caption, so its record keeps an empty one.
    void ShowError(const std::string& text) override { Show({"error", text, ""}); }
    void ShowMessage(const std::string& text, const std::string& caption) override {
        Show({"message", text, caption});
    }
    // Questions go through Show, so WhileShown runs before the answer is taken from the queue. The
    // calls below push to Shown directly and skip WhileShown.
    bool AskOkCancel(const std::string& text, const std::string& caption) override {
        Show({"question", text, caption});
        // With no answer scripted, the question is answered false, as a Cancel would be.
        return Next(Answers, false);
    }
    bool AskBetween(const std::string& text, const std::string& caption, const std::string& first,
                    const std::string& second) override {
        Shown.push_back({"between", text + "|" + first + "|" + second, caption});
        return Next(Choices, false);
    }
    // An unscripted save choice is 0.
    int AskSaveChoice(const std::string& path) override {
        Shown.push_back({"save", path, "保存の確認"});
        return Next(SaveChoices, 0);
    }
    // The filter lands in Caption, and an unscripted open returns no files.
    std::vector<std::string> ChooseOpenFiles(const std::string& folder, const std::string& filter) override {
        Shown.push_back({"open", folder, filter});
        return Next(OpenChoices, std::vector<std::string>{});
    }
    std::vector<std::string> BrowseOpenFiles(const std::string& folder) override {
        Shown.push_back({"browse", folder, "ファイルを開く"});
        return Next(BrowseChoices, std::vector<std::string>{});
    }
    // An unscripted save-as returns an empty path.
    std::string ChooseSaveFile(const std::string& folder, const std::string& filter,
                               const std::string& name) override {
        Shown.push_back({"saveas", folder + "|" + name, filter});
        return Next(SaveAsChoices, std::string());
    }
    int AskLineNumber(const std::string& caption) override {
        Shown.push_back({"jump", caption, "ジャンプ"});
        return Next(LineNumbers, 0);
    }
    // Nothing is queued here. OnSettings edits the options in place, and without it the options
    // come back unchanged.
    void EditEditorOptions(platform::EditorOptions& options) override {
        Shown.push_back({"settings", "", "Torvi C 設定"});
        if (OnSettings) OnSettings(options);
    }
    // An unscripted print dialog answers false.
    bool RunPrintDialog(platform::PrinterSurface&) override {
        Shown.push_back({"print", "", "印刷"});
        return Next(PrintAnswers, false);
    }
    // The printer setup dialog is only recorded; it takes no answer.
    void RunPrinterSetupDialog(platform::PrinterSurface&) override {
        Shown.push_back({"printsetup", "", "印刷設定"});
    }

    // The kinds of everything shown, in order.
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const auto& d : Shown) kinds.push_back(d.Kind);
        return kinds;
    }

    // Every dialog shown, in the order it was shown, whatever its kind.
    std::vector<ShownDialog> Shown;
    std::deque<bool> Answers;
    std::deque<bool> Choices;  // answers to AskBetween: true for its first answer
    std::deque<int> SaveChoices;
    std::deque<std::vector<std::string>> OpenChoices;
    std::deque<std::vector<std::string>> BrowseChoices;
    std::deque<std::string> SaveAsChoices;
    std::deque<int> LineNumbers;
    std::deque<bool> PrintAnswers;
    std::function<void(platform::EditorOptions&)> OnSettings;
    // Runs while an error, a message or an OK/Cancel question is shown, before it is
    // answered: what another program does meanwhile.
    std::function<void(const ShownDialog&)> WhileShown;

private:
    // The dialog is recorded before WhileShown runs, so the callback already finds it at the end
    // of Shown.
    void Show(ShownDialog dialog) {
        Shown.push_back(dialog);
        if (WhileShown) WhileShown(dialog);
    }
    // Takes answers front first. Once a queue is empty, every later call gets the fallback, so a
    // test scripts only the answers it cares about.
    template <typename T>
    static T Next(std::deque<T>& answers, T fallback) {
        if (answers.empty()) return fallback;
        T answer = std::move(answers.front());
        answers.pop_front();
        return answer;
    }
};

}  // namespace testsupport
