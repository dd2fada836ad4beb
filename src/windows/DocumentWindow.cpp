// The document window: its panes, scroll bars, menus and timers, the function-list pane's
// commands, the painting of the text pane and the margin strip, and the routing of keys,
// mouse, input method and clipboard (Qt events become the key codes, pixel positions and
// CP932 bytes the editing code works with).
#include "windows/DocumentWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <limits>

#include "analysis/CScanner.h"
#include "analysis/DocumentLoading.h"
#include "document/CaretAndScroll.h"
#include "document/DiskChanges.h"
#include "document/SourceFile.h"
#include "document/TextEdits.h"
#include "document/Undo.h"
#include "platform/DialogService.h"
#include "platform/Encoding.h"
#include "platform/FileNames.h"
#include "platform/QtCanvas.h"
#include "platform/QtClipboard.h"
#include "tools/ErrorList.h"
#include "view/CaretPlacement.h"
#include "view/DocumentPrinter.h"
#include "view/DocumentWindowRules.h"
#include "view/EditCommands.h"
#include "view/FunctionListPane.h"
#include "view/TextPaneKeys.h"
#include "view/TextPaneMouse.h"
#include "view/TextPanePainter.h"
#include "windows/PaneCanvas.h"

namespace torvic {

namespace {

// Pixels kept free at the end of the title, so the style never cuts the shortened text again.
constexpr int kTitleSlack = 4;

// Period of the caret blink in ms. Each tick also ends the current undo group, and the first tick
// sets the window up.
constexpr int kCaretTimerInterval = 200;
// Period in ms of the scroll while a mouse selection is dragged beyond the text pane.
constexpr int kDragScrollTimerInterval = 50;
// Height of the green status strip, also used for the function-list button.
constexpr int kStatusHeight = 16;
// Least width of the text side of the splitter, so the text side can never be squeezed to nothing.
constexpr int kSplitterMinimum = 20;
// How long the back buffers of a window that is not the active one outlive its last paint:
// long enough that the panes painted together in one round find them still there.
constexpr int kBackBufferReleaseMs = 1000;

QString FromUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The pane paints its whole area from a back buffer, so Qt need not clear it first. Its paint and
// input events go to the window's event filter.
QWidget* MakePaintBox(QWidget* parent, QObject* filter) {
    auto* box = new QWidget(parent);
    box->setAttribute(Qt::WA_OpaquePaintEvent);
    box->installEventFilter(filter);
    return box;
}

}  // namespace

// The order matters here. The back buffers exist before MeasureFont, which measures on the text
// canvas, and LineHeight is set before VisibleRows divides by it.
DocumentWindow::DocumentWindow(DocumentWindowHost& host, QWidget* parent) : QMdiSubWindow(parent), host_(host) {
    setAttribute(Qt::WA_DeleteOnClose);
    // No toolkit logo in the title bar; a C or header icon replaces this when one is found.
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    setWindowIcon(QIcon(blank));
    doc_.View = this;
    doc_.Dialogs = &host_.Dialogs();
    BuildPanes();
    BuildPopupMenus();
    ConnectEditingItems();
    resize(783, 386);

    CaretTimer.setInterval(kCaretTimerInterval);
    DragScrollTimer.setInterval(kDragScrollTimerInterval);
    connect(&CaretTimer, &QTimer::timeout, this, &DocumentWindow::CaretTimerTimer);
    connect(&DragScrollTimer, &QTimer::timeout, this, &DocumentWindow::DragScrollTimerTimer);
    // The connection is kept so the destructor can cut it before the members it uses are
    // destroyed.
    stateChangeLink_ = connect(this, &QMdiSubWindow::windowStateChanged, this,
                               [this](Qt::WindowStates was, Qt::WindowStates now) {
                                   // Only a change of the active flag counts: a rising edge
                                   // activates and a falling edge deactivates. Other state changes
                                   // (maximise, minimise) pass.
                                   if ((now & Qt::WindowActive) && !(was & Qt::WindowActive))
                                       FormActivate();
                                   if (!(now & Qt::WindowActive) && (was & Qt::WindowActive))
                                       FormDeactivate();
                               });

    // Coming back to the editor from the terminal where git or make ran brings the window to
    // the front as much as choosing it among the others does.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                // Only the active document window checks its file when the application returns to
                // the front.
                if (state == Qt::ApplicationActive && doc_.IsActive) CheckFileOnDiskSoon();
            });
    EnsureBackBuffers();
    EnsureFunctionBuffer();
    MeasureFont();
    doc_.TopLine = 0;
    // Rows that fit wholly in the pane, less one. With a 386-pixel pane and 16-pixel lines this is
    // 386 / 16 − 1 = 23.
    doc_.VisibleRows = std::max(0, TextPane->height() / doc_.LineHeight - 1);
    // The caret starts at column 1 on screen row 0 and screen column 0.
    doc_.Caret.Col = 1;
    doc_.Caret.Row = 0;
    doc_.Caret.ScreenCol = 0;
    // Tab width 4 here; the first caret tick changes it to 8 for assembler files.
    doc_.TabWidth = 4;
    doc_.LastLine = 0;
    doc_.FuncPaneWidth = 200;
    doc_.Truncated = false;
    // Until the first caret tick sets this, the panes paint plain and draw no text.
    doc_.Initialised = false;
}

// Runs before the member destructors, so no state change reaches a half-destroyed window.
DocumentWindow::~DocumentWindow() {
    disconnect(stateChangeLink_);
    // Canvases paint on the images; they go first.
    textCanvas_.reset();
    marginCanvas_.reset();
    functionCanvas_.reset();
}

