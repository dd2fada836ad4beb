// The document window's keyboard, mouse, input-method and clipboard routing: Qt events
// become the key codes, pixel positions and CP932 bytes the editing code works with.
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include "analysis/CScanner.h"
#include "windows/DocumentWindow.h"
#include "document/Undo.h"
#include "platform/QtClipboard.h"
#include "view/EditCommands.h"
#include "view/TextPaneMouse.h"
#include "view/TextPanePainter.h"
#include "view/TextPaneKeys.h"
#include "view/DocumentPrinter.h"

namespace torvic {

namespace {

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
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return kKeyF1 + (qtKey - Qt::Key_F1);
    return kKeyNone;
}

unsigned ShiftOf(Qt::KeyboardModifiers m) {
    unsigned s = kNoModifier;
    if (m & Qt::ShiftModifier) s |= kShiftHeld;
    if (m & Qt::ControlModifier) s |= kCtrlHeld;
    if (m & (Qt::AltModifier | Qt::MetaModifier)) s |= kAltHeld;
    return s;
}

// Only text typed without Alt, Ctrl or Super held is typed into the document: those keys
// carry their letter's text on X11, yet their combinations only keep the caret in view.
// AltGr comes as the group switch, not as Alt, so its characters still type.
bool TypesText(Qt::KeyboardModifiers m) {
    return !(m & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier));
}

std::string Utf8Of(const QString& s) {
    const QByteArray bytes = s.toUtf8();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace

void TMDIChild::ShowEdit() {
    // Moves that extend a selection repaint rows without the caret row, which is what
    // writes the status line; it must follow the caret all the same.
    SetCaretLabel(CaretLabelText(doc_));
    PaintBox1->update();
    PaintBox2->update();
}

void TMDIChild::EditKeyDown(QKeyEvent* event) {
    Timer1.stop();
    const KeyDownResult r = HandleKeyDown(doc_, CoreKeyOf(event->key()), ShiftOf(event->modifiers()));
    if (r.ToggleFunctionPane) ToggleFunctionPane();
    if (r.FindAgain) host_.SearchCommand(*this, "F3");
    if (r.AnalyseSource) {
        RecomputeAll(doc_);
        RepaintText();
        RepaintFunctionList();
    }
    const QString text = event->text();
    if (!text.isEmpty() && TypesText(event->modifiers()) && !TypeText(doc_, Utf8Of(text))) {
        QApplication::beep();
    }
    ShowEdit();
}

void TMDIChild::EditKeyUp(QKeyEvent* event) {
    if (event->isAutoRepeat()) return;
    const CompletionRequest request = HandleKeyUp(doc_, CoreKeyOf(event->key()));
    Timer1.start();
    if (request.Open) {
        ShowEdit();
        const std::string chosen = host_.ShowCompletion(*this, request);
        ApplyCompletion(doc_, request, chosen);
        PaintBox1->setFocus();
    }
    ShowEdit();
}

void TMDIChild::CompletionBackspace() {
    HandleKeyDown(doc_, kKeyBackspace, kNoModifier);
    ShowEdit();
}

bool TMDIChild::CompletionType(const std::string& utf8) {
    const bool typed = TypeText(doc_, utf8);
    ShowEdit();
    return typed;
}

void TMDIChild::EditInputMethod(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty() && !CommitInputText(doc_, Utf8Of(event->commitString()))) {
        QApplication::beep();
    }
    event->accept();
    ShowEdit();
}

QVariant TMDIChild::InputMethodAnswer(Qt::InputMethodQuery query) const {
    if (query == Qt::ImCursorRectangle) {
        return QRect((doc_.CaretScreenCol - doc_.LeftCol) * doc_.CharWidth, doc_.CaretRow * doc_.LineHeight,
                     2, doc_.LineHeight);
    }
    if (query == Qt::ImEnabled) return true;
    return {};
}

