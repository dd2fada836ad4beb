// The find and replace commands of the main window, the document pop-up menu and the F3 key,
// with the three dialogs they show. The main window's documents, in activation order, are
// what the search engine walks through.
#pragma once

#include <QPointer>
#include <string>

#include "search/ReplaceEditingOnDocument.h"
#include "search/SearchHost.h"

class QWidget;

namespace torvic {

class TForm1;
class TForm2;
class TForm3;
class TMDIChild;
class TTorviCForm;

class SearchCommands : public SearchHost {
public:
    // The dialogs are created here, once, as children of the frame, and keep their control
    // states until the program ends.
    explicit SearchCommands(TTorviCForm& frame);

    // Places the dialogs at the frame's top + 50 and left + 200.
    void PlaceBeside(QWidget* frame);

    // Main window actions.
    void FindStartExecute();
    void FindToBottomExecute();
    void FindToTopExecute();
    void RePlaceStartExecute();
    // The document pop-up menu and F3, on the document they were given in.
    void Find1Click(TMDIChild& child);
    void FindToTopClick(TMDIChild& child);
    void FindToButtomClick(TMDIChild& child);
    void RePlace1Click(TMDIChild& child);
    void FindAgainKey(TMDIChild& child);
    // Runs a command by the name of its pop-up item, or "F3".
    void Run(TMDIChild& child, const std::string& name);

    // "開いている全ファイル" and "リストを作成" checked and enabled: the next find makes a
    // search list.
    void CheckListBoxes();

    // A closing document can no longer be where an all-files run began.
    void DocumentClosing(TMDIChild& child);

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

    TForm1* Form1;
    TForm2* Form2;
    TForm3* Form3;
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
    TMDIChild* ActiveChild();
    TMDIChild* ChildOf(const DocumentState& doc);
    void ShowFindDialog(TMDIChild& child);
    void ShowReplaceDialog(TMDIChild& child);

    TTorviCForm& frame_;
    ReplaceEditingOnDocument editing_;
};

// The selected bytes when the selection lies within one line, else "".
std::string SelectedTextInLine(const DocumentState& doc);

}  // namespace torvic