void DocumentWindow::BuildPanes() {
    auto* body = new QWidget(this);
    auto* outer = new QHBoxLayout(body);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    PaneSplitter = new QSplitter(Qt::Horizontal, body);
    PaneSplitter->setChildrenCollapsible(false);
    PaneSplitter->setHandleWidth(3);
    outer->addWidget(PaneSplitter);

    FunctionListPanel = new QWidget(PaneSplitter);
    FunctionListPanel->setAutoFillBackground(true);
    FunctionListPanel->setPalette(QPalette(QColor(0, 0, 128)));
    // The function pane cannot be narrower than kNarrowFuncPane; the splitter also refuses to
    // collapse it.
    FunctionListPanel->setMinimumWidth(kNarrowFuncPane);
    auto* funcLayout = new QHBoxLayout(FunctionListPanel);
    funcLayout->setContentsMargins(0, 0, 0, 0);
    funcLayout->setSpacing(0);
    FunctionListBox = MakePaintBox(FunctionListPanel, this);
    // Tracking lets the hover highlight follow the mouse with no button held.
    FunctionListBox->setMouseTracking(true);
    // Its right button selects a function and opens FunctionListMenu itself.
    FunctionListBox->setContextMenuPolicy(Qt::PreventContextMenu);
    FunctionListScrollBar = new QScrollBar(Qt::Vertical, FunctionListPanel);
    funcLayout->addWidget(FunctionListBox, 1);
    funcLayout->addWidget(FunctionListScrollBar);
    // Hidden until ToggleFunctionPane shows it.
    FunctionListPanel->hide();

    auto* panel2 = new QWidget(PaneSplitter);
    panel2->setMinimumWidth(kSplitterMinimum);
    auto* textLayout = new QVBoxLayout(panel2);
    textLayout->setContentsMargins(0, 0, 0, 0);
    textLayout->setSpacing(0);
    auto* rows = new QHBoxLayout;
    rows->setSpacing(0);
    LineNumberPane = MakePaintBox(panel2, this);
    // The margin strip has a fixed width, the same one EnsureBackBuffers gives its buffer.
    LineNumberPane->setFixedWidth(kMarginPaneWidth);
    TextPane = MakePaintBox(panel2, this);
    TextPane->setCursor(Qt::IBeamCursor);
    TextPane->setFocusPolicy(Qt::StrongFocus);
    TextPane->setAttribute(Qt::WA_InputMethodEnabled);
    // The right button places the caret first and opens the pop-up itself.
    TextPane->setContextMenuPolicy(Qt::NoContextMenu);
    TextScrollBar = new QScrollBar(Qt::Vertical, panel2);
    // Empty until UpdateLineScrollRange gives the document's length.
    TextScrollBar->setRange(0, 0);
    rows->addWidget(LineNumberPane);
    rows->addWidget(TextPane, 1);
    rows->addWidget(TextScrollBar);
    textLayout->addLayout(rows, 1);

    auto* panel3 = new QWidget(panel2);
    panel3->setFixedHeight(kStatusHeight);
    panel3->setAutoFillBackground(true);
    QPalette green(QColor(0, 128, 0));
    green.setColor(QPalette::WindowText, Qt::white);
    panel3->setPalette(green);
    auto* status = new QHBoxLayout(panel3);
    status->setContentsMargins(2, 0, 0, 0);
    status->setSpacing(8);
    QFont small = font();
    small.setPointSize(9);
    FunctionListButton = new QToolButton(panel3);
    FunctionListButton->setText(QStringLiteral("⇔"));
    FunctionListButton->setToolTip(QStringLiteral("関数一覧の表示"));
    FunctionListButton->setStatusTip(QStringLiteral("関数一覧の表示"));
    FunctionListButton->setAutoRaise(true);
    FunctionListButton->setFixedHeight(kStatusHeight);
    FunctionListButton->setFocusPolicy(Qt::NoFocus);
    CaretPositionLabel = new QLabel(QStringLiteral("行 : 0     桁 :　0"), panel3);
    SearchTextLabel = new QLabel(QStringLiteral("検索："), panel3);
    LeftColumnLabel = new QLabel(QStringLiteral("0"), panel3);
    LeftColumnLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LeftColumnLabel->setMinimumWidth(30);
    SideScrollBar = new QScrollBar(Qt::Horizontal, panel3);
    // The horizontal range starts at kMinSideScrollMax; UpdateSideScrollRange widens it for long
    // lines.
    SideScrollBar->setRange(0, kMinSideScrollMax);
    SideScrollBar->setFixedWidth(120);
    SideScrollBar->setToolTip(QStringLiteral("横スクロール"));
    SideScrollBar->setStatusTip(QStringLiteral("横スクロール"));
    FileTypeLabel = new QLabel(QStringLiteral("TXT"), panel3);
    FileTypeLabel->setAlignment(Qt::AlignCenter);
    FileTypeLabel->setMinimumWidth(36);
    for (QWidget* w : {static_cast<QWidget*>(CaretPositionLabel), static_cast<QWidget*>(SearchTextLabel),
                       static_cast<QWidget*>(LeftColumnLabel), static_cast<QWidget*>(FileTypeLabel)}) {
        w->setFont(small);
    }
    // A tool button 16 pixels high would be sized too narrow for its arrow and clip it.
    FunctionListButton->setFixedWidth(FunctionListButton->fontMetrics().horizontalAdvance(FunctionListButton->text()) +
                                8);
    status->addWidget(FunctionListButton);
    status->addWidget(CaretPositionLabel);
    status->addWidget(SearchTextLabel, 1);
    status->addWidget(LeftColumnLabel);
    status->addWidget(SideScrollBar);
    status->addWidget(FileTypeLabel);
    textLayout->addWidget(panel3);

    PaneSplitter->setStretchFactor(0, 0);
    PaneSplitter->setStretchFactor(1, 1);
    setWidget(body);

    connect(TextScrollBar, &QScrollBar::valueChanged, this, &DocumentWindow::TextScrollBarChange);
    // Grabbing the thumb stops the blink and any drag scroll. It also collapses the selection to
    // its start, so that a scroll made from the bar does not extend a selection.
    connect(TextScrollBar, &QScrollBar::sliderPressed, this, [this] {
        CaretTimer.stop();
        gestures_.DragScrolling = false;
        doc_.Selection.End.Line = doc_.Selection.Start.Line;
        doc_.Selection.End.Col = doc_.Selection.Start.Col;
        RepaintText();
        UpdateCaretDisplay();
    });
    connect(TextScrollBar, &QScrollBar::sliderMoved, this, [this](int) { UpdateCaretDisplay(); });
    connect(TextScrollBar, &QScrollBar::sliderReleased, this, [this] {
        UpdateCaretDisplay();
        // The blink resumes only when the thumb is let go.
        CaretTimer.start();
    });
    connect(SideScrollBar, &QScrollBar::valueChanged, this, &DocumentWindow::SideScrollBarChange);
    connect(FunctionListScrollBar, &QScrollBar::valueChanged, this,
            &DocumentWindow::FunctionListScrollBarChange);
    connect(FunctionListButton, &QToolButton::clicked, this, &DocumentWindow::ToggleFunctionPane);
    // Every splitter move is held to the pane width rules and stored in FuncPaneWidth.
    connect(PaneSplitter, &QSplitter::splitterMoved, this, [this](int, int) { SplitterMoved(); });
}

