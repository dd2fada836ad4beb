// The find and replace commands of the main window, the document pop-up menu and F3.
#include "windows/SearchCommands.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <algorithm>

#include "app/MainWindow.h"
#include "windows/DocumentWindow.h"
#include "platform/Encoding.h"
#include "search/FindEngine.h"
#include "search/ReplaceEngine.h"
#include "windows/FindDialog.h"
#include "windows/ReplaceDialog.h"
#include "windows/ReplaceConfirmDialog.h"

namespace torvic {

namespace {

constexpr int kDialogTopOffset = 50;
constexpr int kDialogLeftOffset = 200;

QString FromUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The document's Shift-JIS bytes go through UTF-8 on the way to a QString.
QString FromCp932(const std::string& s) { return FromUtf8(platform::Cp932ToUtf8(s)); }

// Sets a re-entry flag for the life of a command; false when the command is already running.
class GuardScope {
public:
    // A nested call finds the flag already set, leaves it set and reports false; only the outer
    // scope clears it on exit.
    explicit GuardScope(bool& flag) : flag_(flag), entered_(!flag) { flag_ = true; }
    ~GuardScope() {
        if (entered_) flag_ = false;
    }
    bool Entered() const { return entered_; }

private:
    bool& flag_;
    bool entered_;
};

}  // namespace

// Only a non-empty selection within one line gives text; columns are 1-based and either end may
// come first. Example: columns 6 and 3 on "abcdefg" give a = 3, b = 6 and "cde"; columns 5 and 20
// are clamped to 5 and 8, giving "efg".
std::string SelectedTextInLine(const DocumentState& doc) {
    if (doc.SelStartLine != doc.SelEndLine || doc.SelStartCol == doc.SelEndCol) return {};
    if (doc.SelStartLine < 0 || doc.SelStartLine > doc.LastLine) return {};
    const std::string& line = doc.Lines[static_cast<size_t>(doc.SelStartLine)];
    const auto length = static_cast<int>(line.size());
    const int a = std::clamp(std::min(doc.SelStartCol, doc.SelEndCol), 1, length + 1);
    const int b = std::clamp(std::max(doc.SelStartCol, doc.SelEndCol), a, length + 1);
    return line.substr(static_cast<size_t>(a - 1), static_cast<size_t>(b - a));
}

SearchCommands::SearchCommands(TTorviCForm& frame)
    : Form1(new TForm1(&frame)),
      Form2(new TForm2(&frame)),
      Form3(new TForm3(&frame)),
      frame_(frame) {
    const std::string dir = HistoryDirectory();
    Form1->ExeDir = dir;
    Form2->ExeDir = dir;
    // Confirming either dialog begins a new all-files run at the active document.
    auto begin = [this] {
        if (TMDIChild* c = ActiveChild()) FilesRun.Begin(c->Doc());
    };
    Form1->OnConfirm = begin;
    Form2->OnConfirm = begin;
}

void SearchCommands::PlaceBeside(QWidget* frame) {
    // Example: a frame at (100, 80) puts all three dialogs at (300, 130).
    const QPoint at = frame->pos() + QPoint(kDialogLeftOffset, kDialogTopOffset);
    for (QWidget* w : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2),
                       static_cast<QWidget*>(Form3)}) {
        w->move(at);
    }
}

TMDIChild* SearchCommands::ActiveChild() {
    const std::vector<TMDIChild*> docs = frame_.Documents();
    // The first document in the frame's list is taken as the active one; null when none is open.
    return docs.empty() ? nullptr : docs.front();
}

TMDIChild* SearchCommands::ChildOf(const DocumentState& doc) {
    for (TMDIChild* c : frame_.Documents()) {
        if (&c->Doc() == &doc) return c;
    }
    return nullptr;
}

void SearchCommands::ShowFindDialog(TMDIChild& child) {
    Form1->Dialogs = &frame_.Dialogs();
    Form1->Preset(SelectedTextInLine(child.Doc()));
    Form1->setWindowTitle(QStringLiteral("検索->") + child.ShownCaption());
    Form1->exec();
}

void SearchCommands::ShowReplaceDialog(TMDIChild& child) {
    Form2->Dialogs = &frame_.Dialogs();
    Form2->Preset(SelectedTextInLine(child.Doc()));
    Form2->setWindowTitle(QStringLiteral("置換->") + child.ShownCaption());
    Form2->exec();
}

void SearchCommands::FindStartExecute() {
    const GuardScope guard(SearchRunGuard.FindStart);
    if (!guard.Entered()) return;
    // exec runs a nested event loop in which this window can be closed; the QPointer is null then,
    // so SuppressKeyPress is only reset on a window that still exists.
    QPointer<TMDIChild> child = ActiveChild();
    if (!child) return;
    // The pop-up menu path disables CheckBox2; this command turns it back on before showing.
    Form1->CheckBox2->setEnabled(true);
    ShowFindDialog(*child);
    FindStartAfterDialog(*this, FilesRun, Form1->Request());
    if (child) child->Doc().SuppressKeyPress = false;
}

void SearchCommands::FindToBottomExecute() {
    const GuardScope guard(SearchRunGuard.FindToBottom);
    if (!guard.Entered() || !ActiveChild()) return;
    // CheckBox4 is cleared before the request is built, so it does not carry into this search.
    Form1->CheckBox4->setChecked(false);
    FindToBottom(*this, FilesRun, Form1->Request());
}

void SearchCommands::FindToTopExecute() {
    const GuardScope guard(SearchRunGuard.FindToTop);
    if (!guard.Entered() || !ActiveChild()) return;
    Form1->CheckBox4->setChecked(false);
    FindToTop(*this);
}