void TMDIChild::EditMousePress(QMouseEvent* event) {
    PaintBox1->setFocus();
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        Timer1.stop();
        PlaceCaretAtPoint(doc_, MouseButton::Left, at.x(), at.y());
    } else if (event->button() == Qt::RightButton) {
        const TextPanePopup p = PlaceCaretAtPoint(doc_, MouseButton::Right, at.x(), at.y());
        ShowEdit();
        if (p.Show) {
            auto enable = [this](const char* name, bool on) {
                if (QAction* a = PopupMenu1->findChild<QAction*>(QString::fromLatin1(name))) a->setEnabled(on);
            };
            enable("Cut1", p.Cut1);
            enable("Copy1", p.Copy1);
            enable("Paste1", true);
            enable("TABInsert", p.TABInsert);
            enable("TABDelete", p.TABDelete);
            enable("SelAreaPrint", p.SelAreaPrint);
            PopupMenu1->popup(event->globalPosition().toPoint());
        }
        return;
    }
    ShowEdit();
}

void TMDIChild::EditMouseMove(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    const QPoint at = event->position().toPoint();
    switch (DragSelectTo(doc_, at.x(), at.y())) {
        case DragTimer::Run: Timer2.start(); break;
        case DragTimer::Stop: Timer2.stop(); break;
        case DragTimer::Unchanged: break;
    }
    ShowEdit();
}

void TMDIChild::EditDoubleClick() {
    SelectWordAtDoubleClick(doc_);
    PaintCaretRow(doc_);
    UpdateCaretDisplay();
    ShowEdit();
}

void TMDIChild::RunEdit(void (*command)(DocumentState&, platform::Clipboard&)) {
    command(doc_, platform::DesktopClipboard());
    ShowEdit();
}

void TMDIChild::Cut1Click() { RunEdit(&CutSelection); }
void TMDIChild::Copy1Click() { RunEdit(&CopySelection); }
void TMDIChild::Paste1Click() { RunEdit(&PasteClipboard); }
void TMDIChild::FunctionEditCutClick() { RunEdit(&FunctionEditCut); }
void TMDIChild::FunctionEditCopyClick() { RunEdit(&FunctionEditCopy); }
void TMDIChild::FunctionEditPasteTClick() { RunEdit(&FunctionEditPasteT); }
void TMDIChild::FunctionEditPasteBClick() { RunEdit(&FunctionEditPasteB); }

void TMDIChild::SelAreaPrintClick() {
    PrintSelectionWithDialog(doc_, host_.Printer(), Caption());
    RepaintText();
}

void TMDIChild::FunctionEditPrintClick() { SelAreaPrintClick(); }

void TMDIChild::TABInsertClick() {
    IndentLines(doc_);
    RepaintAll(doc_);
    ShowEdit();
}

void TMDIChild::TABDeleteClick() {
    UnindentLines(doc_);
    RepaintAll(doc_);
    ShowEdit();
}

void TMDIChild::UndoExecute() {
    Undo(doc_);
    RepaintAll(doc_);
    PaintCaretRow(doc_);
    ShowEdit();
}

void TMDIChild::RedoExecute() {
    Redo(doc_);
    RepaintAll(doc_);
    PaintCaretRow(doc_);
    ShowEdit();
}

void TMDIChild::ConnectEditingItems() {
    auto wire = [this](QMenu* menu, const char* name, void (TMDIChild::*handler)()) {
        if (QAction* a = menu->findChild<QAction*>(QString::fromLatin1(name))) {
            a->setEnabled(true);
            connect(a, &QAction::triggered, this, handler);
        }
    };
    wire(PopupMenu1, "Cut1", &TMDIChild::Cut1Click);
    wire(PopupMenu1, "Copy1", &TMDIChild::Copy1Click);
    wire(PopupMenu1, "Paste1", &TMDIChild::Paste1Click);
    wire(PopupMenu1, "TABInsert", &TMDIChild::TABInsertClick);
    wire(PopupMenu1, "TABDelete", &TMDIChild::TABDeleteClick);
    wire(PopupMenu1, "SelAreaPrint", &TMDIChild::SelAreaPrintClick);
    wire(PopupMenu2, "FunctionEditCut", &TMDIChild::FunctionEditCutClick);
    wire(PopupMenu2, "FunctionEditCopy", &TMDIChild::FunctionEditCopyClick);
    wire(PopupMenu2, "FunctionEditPasteT", &TMDIChild::FunctionEditPasteTClick);
    wire(PopupMenu2, "FunctionEditPasteB", &TMDIChild::FunctionEditPasteBClick);
    wire(PopupMenu2, "FunctionEditPrint", &TMDIChild::FunctionEditPrintClick);
}

}  // namespace torvic