void DocumentWindow::BuildPopupMenus() {
    // Items whose commands come with the editing, search and jump code are shown
    // but stay disabled until then.
    TextPaneMenu = new QMenu(this);
    // Each item starts disabled. ConnectEditingItems and the loop below enable only those they
    // wire. With WidgetShortcut the shortcut acts only while the menu has focus; in the text pane
    // the same keys go through HandleKeyDown.
    auto add = [](QMenu* menu, const char* name, const QString& caption, const QString& shortcut) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        if (!shortcut.isEmpty()) a->setShortcut(QKeySequence(shortcut));
        a->setShortcutContext(Qt::WidgetShortcut);
        a->setEnabled(false);
        return a;
    };
    add(TextPaneMenu, "Cut1", QStringLiteral("切り取り"), QStringLiteral("Ctrl+X"));
    add(TextPaneMenu, "Copy1", QStringLiteral("コピー"), QStringLiteral("Ctrl+C"));
    add(TextPaneMenu, "Paste1", QStringLiteral("貼り付け"), QStringLiteral("Ctrl+V"));
    TextPaneMenu->addSeparator();
    add(TextPaneMenu, "Find1", QStringLiteral("検索．．．"), QStringLiteral("Ctrl+F"));
    add(TextPaneMenu, "FindToTop", QStringLiteral("上に検索　(このファイル内のみ）"), {});
    add(TextPaneMenu, "FindToBottom", QStringLiteral("下に検索　（このファイル内のみ）"), {});
    add(TextPaneMenu, "RePlace1", QStringLiteral("置き換え．．．"), QStringLiteral("Ctrl+R"));
    TextPaneMenu->addSeparator();
    add(TextPaneMenu, "TABInsert", QStringLiteral("TABインデント   　　　　　Ctrl　＋　→"), {});
    add(TextPaneMenu, "TABDelete", QStringLiteral("TAB逆インデント　　　　　Ctrl　＋　←"), {});
    TextPaneMenu->addSeparator();
    for (const char* name : {"FunctionIn", "FunctionOut"}) {
        // Actions shared with the host are added as they are, keeping their own enabled state. An
        // absent one is skipped.
        if (QAction* shared = host_.SharedAction(name)) {
            TextPaneMenu->addAction(shared);
        }
    }
    add(TextPaneMenu, "MakeSList", QStringLiteral("検索、呼び出しリスト作成"), {});
    TextPaneMenu->addSeparator();
    add(TextPaneMenu, "SelAreaPrint", QStringLiteral("選択範囲の印刷"), {});
    // Search items are wired to the host by object name, so the host's command names must match
    // these names.
    for (QAction* a : TextPaneMenu->actions()) {
        const std::string name = a->objectName().toStdString();
        if (name == "Find1" || name == "FindToTop" || name == "FindToBottom" ||
            name == "RePlace1" || name == "MakeSList") {
            a->setEnabled(true);
            connect(a, &QAction::triggered, this,
                    [this, name] { host_.SearchCommand(*this, name); });
        }
    }

    FunctionListMenu = new QMenu(this);
    add(FunctionListMenu, "FunctionEditCut", QStringLiteral("関数本体の切り取り"), {});
    add(FunctionListMenu, "FunctionEditCopy", QStringLiteral("関数本体のコピー"), {});
    add(FunctionListMenu, "FunctionEditPasteT", QStringLiteral("この関数の上側に貼り付け"), {});
    add(FunctionListMenu, "FunctionEditPasteB", QStringLiteral("この関数の下側に貼り付け"), {});
    QAction* copyList =
        add(FunctionListMenu, "FuncListCopy", QStringLiteral("関数リスト－＞クリップボード"), {});
    // Copying the function list needs no selected body, so it is always enabled.
    copyList->setEnabled(true);
    connect(copyList, &QAction::triggered, this, &DocumentWindow::FuncListCopyClick);
    add(FunctionListMenu, "FunctionEditPrint", QStringLiteral("この関数を印刷..."), {});
    QAction* cancel = add(FunctionListMenu, "FunctionEditCancel", QStringLiteral("キャンセル"), {});
    // Cancel only drops the body selection made by the right click.
    cancel->setEnabled(true);
    connect(cancel, &QAction::triggered, this, &DocumentWindow::FunctionEditCancelClick);
}

std::string DocumentWindow::Caption() const { return caption_; }

void DocumentWindow::SetCaption(const std::string& caption) {
    caption_ = caption;
    // Each caption change re-fits the title to the current width.
    ShowTitle();
}

QString DocumentWindow::ShownCaption() const {
    // The title is only for reading: a name in Shift-JIS bytes shows as the text it spells,
    // marked so that it reads apart from the same text in UTF-8 bytes.
    return FromUtf8(platform::MarkedFileName(caption_));
}

// Example: "/src/very/long/dir/main.c" too wide for the room. The name "main.c" stays whole and
// the folders are elided in the middle into what is left. When the name alone fills the room, or
// no slash exists (slash −1 leaves no folders), the whole path is elided from the left instead, so
// its end stays visible.
QString DocumentWindow::ElidedPath(const QString& path, const QFontMetrics& metrics, int room) {
    if (metrics.horizontalAdvance(path) <= room) return path;
    // The middle of the whole path may fall inside a long name: the folders give way first.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = path.mid(slash + 1);
    const int folderRoom = room - metrics.horizontalAdvance(name);
    const QString folders = metrics.elidedText(path.left(slash + 1), Qt::ElideMiddle, folderRoom);
    return folderRoom > 0 && !folders.isEmpty() ? folders + name
                                                : metrics.elidedText(path, Qt::ElideLeft, room);
}

void DocumentWindow::HoldTitle(bool hold) {
    // Nothing to do when the hold does not change.
    if (titleHeld_ == hold) return;
    titleHeld_ = hold;
    ShowTitle();
}

void DocumentWindow::ShowTitle() {
    if (titleHeld_) {
        // While held, the title is kept empty.
        if (!windowTitle().isEmpty()) setWindowTitle(QString());
        return;
    }
    // The title bar would cut a long path at its end, and the file name with it: the middle
    // of the path gives way instead. A maximised window has no title bar of its own.
    const QString full = ShownCaption();
    QString shown = full;
    if (!isMaximized() && !full.isEmpty()) {
        QStyleOptionTitleBar bar;
        bar.initFrom(this);
        bar.text = full;
        bar.titleBarFlags = windowFlags();
        bar.titleBarState = static_cast<int>(windowState());
        bar.subControls = QStyle::SC_All;
        bar.fontMetrics = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"));
        // Builds the style options the title bar would be drawn with, so the label's room is
        // measured as the style lays it out.
        bar.rect = QRect(0, 0, width(), style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, this));
        const int room =
            style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, this).width() -
            kTitleSlack;
        if (room > 0) shown = ElidedPath(full, bar.fontMetrics, room);
    }
    // Set only on a change, so repeated resizes do not send one title change after another.
    if (windowTitle() != shown) setWindowTitle(shown);
}

void DocumentWindow::MeasureFont() {
    // At least 1, since VisibleRows divides by it. The width gets one pixel of spacing.
    doc_.LineHeight = std::max(1, textCanvas_->TextHeightW());
    doc_.CharWidth = textCanvas_->TextWidthW() + 1;
}

void DocumentWindow::SetEditorFontSize(int points) {
    editorPoints_ = points;
    // The function pane's widget font follows too; its buffer canvas is resized below.
    FunctionListBox->setFont(platform::EditorFont(points));
    // The font is measured on the text canvas: a window that let its buffers go makes them.
    EnsureBackBuffers();
    EnsureFunctionBuffer();
    // An inactive window that had to recreate its buffers lets them go again after the delay.
    if (!doc_.IsActive) ReleaseBackBuffersLater();
    textCanvas_->SetFontSize(points);
    functionCanvas_->SetFontSize(points);
    MeasureFont();
    // A maximised or minimised window is restored to normal size at each font change.
    if (isMaximized() || isMinimized()) showNormal();
    // Panes paint plain until the next caret tick runs the first-tick set-up again with the new
    // measures.
    doc_.Initialised = false;
    fullPaintPending_ = true;
    functionPaintPending_ = true;
    TextPane->update();
    FunctionListBox->update();
}

void DocumentWindow::EnsureBackBuffers() {
    // Never smaller than 1×1, so a pane with no size still gets a buffer.
    const QSize textSize = TextPane->size().expandedTo(QSize(1, 1));
    const qreal ratio = TextPane->devicePixelRatio();
    // Rebuilt only when missing or no longer fitting the pane's size and pixel ratio. The canvas
    // goes before the image it draws on is replaced.
    if (!textCanvas_ || !platform::BackBufferFits(textImage_, textSize, ratio)) {
        textCanvas_.reset();
        textImage_ = platform::MakeBackBuffer(textSize, ratio);
        textImage_.fill(platform::ToQColor(kPaneColour));
        textCanvas_ = std::make_unique<PaneCanvas>(textImage_, editorPoints_, *TextPane);
        fullPaintPending_ = true;
    }
    // The margin buffer is as high as the text pane, so both panes' rows line up.
    const QSize marginSize = QSize(kMarginPaneWidth, textSize.height());
    if (!marginCanvas_ || !platform::BackBufferFits(marginImage_, marginSize, ratio)) {
        marginCanvas_.reset();
        marginImage_ = platform::MakeBackBuffer(marginSize, ratio);
        marginImage_.fill(platform::ToQColor(kPaneColour));
        marginCanvas_ = std::make_unique<PaneCanvas>(marginImage_, kMarginFontPoints, *LineNumberPane);
        fullPaintPending_ = true;
    }
}

