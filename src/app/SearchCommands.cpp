// The find and replace commands of the main window, the document pop-up menu and F3.
#include "app/SearchCommands.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <algorithm>

#include "windows/DocumentWindow.h"
#include "windows/NavigatorWindow.h"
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

// The size is passed explicitly, so bytes after an embedded NUL are kept and no terminator is
// needed.
QString FromUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QString FromCp932(const std::string& s) { return FromUtf8(platform::Cp932ToUtf8(s)); }

// Sets a re-entry flag for the life of a command; false when the command is already running.
class GuardScope {
public:
    // entered_ records whether the flag was clear on entry; only the scope that set it clears it,
    // so a refused nested call leaves the running command's flag set.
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

std::string SelectedTextInLine(const DocumentState& doc) {
    // Columns are 1-based; a selection spanning lines, or an empty one, yields "".
    if (doc.Selection.Start.Line != doc.Selection.End.Line || doc.Selection.Start.Col == doc.Selection.End.Col) return {};
    if (doc.Selection.Start.Line < 0 || doc.Selection.Start.Line > doc.LastLine) return {};
    const std::string& line = doc.Lines[static_cast<size_t>(doc.Selection.Start.Line)];
    const auto length = static_cast<int>(line.size());
    // Both ends are clamped into 1..length+1 and min/max accept a backward selection: for "abcdef"
    // with Start.Col 9 and End.Col 3, a = 3 and b = 7, giving substr(2, 4) = "cdef".
    const int a = std::clamp(std::min(doc.Selection.Start.Col, doc.Selection.End.Col), 1, length + 1);
    const int b = std::clamp(std::max(doc.Selection.Start.Col, doc.Selection.End.Col), a, length + 1);
    return line.substr(static_cast<size_t>(a - 1), static_cast<size_t>(b - a));
}

SearchCommands::SearchCommands(QWidget& frame, SearchCommandsHost& host, NavigatorWindow& navigator)
    : FindBox(new FindDialog(&frame)),
      ReplaceBox(new ReplaceDialog(&frame)),
      ReplaceConfirmBox(new ReplaceConfirmDialog(&frame)),
      host_(host),
      navigator_(navigator) {
    const std::string dir = HistoryDirectory();
    FindBox->HistoryDir = dir;
    ReplaceBox->HistoryDir = dir;
    // Confirming either dialog begins a new all-files run at the active document.
    auto begin = [this] {
        if (DocumentWindow* c = ActiveChild()) FilesRun.Begin(c->Doc());
    };
    FindBox->OnConfirm = begin;
    ReplaceBox->OnConfirm = begin;
}

void SearchCommands::PlaceBeside(QWidget* frame) {
    const QPoint at = frame->pos() + QPoint(kDialogLeftOffset, kDialogTopOffset);
    for (QWidget* w : {static_cast<QWidget*>(FindBox), static_cast<QWidget*>(ReplaceBox),
                       static_cast<QWidget*>(ReplaceConfirmBox)}) {
        w->move(at);
    }
}

DocumentWindow* SearchCommands::ActiveChild() {
    // Documents() lists the most recently active window first, so its front is the active
    // document; null when none is open.
    const std::vector<DocumentWindow*> docs = host_.Documents();
    return docs.empty() ? nullptr : docs.front();
}

DocumentWindow* SearchCommands::ChildOf(const DocumentState& doc) {
    for (DocumentWindow* c : host_.Documents()) {
        if (&c->Doc() == &doc) return c;
    }
    return nullptr;
}

void SearchCommands::ShowFindDialog(DocumentWindow& child) {
    FindBox->Dialogs = &host_.Dialogs();
    FindBox->Preset(SelectedTextInLine(child.Doc()));
    FindBox->setWindowTitle(QStringLiteral("検索->") + child.ShownCaption());
    FindBox->exec();
}

void SearchCommands::ShowReplaceDialog(DocumentWindow& child) {
    ReplaceBox->Dialogs = &host_.Dialogs();
    ReplaceBox->Preset(SelectedTextInLine(child.Doc()));
    ReplaceBox->setWindowTitle(QStringLiteral("置換->") + child.ShownCaption());
    ReplaceBox->exec();
}

void SearchCommands::FindStartExecute() {
    const GuardScope guard(SearchRunGuard.FindStart);
    if (!guard.Entered()) return;
    // The dialog's exec runs the event loop, during which the window may close; the QPointer
    // becomes null then, so the key-press flag is reset only on a live window.
    QPointer<DocumentWindow> child = ActiveChild();
    if (!child) return;
    FindBox->AllFilesBox->setEnabled(true);
    ShowFindDialog(*child);
    FindStartAfterDialog(*this, FilesRun, FindBox->Request());
    if (child) child->Gestures().SuppressKeyPress = false;
}

void SearchCommands::FindToBottomExecute() {
    const GuardScope guard(SearchRunGuard.FindToBottom);
    if (!guard.Entered() || !ActiveChild()) return;
    // The box keeps its state between dialogs, so clearing it here makes a repeated find leave the
    // search list alone and the next dialog opens unchecked.
    FindBox->MakeListBox->setChecked(false);
    FindToBottom(*this, FilesRun, FindBox->Request());
}

void SearchCommands::FindToTopExecute() {
    const GuardScope guard(SearchRunGuard.FindToTop);
    if (!guard.Entered() || !ActiveChild()) return;
    FindBox->MakeListBox->setChecked(false);
    FindToTop(*this);
}

void SearchCommands::RePlaceStartExecute() {
    const GuardScope guard(SearchRunGuard.RePlaceStart);
    if (!guard.Entered()) return;
    QPointer<DocumentWindow> child = ActiveChild();
    if (!child) return;
    ReplaceBox->AllFilesBox->setEnabled(true);
    ShowReplaceDialog(*child);
    ReplaceStartAfterDialog(*this, FilesRun, ReplaceBox->Request());
    if (child) child->Gestures().SuppressKeyPress = false;
}

void SearchCommands::Find1Click(DocumentWindow& child) {
    const GuardScope guard(SearchRunGuard.Find1);
    if (!guard.Entered()) return;
    QPointer<DocumentWindow> alive = &child;
    // A pop-up find stays in the given document: both list boxes are disabled here, and only
    // FindStartExecute (all-files box) or CheckListBoxes (both) enable them again.
    FindBox->AllFilesBox->setChecked(false);
    FindBox->AllFilesBox->setEnabled(false);
    FindBox->MakeListBox->setChecked(false);
    FindBox->MakeListBox->setEnabled(false);
    ShowFindDialog(child);
    // `child` may have been destroyed while the dialog ran; the request is applied only if the
    // window is still there.
    if (alive) ApplyFindRequest(child.Doc(), FindBox->Request(), false, *this);
}

void SearchCommands::FindToTopClick(DocumentWindow& child) {
    FindBox->MakeListBox->setChecked(false);
    // The direction is stored on the document, so a later F3 through FindAgainKey repeats the
    // search the same way.
    child.Doc().SearchBackward = true;
    FindAgain(child.Doc(), false, *this);
}

void SearchCommands::FindToBottomClick(DocumentWindow& child) {
    FindBox->MakeListBox->setChecked(false);
    child.Doc().SearchBackward = false;
    FindAgain(child.Doc(), false, *this);
}

void SearchCommands::RePlace1Click(DocumentWindow& child) {
    const GuardScope guard(SearchRunGuard.RePlace1);
    if (!guard.Entered()) return;
    QPointer<DocumentWindow> alive = &child;
    ReplaceBox->AllFilesBox->setChecked(false);
    ReplaceBox->AllFilesBox->setEnabled(false);
    ShowReplaceDialog(child);
    if (alive) ApplyReplaceRequest(child.Doc(), ReplaceBox->Request(), false, *this);
}

void SearchCommands::FindAgainKey(DocumentWindow& child) {
    FindBox->MakeListBox->setChecked(false);
    FindAgain(child.Doc(), false, *this);
}

// Any other name is ignored.
void SearchCommands::Run(DocumentWindow& child, const std::string& name) {
    if (name == "Find1") {
        Find1Click(child);
    } else if (name == "FindToTop") {
        FindToTopClick(child);
    } else if (name == "FindToBottom") {
        FindToBottomClick(child);
    } else if (name == "RePlace1") {
        RePlace1Click(child);
    } else if (name == "F3") {
        FindAgainKey(child);
    }
}

void SearchCommands::CheckListBoxes() {
    FindBox->AllFilesBox->setEnabled(true);
    FindBox->AllFilesBox->setChecked(true);
    FindBox->MakeListBox->setEnabled(true);
    FindBox->MakeListBox->setChecked(true);
}

void SearchCommands::DocumentClosing(DocumentWindow& child) { FilesRun.Forget(child.Doc()); }

int SearchCommands::DocumentCount() { return static_cast<int>(host_.Documents().size()); }

// `k` is not checked: the caller must keep 0 <= k < DocumentCount(), and each call asks the host
// for a new list.
DocumentState& SearchCommands::DocumentInActivationOrder(int k) {
    return host_.Documents()[static_cast<size_t>(k)]->Doc();
}

void SearchCommands::ActivateDocument(DocumentState& doc) {
    // ChildOf matches by the document's address; when its window has closed, nothing is activated.
    DocumentWindow* child = ChildOf(doc);
    if (child) host_.ActivateDocumentWindow(*child);
}

// Lets paints and input run during a long run; windows can open or close before it returns, hence
// the ChildOf lookups in the other callbacks.
void SearchCommands::LetPendingEventsRun() { QCoreApplication::processEvents(); }

void SearchCommands::SetSearchLabel(DocumentState& doc, const std::string& text) {
    if (DocumentWindow* child = ChildOf(doc)) child->SearchTextLabel->setText(FromUtf8(text));
}

int SearchCommands::ShowReplaceConfirmation(DocumentState& doc) {
    DocumentWindow* child = ChildOf(doc);
    // -1 when the document has no window left, without showing the dialog.
    if (!child) return -1;
    ReplaceConfirmBox->setWindowTitle(QStringLiteral("置換->") + child->ShownCaption());
    // The search and replace texts are held as CP932 bytes and converted to UTF-8 only for the
    // labels.
    ReplaceConfirmBox->SearchTextLabel->setText(FromCp932(doc.SearchText));
    ReplaceConfirmBox->ReplacementLabel->setText(FromCp932(doc.ReplaceText));
    ReplaceConfirmBox->Target = &doc;
    ReplaceConfirmBox->Editing = &editing_;
    QPointer<DocumentWindow> alive = child;
    // Gives the caret's row in global coordinates so the dialog can move off it, e.g. Row 3 with
    // LineHeight 16 spans pane y 48 to 64; an empty rectangle once the window is gone.
    ReplaceConfirmBox->CaretRowOnScreen = [alive] {
        if (!alive) return QRect();
        QWidget* pane = alive->TextPane;
        // A paint still pending scrolls the caret's line into the pane first.
        pane->repaint();
        const DocumentState& d = alive->Doc();
        return QRect(pane->mapToGlobal(QPoint(0, d.Caret.Row * d.LineHeight)),
                     QSize(pane->width(), d.LineHeight));
    };
    ReplaceConfirmBox->KeepClearOfCaretRow();
    ReplaceConfirmBox->exec();
    // Cleared after exec so the dialog keeps no callback or document pointer beyond this
    // confirmation.
    ReplaceConfirmBox->CaretRowOnScreen = nullptr;
    ReplaceConfirmBox->Target = nullptr;
    return ReplaceConfirmBox->ConfirmResult;
}

void SearchCommands::OpenFindDialog(DocumentState& doc) {
    if (DocumentWindow* child = ChildOf(doc)) Find1Click(*child);
}

void SearchCommands::RestartCaretTimer(DocumentState& doc) {
    if (DocumentWindow* child = ChildOf(doc)) child->CaretTimer.start();
}

void SearchCommands::ClearSearchList(const std::string& searchText) {
    // The search list itself lives in the navigator; these three calls only forward the run's
    // clear, rows and final count to it.
    navigator_.ClearSearchList(searchText);
}

void SearchCommands::AddSearchListRow(const std::string& text, int line) {
    navigator_.AddSearchListRow(text, line);
}

void SearchCommands::FinishSearchList() { navigator_.ShowSearchListCount(); }

}  // namespace torvic
