// The find and replace commands of the main window, the document pop-up menu and the F3 key,
// with the three dialogs they show. The main window's documents, in activation order, are
// what the search engine walks through.
#pragma once

#include <QPointer>
#include <string>
#include <vector>

#include "search/ReplaceEditingOnDocument.h"
#include "search/SearchHost.h"

class QWidget;

namespace platform {
class DialogService;
}

namespace torvic {

class FindDialog;
class ReplaceDialog;
class ReplaceConfirmDialog;
class DocumentWindow;
class NavigatorWindow;

// What the find and replace commands need from the main window.
class SearchCommandsHost {
public:
    virtual ~SearchCommandsHost() = default;
    // The document windows, most recently active first.
    virtual std::vector<DocumentWindow*> Documents() const = 0;
    virtual platform::DialogService& Dialogs() = 0;
    // Makes `child` the active document window, shown normal when it was minimised.
    virtual void ActivateDocumentWindow(DocumentWindow& child) = 0;
};

class SearchCommands : public SearchHost {
public:
    // The dialogs are created here, once, as children of the frame, and keep their control
    // states until the program ends. A find with "リストを作成" fills the navigator's search
    // list.
    SearchCommands(QWidget& frame, SearchCommandsHost& host, NavigatorWindow& navigator);

    // Places the dialogs at the frame's top + 50 and left + 200.
    void PlaceBeside(QWidget* frame);

    // Main window actions.
    void FindStartExecute();
    void FindToBottomExecute();
    void FindToTopExecute();
    void RePlaceStartExecute();
    // The document pop-up menu and F3, on the document they were given in.
    void Find1Click(DocumentWindow& child);
    void FindToTopClick(DocumentWindow& child);
    void FindToBottomClick(DocumentWindow& child);
    void RePlace1Click(DocumentWindow& child);
    void FindAgainKey(DocumentWindow& child);
    // Runs a command by the name of its pop-up item, or "F3".
    void Run(DocumentWindow& child, const std::string& name);

    // "開いている全ファイル" and "リストを作成" checked and enabled: the next find makes a
    // search list.
    void CheckListBoxes();

    // A closing document can no longer be where an all-files run began.
    void DocumentClosing(DocumentWindow& child);

    // SearchHost
    int DocumentCount() override;
    DocumentState& DocumentInActivationOrder(int k) override;
    void ActivateDocument(DocumentState& doc) override;
    void LetPendingEventsRun() override;
    void SetSearchLabel(DocumentState& doc, const std::string& text) override;
    int ShowReplaceConfirmation(DocumentState& doc) override;
    void OpenFindDialog(DocumentState& doc) override;
    void RestartCaretTimer(DocumentState& doc) override;
    void ClearSearchList(const std::string& searchText) override;
    void AddSearchListRow(const std::string& text, int line) override;
    void FinishSearchList() override;

    FindDialog* FindBox;
    ReplaceDialog* ReplaceBox;
    ReplaceConfirmDialog* ReplaceConfirmBox;
    // SearchStartDocument and SearchFileCounter.
    AllFilesRun FilesRun;

    // Each command's re-entry flag: while it runs, a second activation is ignored.
    struct Guards {
        bool FindStart = false;
        bool FindToBottom = false;
        bool FindToTop = false;
        bool RePlaceStart = false;
        bool Find1 = false;
        bool RePlace1 = false;
    } SearchRunGuard;

private:
    DocumentWindow* ActiveChild();
    DocumentWindow* ChildOf(const DocumentState& doc);
    void ShowFindDialog(DocumentWindow& child);
    void ShowReplaceDialog(DocumentWindow& child);

    SearchCommandsHost& host_;
    NavigatorWindow& navigator_;
    ReplaceEditingOnDocument editing_;
};

// The selected bytes when the selection lies within one line, else "".
std::string SelectedTextInLine(const DocumentState& doc);

}  // namespace torvic