void DocumentWindow::EnsureFunctionBuffer() {
    const QSize size = FunctionListBox->size().expandedTo(QSize(1, 1));
    const qreal ratio = FunctionListBox->devicePixelRatio();
    // Kept when it still fits; otherwise rebuilt with a full repaint pending.
    if (functionCanvas_ && platform::BackBufferFits(functionImage_, size, ratio)) return;
    functionCanvas_.reset();
    functionImage_ = platform::MakeBackBuffer(size, ratio);
    functionImage_.fill(platform::ToQColor(kPaneColour));
    functionCanvas_ = std::make_unique<PaneCanvas>(functionImage_, editorPoints_, *FunctionListBox);
    functionPaintPending_ = true;
    // A fresh buffer has no highlighted row.
    HoveredRow = -1;
}

void DocumentWindow::ReleaseBackBuffersLater() {
    // Only one release timer runs at a time; later requests ride on it.
    if (releaseScheduled_) return;
    releaseScheduled_ = true;
    QTimer::singleShot(kBackBufferReleaseMs, this, [this] {
        releaseScheduled_ = false;
        // A window made active meanwhile keeps its buffers.
        if (!doc_.IsActive) ReleaseBackBuffers();
    });
}

void DocumentWindow::ReleaseBackBuffers() {
    // Canvases paint on the images; they go first.
    textCanvas_.reset();
    marginCanvas_.reset();
    functionCanvas_.reset();
    textImage_ = QImage();
    marginImage_ = QImage();
    functionImage_ = QImage();
    // Buffers made later start blank, so everything is marked for repainting.
    fullPaintPending_ = true;
    functionPaintPending_ = true;
    HoveredRow = -1;
}

void DocumentWindow::RepaintAllRows() {
    // Cleared first, so a RepaintText called during the paint does not loop back here.
    fullPaintPending_ = false;
    RepaintAll(doc_);
    // The caret row is painted on its own only when the caret line is within the document.
    if (doc_.CaretLine() <= doc_.LastLine) PaintCaretRow(doc_);
}

void DocumentWindow::DrawInactiveCaret() {
    // The grey bar is drawn only on a set-up, inactive window whose buffer is current; a pending
    // full paint would wipe it anyway.
    if (showsInactiveCaret_ && doc_.Initialised && !doc_.IsActive && !fullPaintPending_ &&
        textCanvas_) {
        DrawCaret(doc_);
    }
}

void DocumentWindow::ShowCaret() {
    if (!doc_.IsActive) {
        DrawInactiveCaret();
        return;
    }
    // Nothing is drawn on a pane not yet set up or about to be drawn afresh; the next paint or
    // tick draws the caret.
    if (!doc_.Initialised || fullPaintPending_ || !textCanvas_) return;
    // Drawn anew where the caret stands now; the blink starts over from "on".
    textCanvas_->HideCaret();
    DrawCaret(doc_);
}

void DocumentWindow::TextPanePaint() {
    // While set, RepaintText draws at once instead of asking for yet another paint event.
    inTextPaint_ = true;
    doc_.VisibleRows = std::max(0, TextPane->height() / doc_.LineHeight - 1);
    // A resized pane keeps the caret on its line: the view moves around it instead (a window
    // that resizes as it comes to the front would otherwise move a caret just placed).
    KeepCaretLineShown(doc_);
    UpdateSideScrollRange();
    LeftColumnLabel->setText(QString::number(SideScrollBar->value()));
    UpdateLineScrollRange(doc_);
    TextScrollBar->setPageStep(std::max(1, doc_.VisibleRows));
    // SyncTopLine may move the scroll bar. Its change handler then repaints through RepaintText,
    // which draws directly because inTextPaint_ is set.
    SyncTopLine(doc_);
    // A scroll bar already at TopLine repainted through RepaintText; otherwise its change
    // did, and a back buffer that is still stale is drawn here.
    if (fullPaintPending_) RepaintAllRows();
    inTextPaint_ = false;
    UpdateCaretDisplay();
}

void DocumentWindow::ShowTextPane() {
    QPainter p(TextPane);
    // Before the first caret tick the pane is only filled with its colour.
    if (!doc_.Initialised) {
        p.fillRect(TextPane->rect(), platform::ToQColor(kPaneColour));
        return;
    }
    EnsureBackBuffers();
    if (fullPaintPending_) TextPanePaint();
    p.drawImage(0, 0, textImage_);
    // Every paint of an inactive window restarts its claim on the buffers for another second.
    if (!doc_.IsActive) ReleaseBackBuffersLater();
    // The host hears of the first paint once per window.
    if (!reported_painted_) {
        reported_painted_ = true;
        host_.ChildPainted(*this);
    }
}

void DocumentWindow::ShowMarginPane() {
    QPainter p(LineNumberPane);
    if (!doc_.Initialised) {
        p.fillRect(LineNumberPane->rect(), platform::ToQColor(kPaneColour));
        return;
    }
    EnsureBackBuffers();
    // The rows of both panes are drawn together, by the text pane's painting.
    if (fullPaintPending_) TextPane->update();
    // The margin shows whatever its buffer holds; a pending redraw reaches it through the text
    // pane's paint.
    p.drawImage(0, 0, marginImage_);
    if (!doc_.IsActive) ReleaseBackBuffersLater();
}

void DocumentWindow::SetUpFunctionListScrollBar() {
    const int entries = static_cast<int>(doc_.FuncList.size());
    // Blocked so that setValue does not call FunctionListScrollBarChange and ask for another
    // paint.
    const QSignalBlocker block(FunctionListScrollBar);
    // Example: 10 entries and 15 rows hide the bar and reset the top to 0. 40 entries and 15 rows
    // give a range of 0..25 with the top clamped into it.
    if (entries < doc_.FuncListRows) {
        FunctionListScrollBar->hide();
        doc_.FuncListTop = 0;
        FunctionListScrollBar->setRange(0, 0);
    } else {
        FunctionListScrollBar->setRange(0, std::max(0, entries - doc_.FuncListRows));
        FunctionListScrollBar->setPageStep(std::max(1, doc_.FuncListRows));
        doc_.FuncListTop = std::clamp(doc_.FuncListTop, 0, FunctionListScrollBar->maximum());
        FunctionListScrollBar->setValue(doc_.FuncListTop);
        FunctionListScrollBar->show();
    }
}

