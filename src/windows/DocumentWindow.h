// The window of one open document. It owns the document's whole state, shows it in the text
// pane, the margin strip and the function-list pane, and routes its events to the document
// operations.
#pragma once

#include <QImage>
#include <QMdiSubWindow>
#include <QTimer>
#include <QVariant>
#include <memory>
#include <string>

#include "document/DocumentState.h"
#include "document/DocumentView.h"
#include "platform/WheelNotches.h"
#include "view/TextPaneGestures.h"

class QLabel;
class QMenu;
class QScrollBar;
class QSplitter;
class QToolButton;
class QAction;

namespace platform {
class Clipboard;
class QtCanvas;
class DialogService;
class PrinterSurface;
}  // namespace platform

namespace torvic {

class PaneCanvas;
class DocumentWindow;
class OpenDocuments;
struct CompletionRequest;

// What a document window needs from the frame that holds it.
class DocumentWindowHost {
public:
    virtual ~DocumentWindowHost() = default;
    virtual platform::DialogService& Dialogs() = 0;
    // Activation selects the window's tab; closing deletes it.
    virtual void ChildActivated(DocumentWindow& child) = 0;
    virtual void ChildClosed(DocumentWindow& child) = 0;
    // The close question's 保存 for a document that cannot be written over its file.
    virtual void SaveChildAs(DocumentWindow& child) = 0;
    // The notice window while a long document is analysed.
    virtual void ShowNotice(const std::string& caption, const std::string& text1, const std::string& text2) = 0;
    virtual void HideNotice() = 0;
    // True while the frame re-arranges its document windows.
    virtual bool ArrangingChildren() const = 0;
    // A frame action shared with the pop-up menu ("FunctionIn", "FunctionOut"); may be null.
    virtual QAction* SharedAction(const char* name) = 0;
    // The first painted document window (start-up timing).
    virtual void ChildPainted(DocumentWindow& child) = 0;
    // The panes of a window were shown, hidden or resized.
    virtual void ChildLayoutChanged(DocumentWindow& child) { (void)child; }
    // A search command of the pop-up menu (by the item's name) or the F3 key ("F3").
    virtual void SearchCommand(DocumentWindow&, const std::string&) {}
    // The printer the print commands print on.
    virtual platform::PrinterSurface& Printer() = 0;
    // Every document window, whose files a PDF printout may not replace.
    virtual OpenDocuments& OpenWindows() = 0;
    // Ctrl+Down: the completion pop-up for the word before the caret; the text to insert,
    // empty when cancelled.
    virtual std::string ShowCompletion(DocumentWindow&, const CompletionRequest&) { return {}; }
};

class DocumentWindow : public QMdiSubWindow, public DocumentView {
    Q_OBJECT
public:
    explicit DocumentWindow(DocumentWindowHost& host, QWidget* parent = nullptr);
    ~DocumentWindow() override;

    DocumentState& Doc() { return doc_; }
    const DocumentState& Doc() const { return doc_; }
    // The key and mouse gestures under way in the text pane: a command that opens a dialog
    // from a Ctrl shortcut ends the Ctrl gesture itself, the dialog having taken its release.
    TextPaneGestures& Gestures() { return gestures_; }
    int TabId = 0;

    // The caption is the file path as given, in the file system's bytes; the window title
    // shows it readably.
    std::string Caption() const;
    // The caption as a person reads it: names in Shift-JIS bytes as the text they spell.
    QString ShownCaption() const;
    // A shown path within `room` pixels: the folders lose their middle before the file name
    // loses anything, and a name wider than the room keeps its end. The title bar and the
    // window menu both show a caption so.
    static QString ElidedPath(const QString& path, const QFontMetrics& metrics, int room);
    void SetCaption(const std::string& caption);
    // While held, the title bar stays empty. Qt shortens every sub-window's title again each
    // time any sub-window comes to the front, so with hundreds opening one after another the
    // titles are held until the frame is painted or the opening ends.
    void HoldTitle(bool hold);

    // 14, 10 or 17 pt for the text and function-list panes.
    void SetEditorFontSize(int points);

    // Shows or hides the function-list pane (FunctionListButton).
    void ToggleFunctionPane();
    bool FunctionPaneShown() const;

    // Flags of mouse selection and scroll-bar dragging, set by the caret and selection code.
    bool ScrollLock = false;

    // DocumentView
    void SetLineScrollRange(int maximum, int pageSize) override;
    int LineScrollPosition() const override;
    void SetLineScrollPosition(int position) override;
    void SetColumnScrollPosition(int position) override;
    void RepaintText() override;
    void UpdateCaretDisplay() override;
    void SetTypeLabel(const std::string& label) override;
    void SetCaretLabel(const std::string& text) override;
    void SetCompositionPosition(int x, int y) override;
    platform::Canvas* TextCanvas() override;
    platform::Canvas* MarginCanvas() override;
    int TextPaneWidth() const override;
    int TextPaneHeight() const override;
    void LetPendingEventsRun() override;
    void ShowBusyNotice(const std::string& caption, const std::string& typeLabel) override;
    void HideBusyNotice() override;
    void RepaintFunctionList() override;

