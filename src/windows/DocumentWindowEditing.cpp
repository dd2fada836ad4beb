// The document window's keyboard, mouse, input-method and clipboard routing: Qt events
// become the key codes, pixel positions and CP932 bytes the editing code works with.
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include "analysis/CScanner.h"
#include "document/Undo.h"
#include "platform/QtClipboard.h"
#include "view/DocumentPrinter.h"
#include "view/EditCommands.h"
#include "view/TextPaneKeys.h"
#include "view/TextPaneMouse.h"
#include "view/TextPanePainter.h"
#include "windows/DocumentWindow.h"

namespace torvic {

namespace {

// Turns a Qt key code into the editing code's own key codes. Several Qt keys fold into one: Tab
// and Backtab, Return and Enter, Alt and Meta. Letters and digits become their ASCII character, F1
// to F24 become a run from kKeyF1, and any other key gives kKeyNone. The character a key types
// does not come from here; it reaches the document through the event's text.
int CoreKeyOf(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Backspace: return kKeyBackspace;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return kKeyTab;
        case Qt::Key_Return:
        case Qt::Key_Enter: return kKeyEnter;
        case Qt::Key_Escape: return kKeyEscape;
        case Qt::Key_Space: return kKeySpace;
        case Qt::Key_Shift: return kKeyShift;
        case Qt::Key_Control: return kKeyControl;
        case Qt::Key_Alt:
        case Qt::Key_Meta: return kKeyAlt;
        case Qt::Key_PageUp: return kKeyPageUp;
        case Qt::Key_PageDown: return kKeyPageDown;
        case Qt::Key_End: return kKeyEnd;
        case Qt::Key_Home: return kKeyHome;
        case Qt::Key_Left: return kKeyLeft;
        case Qt::Key_Up: return kKeyUp;
        case Qt::Key_Right: return kKeyRight;
        case Qt::Key_Down: return kKeyDown;
        case Qt::Key_Insert: return kKeyInsert;
        case Qt::Key_Delete: return kKeyDelete;
        default: break;
    }
    // Qt's letter codes run in order from Key_A, so the offset picks the letter: Key_A + 2 becomes
    // 'C', whether or not Shift is held.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
    // Key_F3 becomes kKeyF1 + 2; F25 and above fall through to kKeyNone.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return kKeyF1 + (qtKey - Qt::Key_F1);
    return kKeyNone;
}

// Folds Qt's modifiers into the editing code's bit set. Alt and Meta both set kAltHeld; Shift with
// Ctrl held gives kShiftHeld | kCtrlHeld.
unsigned ShiftOf(Qt::KeyboardModifiers m) {
    unsigned s = kNoModifier;
    if (m & Qt::ShiftModifier) s |= kShiftHeld;
    if (m & Qt::ControlModifier) s |= kCtrlHeld;
    if (m & (Qt::AltModifier | Qt::MetaModifier)) s |= kAltHeld;
    return s;
}

// The length comes from the byte array rather than a terminating zero, so every UTF-8 byte of the
// QString is kept.
std::string Utf8Of(const QString& s) {
    const QByteArray bytes = s.toUtf8();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace

void DocumentWindow::ShowEdit() {
    // Moves that extend a selection repaint rows without the caret row, which is what
    // writes the status line; it must follow the caret all the same.
    SetCaretLabel(CaretLabelText(doc_));
    // update() only queues a paint, so several edits within one event turn cost each pane a single
    // paint.
    TextPane->update();
    LineNumberPane->update();
}

// Stops the caret blink while a key is down; EditKeyUp starts it again. HandleKeyDown returns
// flags for actions that reach beyond the document (the function pane, the F3 search, a fresh
// analysis), and the window carries them out. Typing the key's text is a separate step.
void DocumentWindow::EditKeyDown(QKeyEvent* event) {
    CaretTimer.stop();
    const KeyDownResult r = HandleKeyDown(doc_, CoreKeyOf(event->key()), ShiftOf(event->modifiers()));
    if (r.ToggleFunctionPane) ToggleFunctionPane();
    if (r.FindAgain) host_.SearchCommand(*this, "F3");
    // Everything is recomputed before both panes repaint, so the text colours and the function
    // list come from the same analysis.
    if (r.AnalyseSource) {
        RecomputeAll(doc_);
        RepaintText();
        RepaintFunctionList();
    }
    const QString text = event->text();
    // Text goes in only when KeyTypesText accepts the held modifiers. When TypeText refuses the
    // text, a beep is the only sign.
    if (!text.isEmpty() && KeyTypesText(ShiftOf(event->modifiers())) && !TypeText(doc_, Utf8Of(text))) {
        QApplication::beep();
    }
    ShowEdit();
}

void DocumentWindow::EditKeyUp(QKeyEvent* event) {
    // Auto-repeat releases are skipped, so a held key ends its gesture only on the real release.
    if (event->isAutoRepeat()) return;
    const CompletionRequest request = HandleKeyUp(doc_, CoreKeyOf(event->key()));
    CaretTimer.start();
    if (request.Open) {
        // The edit is shown before the host's pop-up runs, so the pane under it is current. The
        // chosen text, empty when cancelled, then goes to ApplyCompletion, and focus returns to
        // the text pane the pop-up had taken.
        ShowEdit();
        const std::string chosen = host_.ShowCompletion(*this, request);
        ApplyCompletion(doc_, request, chosen);
        TextPane->setFocus();
    }
    ShowEdit();
}

void DocumentWindow::CompletionBackspace() {
    // A Backspace forwarded by the pop-up takes the same key path as the text pane, with no
    // modifiers held.
    HandleKeyDown(doc_, kKeyBackspace, kNoModifier);
    ShowEdit();
}

bool DocumentWindow::CompletionType(const std::string& utf8) {
    // The result tells the pop-up whether TypeText took the text.
    const bool typed = TypeText(doc_, utf8);
    ShowEdit();
    return typed;
}

void DocumentWindow::EditInputMethod(QInputMethodEvent* event) {
    // Only the committed string is inserted; preedit text is not passed on. The event is accepted
    // whether or not the insertion succeeds.
    if (!event->commitString().isEmpty() && !CommitInputText(doc_, Utf8Of(event->commitString()))) {
        QApplication::beep();
    }
    event->accept();
    ShowEdit();
}

QVariant DocumentWindow::InputMethodAnswer(Qt::InputMethodQuery query) const {
    // The caret rectangle is a 2-pixel bar, one line tall, measured from the left scroll column.
    // With ScreenCol 12, LeftCol 4, CharWidth 8, Row 3 and LineHeight 16 it is x 64, y 48, height
    // 16. Queries other than these two get an empty QVariant.
    if (query == Qt::ImCursorRectangle) {
        return QRect((doc_.Caret.ScreenCol - doc_.LeftCol) * doc_.CharWidth, doc_.Caret.Row * doc_.LineHeight,
                     2, doc_.LineHeight);
    }
    if (query == Qt::ImEnabled) return true;
    return {};
}

void DocumentWindow::EditMousePress(QMouseEvent* event) {
    TextPane->setFocus();
    const QPoint at = event->position().toPoint();
    // A left press stops the blink and places the caret. A right press places the caret too and
    // may ask for the menu; its flags enable items found by object name, and Paste1 is always
    // enabled.
    if (event->button() == Qt::LeftButton) {
        CaretTimer.stop();
        PlaceCaretAtPoint(doc_, MouseButton::Left, at.x(), at.y());
    } else if (event->button() == Qt::RightButton) {
        const TextPanePopup p = PlaceCaretAtPoint(doc_, MouseButton::Right, at.x(), at.y());
        ShowEdit();
        if (p.Show) {
            auto enable = [this](const char* name, bool on) {
                if (QAction* a = TextPaneMenu->findChild<QAction*>(QString::fromLatin1(name))) a->setEnabled(on);
            };
            enable("Cut1", p.Cut1);
            enable("Copy1", p.Copy1);
            enable("Paste1", true);
            enable("TABInsert", p.TABInsert);
            enable("TABDelete", p.TABDelete);
            enable("SelAreaPrint", p.SelAreaPrint);
            TextPaneMenu->popup(event->globalPosition().toPoint());
        }
        // ShowEdit already ran before the menu opened, so the common tail is skipped.
        return;
    }
    ShowEdit();
}

void DocumentWindow::EditMouseMove(QMouseEvent* event) {
    // Selects by dragging only while the left button is held. DragSelectTo says whether the
    // drag-scroll timer should start, stop or be left alone.
    if (!(event->buttons() & Qt::LeftButton)) return;
    const QPoint at = event->position().toPoint();
    switch (DragSelectTo(doc_, at.x(), at.y())) {
        case DragTimer::Run: DragScrollTimer.start(); break;
        case DragTimer::Stop: DragScrollTimer.stop(); break;
        case DragTimer::Unchanged: break;
    }
    ShowEdit();
}

void DocumentWindow::EditDoubleClick() {
    // The word selection is drawn on the caret row, and the caret display updated, before the
    // panes are shown.
    SelectWordAtDoubleClick(doc_);
    PaintCaretRow(doc_);
    UpdateCaretDisplay();
    ShowEdit();
}

void DocumentWindow::RunEdit(void (*command)(DocumentState&, platform::Clipboard&)) {
    // Every clipboard command works on the desktop clipboard and is then shown.
    command(doc_, platform::DesktopClipboard());
    ShowEdit();
}

void DocumentWindow::Cut1Click() { RunEdit(&CutSelection); }
void DocumentWindow::Copy1Click() { RunEdit(&CopySelection); }
void DocumentWindow::Paste1Click() { RunEdit(&PasteClipboard); }
void DocumentWindow::FunctionEditCutClick() { RunEdit(&FunctionEditCut); }
void DocumentWindow::FunctionEditCopyClick() { RunEdit(&FunctionEditCopy); }
void DocumentWindow::FunctionEditPasteTClick() { RunEdit(&FunctionEditPasteT); }
void DocumentWindow::FunctionEditPasteBClick() { RunEdit(&FunctionEditPasteB); }

void DocumentWindow::SelAreaPrintClick() {
    PrintSelectionWithDialog(doc_, host_.Printer(), Caption());
    // The whole text repaints because printing collapses the line selection.
    RepaintText();
}

void DocumentWindow::FunctionEditPrintClick() { SelAreaPrintClick(); }

void DocumentWindow::TABInsertClick() {
    // Indenting can change many rows, so all rows are redrawn.
    IndentLines(doc_);
    RepaintAll(doc_);
    ShowEdit();
}

void DocumentWindow::TABDeleteClick() {
    UnindentLines(doc_);
    RepaintAll(doc_);
    ShowEdit();
}

void DocumentWindow::UndoExecute() {
    // Undo can change any row, so all rows are redrawn first, then the caret row with its
    // selection over them.
    Undo(doc_);
    RepaintAll(doc_);
    PaintCaretRow(doc_);
    ShowEdit();
}

void DocumentWindow::RedoExecute() {
    Redo(doc_);
    RepaintAll(doc_);
    PaintCaretRow(doc_);
    ShowEdit();
}

void DocumentWindow::ConnectEditingItems() {
    // Items are found by object name; a name missing from its menu is skipped without error. Each
    // item found is enabled here, and the right-click handler later enables the text menu's items
    // per click.
    auto wire = [this](QMenu* menu, const char* name, void (DocumentWindow::*handler)()) {
        if (QAction* a = menu->findChild<QAction*>(QString::fromLatin1(name))) {
            a->setEnabled(true);
            connect(a, &QAction::triggered, this, handler);
        }
    };
    wire(TextPaneMenu, "Cut1", &DocumentWindow::Cut1Click);
    wire(TextPaneMenu, "Copy1", &DocumentWindow::Copy1Click);
    wire(TextPaneMenu, "Paste1", &DocumentWindow::Paste1Click);
    wire(TextPaneMenu, "TABInsert", &DocumentWindow::TABInsertClick);
    wire(TextPaneMenu, "TABDelete", &DocumentWindow::TABDeleteClick);
    wire(TextPaneMenu, "SelAreaPrint", &DocumentWindow::SelAreaPrintClick);
    wire(FunctionListMenu, "FunctionEditCut", &DocumentWindow::FunctionEditCutClick);
    wire(FunctionListMenu, "FunctionEditCopy", &DocumentWindow::FunctionEditCopyClick);
    wire(FunctionListMenu, "FunctionEditPasteT", &DocumentWindow::FunctionEditPasteTClick);
    wire(FunctionListMenu, "FunctionEditPasteB", &DocumentWindow::FunctionEditPasteBClick);
    wire(FunctionListMenu, "FunctionEditPrint", &DocumentWindow::FunctionEditPrintClick);
}

}  // namespace torvic