void DocumentWindow::FunctionListBoxPaint() {
    functionPaintPending_ = false;
    const int rowHeight = FunctionListRowHeight(*functionCanvas_);
    // The row count comes from the box's height, so a resize changes how many entries show.
    doc_.FuncListRows = FunctionListRowsFor(FunctionListBox->height(), rowHeight);
    SetUpFunctionListScrollBar();
    const QSize pane = platform::PaneSizeOf(functionImage_);
    // Painted with the current hover row, so a repaint keeps the highlight where the mouse is.
    PaintFunctionList(doc_, *functionCanvas_, pane.width(), pane.height(), HoveredRow);
}

void DocumentWindow::ShowFunctionPane() {
    EnsureFunctionBuffer();
    if (functionPaintPending_) FunctionListBoxPaint();
    QPainter p(FunctionListBox);
    p.drawImage(0, 0, functionImage_);
    if (!doc_.IsActive) ReleaseBackBuffersLater();
}

void DocumentWindow::RepaintFunctionList() {
    // A full repaint clears the hover highlight; the next mouse move sets it again.
    HoveredRow = -1;
    functionPaintPending_ = true;
    FunctionListBox->update();
}

bool DocumentWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TextPane) {
        switch (event->type()) {
            case QEvent::Paint:
                ShowTextPane();
                return true;
            case QEvent::Resize:
                // Returns false so the widget still handles its own resize after the buffers are
                // refitted.
                EnsureBackBuffers();
                return false;
            case QEvent::KeyPress:
                EditKeyDown(static_cast<QKeyEvent*>(event));
                return true;
            case QEvent::KeyRelease:
                EditKeyUp(static_cast<QKeyEvent*>(event));
                return true;
            case QEvent::FocusIn:
                // The keys went elsewhere meanwhile (a shortcut with Ctrl moved them to the
                // navigator or a dialog), so Ctrl's release never came here: a character typed
                // now is typed.
                gestures_.SuppressKeyPress = false;
                return false;
            case QEvent::MouseButtonPress:
                EditMousePress(static_cast<QMouseEvent*>(event));
                return true;
            case QEvent::MouseButtonRelease:
                // Only the left release ends a selection, and the event still goes on to the
                // widget.
                if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) TextPaneMouseUp();
                return false;
            case QEvent::MouseButtonDblClick:
                EditDoubleClick();
                return true;
            case QEvent::MouseMove:
                EditMouseMove(static_cast<QMouseEvent*>(event));
                return true;
            case QEvent::InputMethod:
                EditInputMethod(static_cast<QInputMethodEvent*>(event));
                return true;
            case QEvent::InputMethodQuery: {
                auto* query = static_cast<QInputMethodQueryEvent*>(event);
                // Only the cursor rectangle and the enabled flag are answered; all other queries
                // are left as they are.
                for (Qt::InputMethodQuery q : {Qt::ImCursorRectangle, Qt::ImEnabled}) {
                    if (query->queries() & q) query->setValue(q, InputMethodAnswer(q));
                }
                query->accept();
                return true;
            }
            case QEvent::Wheel: {
                auto* wheel = static_cast<QWheelEvent*>(event);
                // The wheel adds up angle deltas and gives whole notches; a partial notch scrolls
                // nothing yet.
                TextPaneMouseWheel(textWheel_.Add(wheel->angleDelta().y()));
                return true;
            }
            default:
                break;
        }
    } else if (watched == LineNumberPane) {
        if (event->type() == QEvent::Paint) {
            ShowMarginPane();
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            // A right click on the margin asks for a line number to jump to.
            LineNumberPaneRightButtonUp();
            return true;
        }
        if (event->type() == QEvent::Wheel) {
            TextPaneMouseWheel(textWheel_.Add(static_cast<QWheelEvent*>(event)->angleDelta().y()));
            return true;
        }
    } else if (watched == FunctionListBox) {
        switch (event->type()) {
            case QEvent::Paint:
                ShowFunctionPane();
                return true;
            case QEvent::Resize:
                // A new size needs a new row count and scroll range, so the whole list is
                // repainted.
                RepaintFunctionList();
                return false;
            case QEvent::Wheel:
                FunctionListBoxMouseWheel(
                    functionWheel_.Add(static_cast<QWheelEvent*>(event)->angleDelta().y()));
                return true;
            case QEvent::MouseMove:
                FunctionListBoxMouseMove(
                    static_cast<QMouseEvent*>(event)->position().toPoint().y());
                return true;
            case QEvent::MouseButtonPress: {
                auto* mouse = static_cast<QMouseEvent*>(event);
                FunctionListBoxMouseDown(mouse->button(), mouse->position().toPoint().y(),
                                         mouse->globalPosition().toPoint());
                return true;
            }
            default:
                break;
        }
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

void DocumentWindow::CaretTimerTimer() {
    // The first tick after activation or a font change sets the window up and applies any jump
    // that was waiting.
    if (!doc_.Initialised) {
        if (doc_.FileType == kTypeAsm) doc_.TabWidth = 8;
        doc_.Initialised = true;
        host_.ChildActivated(*this);
        doc_.VisibleRows = std::max(0, TextPane->height() / doc_.LineHeight - 1);
        fullPaintPending_ = true;
        TextPane->update();
        LineNumberPane->update();
        if (doc_.PendingJumpLine != 0 || doc_.PendingJumpColumn > 1) {
            GoToLineAndColumn(doc_, doc_.PendingJumpLine, doc_.PendingJumpColumn);
            doc_.PendingJumpLine = doc_.PendingJumpColumn = 0;
        }
    }
    // Every tick closes the current undo group, so edits from different ticks undo separately.
    ++doc_.UndoGroupCounter;
    // A pane about to be drawn afresh would wipe the bar at once.
    if (!fullPaintPending_) DrawCaret(doc_);
}

void DocumentWindow::DragScrollTimerTimer() {
    // The drag scroll paints the rows it changes itself; the scroll bar only follows.
    ScrollLock = true;
    // The mouse's position relative to the pane decides which way and whether to scroll.
    DragScrollTick(doc_, gestures_, TextPane->mapFromGlobal(QCursor::pos()).y());
    ScrollLock = false;
    ShowEdit();
}

void DocumentWindow::TextScrollBarChange(int position) {
    if (ScrollLock) return;
    // ScrollTopLineTo returns the previous top line, from which RepaintAfterScroll works out how
    // far the pixels move.
    const int old = ScrollTopLineTo(doc_, gestures_, position);
    if (gestures_.DragScrolling) {
        RepaintText();
        UpdateCaretDisplay();
        return;
    }
    // Before set-up nothing is drawn; the first tick paints everything.
    if (!doc_.Initialised) return;
    if (fullPaintPending_) {
        // The back buffer is stale: moving its pixels would show old rows.
        RepaintText();
    } else {
        // Moves the pixels and paints only the uncovered rows when it can.
        RepaintAfterScroll(doc_, old);
    }
    UpdateCaretDisplay();
}

void DocumentWindow::SideScrollBarChange(int position) {
    LeftColumnLabel->setText(QString::number(position));
    // Changing the left column shifts every row, so the whole pane is redrawn.
    doc_.LeftCol = position;
    RepaintText();
    UpdateCaretDisplay();
}

void DocumentWindow::UpdateSideScrollRange() {
    // A line's bytes stand for its cells here (a TAB counts one): the caret's own column
    // takes the range further when it goes beyond.
    size_t widest = 0;
    // Example: lines of 10, 80 and 40 bytes give a widest of 80; a TAB counts one byte.
    for (int i = 0; i <= doc_.LastLine; ++i)
        widest = std::max(widest, doc_.Lines[static_cast<size_t>(i)].size());
    const int columns = doc_.CharWidth > 0 ? TextPane->width() / doc_.CharWidth : 0;
    const int maximum = SideScrollMaximum(
        static_cast<int>(std::min<size_t>(widest, std::numeric_limits<int>::max() / 2)),
        doc_.LeftCol, columns);
    if (SideScrollBar->maximum() != maximum) SideScrollBar->setMaximum(maximum);
}

void DocumentWindow::SetColumnScrollPosition(int position) {
    // The range reaches the new position before the bar takes it, or the bar would clamp it.
    if (position > SideScrollBar->maximum()) SideScrollBar->setMaximum(position);
    // setValue does not signal when the value is unchanged, so the change handler is called
    // directly to apply the column all the same.
    if (SideScrollBar->value() != position) {
        SideScrollBar->setValue(position);
    } else {
        SideScrollBarChange(position);
    }
}

void DocumentWindow::FunctionListScrollBarChange(int position) {
    const int entries = static_cast<int>(doc_.FuncList.size());
    // Held so the last page stays full. With 40 entries, 15 rows and a position of 30, the top is
    // 25.
    doc_.FuncListTop = std::min(position, std::max(0, entries - doc_.FuncListRows));
    RepaintFunctionList();
}

void DocumentWindow::FunctionListBoxMouseMove(int y) {
    // A released buffer is rebuilt before row geometry is read from its canvas.
    RestoreFunctionBuffer();
    // Example: rows 16 high and y 40 give row 2.
    const int row = y / FunctionListRowHeight(*functionCanvas_);
    if (row == HoveredRow) return;
    const int width = platform::PaneSizeOf(functionImage_).width();
    // While a full repaint is pending, only the hover row is recorded; that paint draws the
    // highlight.
    if (!functionPaintPending_) {
        if (EntryAtRow(doc_, HoveredRow) >= 0) {
            PaintFunctionListRow(doc_, *functionCanvas_, HoveredRow, width, false);
        }
        if (EntryAtRow(doc_, row) >= 0)
            PaintFunctionListRow(doc_, *functionCanvas_, row, width, true);
    }
    HoveredRow = row;
}

void DocumentWindow::FunctionListBoxMouseDown(Qt::MouseButton button, int y, const QPoint& globalAt) {
    // Events with no button are ignored.
    if (button == Qt::NoButton) return;
    RestoreFunctionBuffer();
    const int row = y / FunctionListRowHeight(*functionCanvas_);
    const int entry = EntryAtRow(doc_, row);
    if (entry < 0) return;
    if (button == Qt::LeftButton) {
        // The text pane takes focus only when the jump succeeds.
        if (JumpToFunction(doc_, entry)) TextPane->setFocus();
        return;
    }
    // The right-clicked row is highlighted, and its function body selected, before the menu opens
    // for it.
    FunctionListBoxMouseMove(y);
    if (!SelectFunctionBody(doc_, entry)) return;
    RepaintText();
    FunctionListMenu->popup(globalAt);
}

void DocumentWindow::FuncListCopyClick() {
    PutOnClipboard(platform::DesktopClipboard(), ExportFunctionList(doc_));
    // Drops the body selection the right click made, by collapsing its end onto its start.
    doc_.Selection.End.Line = doc_.Selection.Start.Line;
    RepaintText();
}

void DocumentWindow::TextPaneMouseWheel(int notches) {
    if (notches == 0) return;
    const int top =
        ScrolledTopLine(doc_.TopLine, notches * kWheelLines, doc_.LastLine, doc_.VisibleRows);
    UpdateCaretDisplay();
    SetLineScrollPosition(top);
}

void DocumentWindow::FunctionListBoxMouseWheel(int notches) {
    if (notches == 0) return;
    const int entries = static_cast<int>(doc_.FuncList.size());
    const int top =
        ScrolledTopLine(doc_.FuncListTop, notches * kWheelLines, entries, doc_.FuncListRows);
    // The maximum is raised when needed, so the bar does not clamp the new top.
    if (FunctionListScrollBar->maximum() < top) FunctionListScrollBar->setMaximum(top);
    FunctionListScrollBar->setValue(top);
}

void DocumentWindow::TextPaneMouseUp() {
    CaretTimer.start();
    DragScrollTimer.stop();
    gestures_.MouseSelecting = false;
    // Ends the drag; the blink and drag-scroll timers have already been set for a caret at rest.
    FinishMouseSelection(doc_, gestures_);
}

void DocumentWindow::LineNumberPaneRightButtonUp() {
    const int number = host_.Dialogs().AskLineNumber(Caption());
    // The dialog answers a 1-based line number, and GoToLine takes it 0-based.
    GoToLine(doc_, number - 1);
    CaretTimer.start();
}

void DocumentWindow::FunctionEditCancelClick() {
    doc_.Selection.End.Line = doc_.Selection.Start.Line;
    RepaintText();
}

void DocumentWindow::ToggleFunctionPane() {
    if (FunctionListPanel->isVisible()) {
        FunctionListPanel->hide();
    } else {
        FunctionListPanel->show();
        // On showing, the pane takes its stored width at once instead of the splitter's guess.
        ApplyFunctionPaneWidth();
    }
    // The host is told so it can rearrange what depends on this window's layout.
    host_.ChildLayoutChanged(*this);
}

// isHidden reports only an explicit hide, so the answer holds even while the window itself is not
// shown.
bool DocumentWindow::FunctionPaneShown() const { return !FunctionListPanel->isHidden(); }

void DocumentWindow::ApplyFunctionPaneWidth() {
    if (FunctionListPanel->isHidden()) return;
    const int total = PaneSplitter->width();
    // The stored width is fitted to the window's width; the text side gets the rest less the
    // handle.
    const int pane = FuncPaneWidthFor(doc_.FuncPaneWidth, width());
    PaneSplitter->setSizes({pane, std::max(0, total - pane - PaneSplitter->handleWidth())});
}

void DocumentWindow::SplitterMoved() {
    const int left = PaneSplitter->sizes().value(0);
    // The dragged width is passed through the pane's width rules; a width they change is pushed
    // back to the splitter.
    const int pane = FuncPaneWidthAfterSplitter(left, left);
    if (pane != left) {
        const int total = PaneSplitter->width();
        PaneSplitter->setSizes({pane, std::max(0, total - pane - PaneSplitter->handleWidth())});
    }
    doc_.FuncPaneWidth = pane;
}

void DocumentWindow::resizeEvent(QResizeEvent* event) {
    QMdiSubWindow::resizeEvent(event);
    // While the host arranges the windows it sets their layout itself, so the pane width is not
    // re-applied here.
    if (!host_.ArrangingChildren()) ApplyFunctionPaneWidth();
    ShowTitle();
}

void DocumentWindow::changeEvent(QEvent* event) {
    QMdiSubWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) ShowTitle();
}