    // Event handlers, public so that the frame and tests can run them as the events would.
    void CaretTimerTimer();
    void DragScrollTimerTimer();
    void TextScrollBarChange(int position);
    void SideScrollBarChange(int position);
    // SideScrollBar's range for the lines and the view as they stand now.
    void UpdateSideScrollRange();
    void FunctionListScrollBarChange(int position);
    void TextPaneMouseWheel(int notches);  // positive: towards the user
    void FunctionListBoxMouseWheel(int notches);
    void TextPaneMouseUp();
    void LineNumberPaneRightButtonUp();
    // The function-list pane: y in pane pixels; the pop-up menu opens at `globalAt`.
    void FunctionListBoxMouseMove(int y);
    void FunctionListBoxMouseDown(Qt::MouseButton button, int y, const QPoint& globalAt);
    void FuncListCopyClick();
    void FunctionEditCancelClick();

    // Editing commands of the pop-up menus and the frame's edit actions.
    void Cut1Click();
    void Copy1Click();
    void Paste1Click();
    // The print dialog, then the lines of the line selection; the selection collapses.
    void SelAreaPrintClick();
    void FunctionEditPrintClick();
    void UndoExecute();
    // Reads the document's file again, as one undo step (ファイル → 再読込).
    void ReloadFromDisk();
    void RedoExecute();
    // Typing forwarded by the completion pop-up while it is open.
    void CompletionBackspace();
    bool CompletionType(const std::string& utf8);

    // The function-list pane row drawn highlighted under the mouse, -1 for none.
    int HoveredRow = -1;

    QTimer CaretTimer, DragScrollTimer;
    QLabel* CaretPositionLabel = nullptr;  // caret position
    QLabel* SearchTextLabel = nullptr;  // search text
    QLabel* LeftColumnLabel = nullptr;  // LeftCol
    QLabel* FileTypeLabel = nullptr;  // type label
    QScrollBar* TextScrollBar = nullptr;
    QScrollBar* SideScrollBar = nullptr;
    QScrollBar* FunctionListScrollBar = nullptr;
    QToolButton* FunctionListButton = nullptr;
    QWidget* TextPane = nullptr;
    QWidget* LineNumberPane = nullptr;
    QWidget* FunctionListBox = nullptr;
    QWidget* FunctionListPanel = nullptr;
    QSplitter* PaneSplitter = nullptr;
    QMenu* TextPaneMenu = nullptr;
    QMenu* FunctionListMenu = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Qt's sub-window tells of a state change while it is destroyed, after this part of the
    // window is gone; the destructor cuts the link first.
    QMetaObject::Connection stateChangeLink_;

    void BuildPanes();
    // The window title from the caption, shortened in the middle when the title bar is narrow.
    void ShowTitle();
    void BuildPopupMenus();
    bool FormCloseQuery();
    void FormClose();
    void FormActivate();
    // Tells of, or reads again, a file another program changed while the window was away.
    void CheckFileOnDisk();
    void CheckFileOnDiskSoon();
    void FormDeactivate();

    // The text pane's painting rule: metrics, scroll bar and the rows through SyncTopLine.
    void TextPanePaint();
    void FunctionListBoxPaint();
    void ShowTextPane();
    void ShowMarginPane();
    void ShowFunctionPane();
    // Every row and then the caret row with its selection, on the back buffer.
    void RepaintAllRows();
    // Row `row` as it stands: inside a line selection or as ordinary text.
    // The caret bar drawn at once where the caret now stands.
    void ShowCaret();
    void EnsureBackBuffers();
    void EnsureFunctionBuffer();
    // The back buffers of a window that is not the active one are let go a while after its
    // last paint: with hundreds of documents open they were most of the editor's memory. The
    // next paint or drawing makes them again and draws every row.
    void ReleaseBackBuffersLater();
    void ReleaseBackBuffers();
    // Makes the buffers again for drawing outside a paint; the panes then paint afresh.
    void RestoreBackBuffers();
    void RestoreFunctionBuffer();
    // The caret bar of a window that is no longer the active one: drawn grey where it stands.
    void DrawInactiveCaret();
    void SetUpFunctionListScrollBar();
    void MeasureFont();
    void ApplyFunctionPaneWidth();
    void SplitterMoved();

    // Keyboard, mouse and input-method events of the text pane, routed to the editing code.
    void EditKeyDown(class QKeyEvent* event);
    void EditKeyUp(class QKeyEvent* event);
    void EditInputMethod(class QInputMethodEvent* event);
    QVariant InputMethodAnswer(Qt::InputMethodQuery query) const;
    void EditMousePress(class QMouseEvent* event);
    void EditMouseMove(class QMouseEvent* event);
    void EditDoubleClick();
    void RunEdit(void (*command)(DocumentState&, platform::Clipboard&));
    void ConnectEditingItems();
    // Shows what an edit painted on the back buffers.
    void ShowEdit();

    DocumentWindowHost& host_;
    DocumentState doc_;
    TextPaneGestures gestures_;
    std::string caption_;
    bool titleHeld_ = false;
    int editorPoints_ = 14;
    QImage textImage_, marginImage_, functionImage_;
    std::unique_ptr<PaneCanvas> textCanvas_, marginCanvas_, functionCanvas_;
    // The back buffer no longer shows the document: the next paint draws every row.
    bool fullPaintPending_ = true;
    bool functionPaintPending_ = true;
    bool inTextPaint_ = false;
    bool scrollDragStarted_ = false;
    bool reported_painted_ = false;
    bool releaseScheduled_ = false;
    // Set once the window was active: from then on, while inactive, it shows the grey caret.
    bool showsInactiveCaret_ = false;
    // The text pane and the margin scroll together; the function list on its own.
    platform::WheelNotches textWheel_, functionWheel_;
};

}  // namespace torvic
