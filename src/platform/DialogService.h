// Messages and questions to the user. All texts are UTF-8; callers convert Shift-JIS parts
// (document text, search strings) with the encoding functions first.
#pragma once

#include <string>
#include <vector>

namespace platform {

class PrinterSurface;

// The editor options the settings dialog shows and changes.
struct EditorOptions {
    bool OpenDialog = false;  // the open command uses the platform's file-open dialog
    bool KanjiCheck = true;
    bool NumberHighlight = true;
    int NewlineMode = 0;  // 0 CR LF, 1 CR, 2 LF
};

class DialogService {
public:
    virtual ~DialogService() = default;
    // Error icon and an OK button ("保存できません", "行数がいっぱいです").
    virtual void ShowError(const std::string& text) = 0;
    // A text with a caption and an OK button ("ファイルを開けません" / "ファイルオープン").
    virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
    // OK and Cancel; true for OK.
    virtual bool AskOkCancel(const std::string& text, const std::string& caption) = 0;

    // The windows' own dialogs. Without a desktop nobody can answer them: every one of these
    // answers "cancelled" unless a desktop implementation overrides it.

    // A question with two answers on buttons labelled `first` and `second`; true for the
    // first. Closing the box, and every run without a desktop, gives the second, so it must
    // be the answer that changes nothing.
    virtual bool AskBetween(const std::string& text, const std::string& caption, const std::string& first,
                            const std::string& second);
    // The save confirmation "保存の確認" for the file at `path`: 1 save, 2 discard, 0 cancel.
    virtual int AskSaveChoice(const std::string& path);
    // Files chosen in the open dialog, in order; empty when cancelled. `filter` is a list of
    // "description|patterns" pairs separated by "|".
    virtual std::vector<std::string> ChooseOpenFiles(const std::string& folder, const std::string& filter);
    // Files chosen in the editor's own browser "ファイルを開く", which starts in `folder`: in
    // list order; empty when cancelled.
    virtual std::vector<std::string> BrowseOpenFiles(const std::string& folder);
    // The name chosen in the save dialog; empty when cancelled.
    virtual std::string ChooseSaveFile(const std::string& folder, const std::string& filter,
                                       const std::string& name);
    // The line jump dialog "ジャンプ" for the document captioned `caption`: the line number
    // entered, 0 when cancelled.
    virtual int AskLineNumber(const std::string& caption);
    // The editor settings dialog: shows `options` and leaves what the user set in them.
    virtual void EditEditorOptions(EditorOptions& options);
    // The print dialog for `printer`: true when confirmed, the printer (or an output file)
    // then chosen on it. Copies and page range are left as the dialog has them.
    virtual bool RunPrintDialog(PrinterSurface& printer);
    // The page setup dialog: paper and printer for the next jobs.
    virtual void RunPrinterSetupDialog(PrinterSurface& printer);
};

// Writes messages to the standard error stream and answers every question with Cancel:
// batch use, where nobody is there to answer.
class ConsoleDialogs : public DialogService {
public:
    void ShowError(const std::string& text) override;
    void ShowMessage(const std::string& text, const std::string& caption) override;
    bool AskOkCancel(const std::string& text, const std::string& caption) override;
};

// The given service, or a console one when there is none (batch use, tests without a frame).
DialogService& DialogsOrConsole(DialogService* dialogs);

}  // namespace platform