void DocumentWindow::FormActivate() {
    // From the first activation on, an inactive window draws its caret as a bar.
    showsInactiveCaret_ = true;
    host_.ChildActivated(*this);
    CaretTimer.start();
    doc_.IsActive = true;
    TextPane->setFocus();
    // Drawn afresh: the inactive caret bar goes, and a jump made while the window was
    // inactive shows.
    if (doc_.Initialised) RepaintText();
    // The first tick sets the window up; it runs at once so that the document shows without
    // waiting a whole timer period.
    if (!doc_.Initialised)
        QTimer::singleShot(0, this, [this] {
            if (!doc_.Initialised) CaretTimerTimer();
        });
    CheckFileOnDiskSoon();
}

void DocumentWindow::CheckFileOnDiskSoon() {
    // Asked once the activation is over: a dialog opened inside it would take the front
    // from the window while it is still coming there.
    QTimer::singleShot(0, this, [this] {
        // Only a window still active when the check comes asks about its file.
        if (doc_.IsActive) CheckFileOnDisk();
    });
}

void DocumentWindow::CheckFileOnDisk() {
    // Reloads only when OfferReloadAfterDiskChange says to.
    if (OfferReloadAfterDiskChange(doc_)) ReloadFromDisk();
}

void DocumentWindow::ReloadFromDisk() {
    if (doc_.FilePath.empty()) return;  // a new document has no file to read
    // Every view of the document is then redrawn, since lines, functions and the caret may all
    // have changed.
    ReloadDocument(doc_);
    fullPaintPending_ = true;
    TextPane->update();
    LineNumberPane->update();
    RepaintFunctionList();
    UpdateCaretDisplay();
}

