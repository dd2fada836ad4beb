// The compile command (コンパイル): the compile dialog that saves and runs the steps, the error
// list it fills and docks under the documents, and their parts of the state file.
#pragma once

#include <QString>
#include <memory>

class QMainWindow;

namespace platform {
class DialogService;
class ProcessRunner;
}  // namespace platform

namespace torvic {

class CompileDialog;
class ErrorListWindow;
class OpenDocuments;

// What the compile command needs from the main window.
class CompileHost {
public:
    virtual ~CompileHost() = default;
    virtual platform::DialogService& Dialogs() = 0;
    // The open-file command (FileOpen1), which the error list offers.
    virtual void OpenFileCommand() = 0;
    // A file the error list names that is not open: opened with the caret on line `line`
    // (0-based) at gcc's column `column` (0 for the line's start).
    virtual void OpenFileAt(const std::string& path, int line, int column) = 0;
    // すべて保存: every open document saved before the steps run; false when one was not.
    virtual bool SaveAllDocuments() = 0;
    // The editor's font size now, in points, for the error list's rows.
    virtual int EditorFontPoints() const = 0;
    // The dialog or the error list came or moved (the end-to-end tests' state file).
    virtual void CompileWindowsChanged() = 0;
};

class CompileRun {
public:
    // The dialog and the error list are made here, once, as children of the frame; the error
    // list jumps to the lines it names in `documents`.
    CompileRun(QMainWindow& frame, OpenDocuments& documents, CompileHost& host);
    ~CompileRun();

    // コンパイル: the compile dialog, then error.err in the error list under the documents.
    void CompileExecute();
    // F4 / Shift+F4 on the error list: false when it is not shown.
    bool GoToNextMessage(int step);
    void SetFontPoints(int points);
    // For the end-to-end tests: the error list's and the compile dialog's state files beside
    // `statePath`, removed while they are not shown.
    void WriteStateFiles(const QString& statePath) const;

    ErrorListWindow* ErrorListPanel = nullptr;  // the error list, for the bottom dock area
    CompileDialog* CompileBox = nullptr;        // the compile dialog

private:
    void WriteErrorListState(const QString& statePath) const;
    void WriteCompileDialogState(const QString& statePath) const;

    QMainWindow& frame_;
    CompileHost& host_;
    std::unique_ptr<platform::ProcessRunner> processes_;
};

}  // namespace torvic