void SearchCommands::RePlaceStartExecute() {
    const GuardScope guard(SearchRunGuard.RePlaceStart);
    if (!guard.Entered()) return;
    QPointer<TMDIChild> child = ActiveChild();
    if (!child) return;
    Form2->CheckBox2->setEnabled(true);
    ShowReplaceDialog(*child);
    ReplaceStartAfterDialog(*this, FilesRun, Form2->Request());
    if (child) child->Doc().SuppressKeyPress = false;
}

// Reached from the pop-up menu and from OpenFindDialog; CheckBox2 and CheckBox4 are cleared and
// disabled, and the request is applied only when this window outlived the dialog.
void SearchCommands::Find1Click(TMDIChild& child) {
    const GuardScope guard(SearchRunGuard.Find1);
    if (!guard.Entered()) return;
    QPointer<TMDIChild> alive = &child;
    Form1->CheckBox2->setChecked(false);
    Form1->CheckBox2->setEnabled(false);
    Form1->CheckBox4->setChecked(false);
    Form1->CheckBox4->setEnabled(false);
    ShowFindDialog(child);
    if (alive) ApplyFindRequest(child.Doc(), Form1->Request(), false, *this);
}

void SearchCommands::FindToTopClick(TMDIChild& child) {
    Form1->CheckBox4->setChecked(false);
    // The direction is stored on the document before FindAgain runs.
    child.Doc().SearchBackward = true;
    FindAgain(child.Doc(), false, *this);
}

void SearchCommands::FindToButtomClick(TMDIChild& child) {
    Form1->CheckBox4->setChecked(false);
    child.Doc().SearchBackward = false;
    FindAgain(child.Doc(), false, *this);
}

void SearchCommands::RePlace1Click(TMDIChild& child) {
    const GuardScope guard(SearchRunGuard.RePlace1);
    if (!guard.Entered()) return;
    QPointer<TMDIChild> alive = &child;
    Form2->CheckBox2->setChecked(false);
    Form2->CheckBox2->setEnabled(false);
    ShowReplaceDialog(child);
    if (alive) ApplyReplaceRequest(child.Doc(), Form2->Request(), false, *this);
}

void SearchCommands::FindAgainKey(TMDIChild& child) {
    Form1->CheckBox4->setChecked(false);
    FindAgain(child.Doc(), false, *this);
}

// A name that matches no command is ignored.
void SearchCommands::Run(TMDIChild& child, const std::string& name) {
    if (name == "Find1") {
        Find1Click(child);
    } else if (name == "FindToTop") {
        FindToTopClick(child);
    } else if (name == "FindToButtom") {
        FindToButtomClick(child);
    } else if (name == "RePlace1") {
        RePlace1Click(child);
    } else if (name == "F3") {
        FindAgainKey(child);
    }
}

// Turns back on, and checks, both boxes that the pop-up menu path disables.
void SearchCommands::CheckListBoxes() {
    Form1->CheckBox2->setEnabled(true);
    Form1->CheckBox2->setChecked(true);
    Form1->CheckBox4->setEnabled(true);
    Form1->CheckBox4->setChecked(true);
}

// Called as a document closes, so FilesRun no longer holds it.
void SearchCommands::DocumentClosing(TMDIChild& child) { FilesRun.Forget(child.Doc()); }

int SearchCommands::DocumentCount() { return static_cast<int>(frame_.Documents().size()); }

// k must lie in 0..DocumentCount()-1; it is not checked here.
DocumentState& SearchCommands::DocumentInActivationOrder(int k) {
    return frame_.Documents()[static_cast<size_t>(k)]->Doc();
}

void SearchCommands::ActivateDocument(DocumentState& doc) {
    TMDIChild* child = ChildOf(doc);
    if (!child) return;
    // A minimized window is restored before it is activated; a document with no window is ignored.
    if (child->isMinimized()) child->showNormal();
    frame_.MdiArea->setActiveSubWindow(child);
}

// Other commands can run inside this call; the re-entry guards keep each one from starting twice.
void SearchCommands::LetPendingEventsRun() { QCoreApplication::processEvents(); }

void SearchCommands::SetSearchLabel(DocumentState& doc, const std::string& text) {
    if (TMDIChild* child = ChildOf(doc)) child->Label2->setText(FromUtf8(text));
}

int SearchCommands::ShowReplaceConfirmation(DocumentState& doc) {
    TMDIChild* child = ChildOf(doc);
    // A document with no window answers -1, the same as 終了.
    if (!child) return -1;
    Form3->setWindowTitle(QStringLiteral("置換->") + child->ShownCaption());
    Form3->Label1->setText(FromCp932(doc.SearchText));
    Form3->Label2->setText(FromCp932(doc.ReplaceText));
    // Target is set only for the exec, so a button press outside a showing closes the dialog at
    // once.
    Form3->Target = &doc;
    Form3->Editing = &editing_;
    Form3->exec();
    Form3->Target = nullptr;
    return Form3->ConfirmResult;
}

void SearchCommands::OpenFindDialog(DocumentState& doc) {
    if (TMDIChild* child = ChildOf(doc)) Find1Click(*child);
}

void SearchCommands::RestartCaretTimer(DocumentState& doc) {
    // start() on a running timer restarts its interval.
    if (TMDIChild* child = ChildOf(doc)) child->Timer1.start();
}


// The search list lives in the frame's FunTree; these three calls clear it, add rows to it and
// finally show the count.
void SearchCommands::ClearSearchList(const std::string& searchText) {
    frame_.FunTree->ClearSearchList(searchText);
}

void SearchCommands::AddSearchListRow(const std::string& text, int line) {
    frame_.FunTree->AddSearchListRow(text, line);
}

void SearchCommands::FinishSearchList() { frame_.FunTree->ShowSearchListCount(); }

}  // namespace torvic