void DocumentWindow::FormDeactivate() {
    doc_.IsActive = false;
    // Only the active window blinks; the others keep a grey bar that needs no ticks. The
    // tick's undo group ends here as it would have at the next tick.
    CaretTimer.stop();
    ++doc_.UndoGroupCounter;
    if (textCanvas_) textCanvas_->HideCaret();
    DrawInactiveCaret();
    // The buffers outlive the deactivation by kBackBufferReleaseMs, so paints that come right
    // after still find them.
    ReleaseBackBuffersLater();
}

bool DocumentWindow::FormCloseQuery() {
    if (doc_.Modified) {
        // Choice 1 saves, 2 discards the edits, and any other answer cancels the close.
        switch (host_.Dialogs().AskSaveChoice(doc_.FilePath)) {
            case 1:
                // A read-only or truncated file goes to Save As instead, and the window stays open
                // for now.
                if (doc_.ReadOnlyFile || doc_.Truncated) {
                    host_.SaveChildAs(*this);
                    return false;
                }
                // A save that fails has said why; the window stays with its edits.
                if (!SaveDocument(doc_, true)) return false;
                break;
            case 2:
                break;
            default:
                return false;
        }
    }
    CaretTimer.stop();
    // Only a window that will close drops the document's changes.
    DropDocumentChanges(doc_);
    return true;
}

void DocumentWindow::FormClose() {
    CaretTimer.stop();
    DragScrollTimer.stop();
    host_.ChildClosed(*this);
}

void DocumentWindow::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        // A refused close leaves the window and its edits as they are.
        event->ignore();
        return;
    }
    FormClose();
    QMdiSubWindow::closeEvent(event);
}

// DocumentView

void DocumentWindow::SetLineScrollRange(int maximum, int pageSize) {
    // Blocked so that a new range does not move the view through TextScrollBarChange.
    const QSignalBlocker block(TextScrollBar);
    // Example: 100 lines and a 20-line page give a range of 0..80. A document shorter than a page
    // gives 0..0.
    TextScrollBar->setRange(0, std::max(0, maximum - pageSize));
    TextScrollBar->setPageStep(std::max(1, pageSize));
}

int DocumentWindow::LineScrollPosition() const { return TextScrollBar->value(); }

void DocumentWindow::SetLineScrollPosition(int position) {
    // The maximum is raised without signals, so the bar can take a top beyond the range.
    if (position > TextScrollBar->maximum()) {
        const QSignalBlocker block(TextScrollBar);
        TextScrollBar->setMaximum(position);
    }
    // An unchanged value gives no signal, so the change handler is called directly.
    if (TextScrollBar->value() == position) {
        TextScrollBarChange(position);
    } else {
        TextScrollBar->setValue(position);
    }
}

void DocumentWindow::RepaintText() {
    // Inside the pane's own paint the rows are drawn at once.
    if (inTextPaint_) {
        RepaintAllRows();
        return;
    }
    // Drawn at the next paint, once, however many changes ask for it meanwhile.
    fullPaintPending_ = true;
    TextPane->update();
}

void DocumentWindow::UpdateCaretDisplay() {
    SetCaretLabel(CaretLabelText(doc_));
    // The position is fed from the caret's screen column less the left column, times the character
    // width.
    SetCompositionPosition((doc_.Caret.ScreenCol - doc_.LeftCol) * doc_.CharWidth + 1,
                           doc_.LineHeight * doc_.Caret.Row);
    ShowCaret();
}

void DocumentWindow::SetTypeLabel(const std::string& label) { FileTypeLabel->setText(FromUtf8(label)); }

void DocumentWindow::SetCaretLabel(const std::string& text) { CaretPositionLabel->setText(FromUtf8(text)); }

void DocumentWindow::SetCompositionPosition(int, int) {
    // The coordinates are not used: the input method is asked to query again, and
    // InputMethodAnswer computes the rectangle from the caret.
    if (TextPane->hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

void DocumentWindow::RestoreBackBuffers() {
    // Nothing to do while both canvases exist.
    if (textCanvas_ && marginCanvas_) return;
    // Drawn on buffers made afresh, the rows are all drawn again at the next paint.
    EnsureBackBuffers();
    TextPane->update();
    LineNumberPane->update();
    // A rebuilt buffer on an inactive window is let go again after the delay.
    if (!doc_.IsActive) ReleaseBackBuffersLater();
}

void DocumentWindow::RestoreFunctionBuffer() {
    if (functionCanvas_) return;
    EnsureFunctionBuffer();
    FunctionListBox->update();
    if (!doc_.IsActive) ReleaseBackBuffersLater();
}

platform::Canvas* DocumentWindow::TextCanvas() {
    // The editing code draws through this canvas, so released buffers are rebuilt before it gets
    // one.
    RestoreBackBuffers();
    return textCanvas_.get();
}

platform::Canvas* DocumentWindow::MarginCanvas() {
    RestoreBackBuffers();
    return marginCanvas_.get();
}
int DocumentWindow::TextPaneWidth() const { return TextPane->width(); }
int DocumentWindow::TextPaneHeight() const { return TextPane->height(); }

// Runs every queued event, including input and paints, before returning.
void DocumentWindow::LetPendingEventsRun() { QCoreApplication::processEvents(); }

void DocumentWindow::ShowBusyNotice(const std::string& caption, const std::string& typeLabel) {
    // The wait cursor stays until HideBusyNotice restores it; calls must come in pairs.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    host_.ShowNotice("チェック", caption, typeLabel);
}

void DocumentWindow::HideBusyNotice() {
    host_.HideNotice();
    QApplication::restoreOverrideCursor();
}

// Keyboard, mouse, input method and clipboard.

namespace {

// Letters map to upper-case ASCII and digits to their ASCII characters; F-keys count up from
// kKeyF1. Backtab maps to Tab, and Shift is reported by ShiftOf. Any other key gives kKeyNone.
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
    // Meta counts as Alt.
    if (m & (Qt::AltModifier | Qt::MetaModifier)) s |= kAltHeld;
    return s;
}

std::string Utf8Of(const QString& s) {
    const QByteArray bytes = s.toUtf8();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace

void DocumentWindow::ShowEdit() {
    // Moves that extend a selection repaint rows without the caret row, which is what
    // writes the status line; it must follow the caret all the same.
    SetCaretLabel(CaretLabelText(doc_));
    TextPane->update();
    LineNumberPane->update();
}

void DocumentWindow::EditKeyDown(QKeyEvent* event) {
    // The blink stops while the key is down and restarts at its release in EditKeyUp.
    CaretTimer.stop();
    const KeyDownResult r =
        HandleKeyDown(doc_, gestures_, CoreKeyOf(event->key()), ShiftOf(event->modifiers()));
    // A refused key is not typed: after the beep its text is dropped.
    if (r.Refused) {
        QApplication::beep();
        ShowEdit();
        return;
    }
    if (r.ToggleFunctionPane) ToggleFunctionPane();
    // The host runs the search again under the name "F3".
    if (r.FindAgain) host_.SearchCommand(*this, "F3");
    if (r.AnalyseSource) {
        RecomputeAll(doc_);
        RepaintText();
        RepaintFunctionList();
    }
    const QString text = event->text();
    // The key's text is typed only for modifier sets KeyTypesText allows. Text with no CP932 form
    // beeps.
    if (!text.isEmpty() && KeyTypesText(ShiftOf(event->modifiers())) &&
        !TypeText(doc_, gestures_, Utf8Of(text))) {
        QApplication::beep();
    }
    ShowEdit();
}

void DocumentWindow::EditKeyUp(QKeyEvent* event) {
    // Auto-repeat releases are skipped, so the blink restarts only at the real release.
    if (event->isAutoRepeat()) return;
    const CompletionRequest request = HandleKeyUp(doc_, gestures_, CoreKeyOf(event->key()));
    CaretTimer.start();
    // The pop-up opens only on a document that takes edits. ShowCompletion blocks until a choice
    // is made, and ApplyCompletion gets the chosen text, empty when cancelled.
    if (request.Open && TakesEdits(doc_)) {
        ShowEdit();
        const std::string chosen = host_.ShowCompletion(*this, request);
        ApplyCompletion(doc_, gestures_, request, chosen);
        // The pop-up took the focus; it returns to the text pane.
        TextPane->setFocus();
    }
    ShowEdit();
}

void DocumentWindow::CompletionBackspace() {
    // Called by the completion pop-up: Backspace is done as a key press with no modifiers.
    HandleKeyDown(doc_, gestures_, kKeyBackspace, kNoModifier);
    ShowEdit();
}

bool DocumentWindow::CompletionType(const std::string& utf8) {
    // The pop-up reads the result to decide whether to beep.
    const bool typed = TypeText(doc_, gestures_, utf8);
    ShowEdit();
    return typed;
}

void DocumentWindow::EditInputMethod(QInputMethodEvent* event) {
    // Only committed text is inserted; composing text is not drawn.
    if (!event->commitString().isEmpty() &&
        !CommitInputText(doc_, gestures_, Utf8Of(event->commitString()))) {
        QApplication::beep();
    }
    event->accept();
    ShowEdit();
}

QVariant DocumentWindow::InputMethodAnswer(Qt::InputMethodQuery query) const {
    if (query == Qt::ImCursorRectangle) {
        // A 2-pixel bar at the caret's cell, in the pane's coordinates, so the candidate window
        // opens next to the caret.
        return QRect((doc_.Caret.ScreenCol - doc_.LeftCol) * doc_.CharWidth, doc_.Caret.Row * doc_.LineHeight,
                     2, doc_.LineHeight);
    }
    if (query == Qt::ImEnabled) return true;
    return {};
}

void DocumentWindow::EditMousePress(QMouseEvent* event) {
    // Focus comes first, so keys after the click reach the text pane.
    TextPane->setFocus();
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        CaretTimer.stop();
        PlaceCaretAtPoint(doc_, gestures_, MouseButton::Left, at.x(), at.y());
    } else if (event->button() == Qt::RightButton) {
        const TextPanePopup p =
            PlaceCaretAtPoint(doc_, gestures_, MouseButton::Right, at.x(), at.y());
        ShowEdit();
        // The placement says which items apply at this point. Paste is always enabled.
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
        return;
    }
    ShowEdit();
}

void DocumentWindow::EditMouseMove(QMouseEvent* event) {
    // Moves with no left button held are ignored.
    if (!(event->buttons() & Qt::LeftButton)) return;
    const QPoint at = event->position().toPoint();
    // DragSelectTo decides whether the pointer left the pane and the drag-scroll timer must run.
    switch (DragSelectTo(doc_, gestures_, at.x(), at.y())) {
        case DragTimer::Run: DragScrollTimer.start(); break;
        case DragTimer::Stop: DragScrollTimer.stop(); break;
        case DragTimer::Unchanged: break;
    }
    ShowEdit();
}

void DocumentWindow::EditDoubleClick() {
    SelectWordAtDoubleClick(doc_, gestures_);
    // The caret row is painted now, so the selected word shows before the next paint.
    PaintCaretRow(doc_);
    UpdateCaretDisplay();
    ShowEdit();
}

void DocumentWindow::RunEdit(void (*command)(DocumentState&, platform::Clipboard&)) {
    // Copying is allowed on a document that takes no edits; every other command beeps there.
    if (command != &CopySelection && !TakesEdits(doc_)) {
        QApplication::beep();
        return;
    }
    command(doc_, platform::DesktopClipboard());
    ShowEdit();
}

void DocumentWindow::Cut1Click() { RunEdit(&CutSelection); }
void DocumentWindow::Copy1Click() { RunEdit(&CopySelection); }
void DocumentWindow::Paste1Click() { RunEdit(&PasteClipboard); }

void DocumentWindow::SelAreaPrintClick() {
    PrintSelectionWithDialog(doc_, host_.Printer(), Caption(), host_.OpenWindows());
    RepaintText();
}

// Prints the body selected by the right click, through the same path as a selection.
void DocumentWindow::FunctionEditPrintClick() { SelAreaPrintClick(); }

void DocumentWindow::UndoExecute() {
    Undo(doc_);
    // Undo can touch any row, so every row is redrawn at once, not at the next paint.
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
    // Enables and wires the named item when the menu has it; a missing name is passed over.
    auto wire = [this](QMenu* menu, const char* name, void (DocumentWindow::*handler)()) {
        if (QAction* a = menu->findChild<QAction*>(QString::fromLatin1(name))) {
            a->setEnabled(true);
            connect(a, &QAction::triggered, this, handler);
        }
    };
    // Each command named in PopupEditCommands is wired in whichever of the two menus has an item
    // of that name.
    for (const PopupEditCommand& c : PopupEditCommands()) {
        for (QMenu* menu : {TextPaneMenu, FunctionListMenu}) {
            if (QAction* a = menu->findChild<QAction*>(QString::fromLatin1(c.Item))) {
                a->setEnabled(true);
                connect(a, &QAction::triggered, this, [this, run = c.Run] { RunEdit(run); });
            }
        }
    }
    wire(TextPaneMenu, "SelAreaPrint", &DocumentWindow::SelAreaPrintClick);
    wire(FunctionListMenu, "FunctionEditPrint", &DocumentWindow::FunctionEditPrintClick);
}

}  // namespace torvic
