// The document window: its panes, scroll bars, menus and timers, the function-list pane's
// commands, and the painting of the text pane and the margin strip.
#include "windows/DocumentWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QInputMethodEvent>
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

#include "analysis/CScanner.h"
#include "document/DiskChanges.h"
#include "view/DocumentWindowRules.h"
#include "document/SourceFile.h"
#include "document/LineTable.h"
#include "windows/PaneCanvas.h"
#include "platform/DialogService.h"
#include "platform/Encoding.h"
#include "platform/FileNames.h"
#include "platform/QtCanvas.h"
#include "platform/QtClipboard.h"
#include "view/EditCommands.h"
#include "view/TextPaneMouse.h"
#include "view/CaretPlacement.h"
#include "view/TextPanePainter.h"
#include "view/FunctionListPane.h"

namespace torvic {

namespace {

// Pixels kept free at the end of the title, so the style never cuts the shortened text again.
constexpr int kTitleSlack = 4;

constexpr int kTimer1Interval = 200;
constexpr int kTimer2Interval = 50;
constexpr int kStatusHeight = 16;
constexpr int kSplitterMinimum = 20;

QString FromUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QWidget* MakePaintBox(QWidget* parent, QObject* filter) {
    auto* box = new QWidget(parent);
    box->setAttribute(Qt::WA_OpaquePaintEvent);
    box->installEventFilter(filter);
    return box;
}

}  // namespace

TMDIChild::TMDIChild(MDIChildHost& host, QWidget* parent) : QMdiSubWindow(parent), host_(host) {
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

    Timer1.setInterval(kTimer1Interval);
    Timer2.setInterval(kTimer2Interval);
    connect(&Timer1, &QTimer::timeout, this, &TMDIChild::Timer1Timer);
    connect(&Timer2, &QTimer::timeout, this, &TMDIChild::Timer2Timer);
    connect(this, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates was, Qt::WindowStates now) {
                if ((now & Qt::WindowActive) && !(was & Qt::WindowActive)) FormActivate();
                if (!(now & Qt::WindowActive) && (was & Qt::WindowActive)) FormDeactivate();
            });

    // Coming back to the editor from the terminal where git or make ran brings the window to
    // the front as much as choosing it among the others does.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive && doc_.IsActive) CheckFileOnDiskSoon();
            });
    EnsureBackBuffers();
    EnsureFunctionBuffer();
    MeasureFont();
    doc_.TopLine = 0;
    doc_.VisibleRows = std::max(0, PaintBox1->height() / doc_.LineHeight - 1);
    doc_.CaretCol = 1;
    doc_.CaretRow = 0;
    doc_.CaretScreenCol = 0;
    doc_.TabWidth = 4;
    doc_.LastLine = 0;
    doc_.FuncPaneWidth = 200;
    doc_.Truncated = false;
    doc_.Initialised = false;
}

TMDIChild::~TMDIChild() {
    // Canvases paint on the images; they go first.
    textCanvas_.reset();
    marginCanvas_.reset();
    functionCanvas_.reset();
}

void TMDIChild::BuildPanes() {
    auto* body = new QWidget(this);
    auto* outer = new QHBoxLayout(body);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    Splitter1 = new QSplitter(Qt::Horizontal, body);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->setHandleWidth(3);
    outer->addWidget(Splitter1);

    Panel1 = new QWidget(Splitter1);
    Panel1->setAutoFillBackground(true);
    Panel1->setPalette(QPalette(QColor(0, 0, 128)));
    Panel1->setMinimumWidth(kNarrowFuncPane);
    auto* funcLayout = new QHBoxLayout(Panel1);
    funcLayout->setContentsMargins(0, 0, 0, 0);
    funcLayout->setSpacing(0);
    PaintBox3 = MakePaintBox(Panel1, this);
    PaintBox3->setMouseTracking(true);
    // Its right button selects a function and opens PopupMenu2 itself.
    PaintBox3->setContextMenuPolicy(Qt::PreventContextMenu);
    ScrollBar3 = new QScrollBar(Qt::Vertical, Panel1);
    funcLayout->addWidget(PaintBox3, 1);
    funcLayout->addWidget(ScrollBar3);
    Panel1->hide();

    auto* panel2 = new QWidget(Splitter1);
    panel2->setMinimumWidth(kSplitterMinimum);
    auto* textLayout = new QVBoxLayout(panel2);
    textLayout->setContentsMargins(0, 0, 0, 0);
    textLayout->setSpacing(0);
    auto* rows = new QHBoxLayout;
    rows->setSpacing(0);
    PaintBox2 = MakePaintBox(panel2, this);
    PaintBox2->setFixedWidth(kMarginPaneWidth);
    PaintBox1 = MakePaintBox(panel2, this);
    PaintBox1->setCursor(Qt::IBeamCursor);
    PaintBox1->setFocusPolicy(Qt::StrongFocus);
    PaintBox1->setAttribute(Qt::WA_InputMethodEnabled);
    // The right button places the caret first and opens the pop-up itself.
    PaintBox1->setContextMenuPolicy(Qt::NoContextMenu);
    ScrollBar1 = new QScrollBar(Qt::Vertical, panel2);
    ScrollBar1->setRange(0, 0);
    rows->addWidget(PaintBox2);
    rows->addWidget(PaintBox1, 1);
    rows->addWidget(ScrollBar1);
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
    SpeedButton1 = new QToolButton(panel3);
    SpeedButton1->setText(QStringLiteral("⇔"));
    SpeedButton1->setToolTip(QStringLiteral("関数一覧の表示"));
    SpeedButton1->setStatusTip(QStringLiteral("関数一覧の表示"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setFixedHeight(kStatusHeight);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    Label1 = new QLabel(QStringLiteral("行 : 0     桁 :　0"), panel3);
    Label2 = new QLabel(QStringLiteral("検索："), panel3);
    Label3 = new QLabel(QStringLiteral("0"), panel3);
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label3->setMinimumWidth(30);
    ScrollBar2 = new QScrollBar(Qt::Horizontal, panel3);
    ScrollBar2->setRange(0, kMaxLeftCol);
    ScrollBar2->setFixedWidth(120);
    ScrollBar2->setToolTip(QStringLiteral("横スクロール"));
    ScrollBar2->setStatusTip(QStringLiteral("横スクロール"));
    Panel6 = new QLabel(QStringLiteral("TXT"), panel3);
    Panel6->setAlignment(Qt::AlignCenter);
    Panel6->setMinimumWidth(36);
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2),
                       static_cast<QWidget*>(Label3), static_cast<QWidget*>(Panel6)}) {
        w->setFont(small);
    }
    // A tool button 16 pixels high would be sized too narrow for its arrow and clip it.
    SpeedButton1->setFixedWidth(SpeedButton1->fontMetrics().horizontalAdvance(SpeedButton1->text()) +
                                8);
    status->addWidget(SpeedButton1);
    status->addWidget(Label1);
    status->addWidget(Label2, 1);
    status->addWidget(Label3);
    status->addWidget(ScrollBar2);
    status->addWidget(Panel6);
    textLayout->addWidget(panel3);

    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    setWidget(body);

    connect(ScrollBar1, &QScrollBar::valueChanged, this, &TMDIChild::ScrollBar1Change);
    connect(ScrollBar1, &QScrollBar::sliderPressed, this, [this] {
        Timer1.stop();
        doc_.DragScrolling = false;
        doc_.SelEndLine = doc_.SelStartLine;
        doc_.SelEndCol = doc_.SelStartCol;
        RepaintText();
        UpdateCaretDisplay();
    });
    connect(ScrollBar1, &QScrollBar::sliderMoved, this, [this](int) { UpdateCaretDisplay(); });
    connect(ScrollBar1, &QScrollBar::sliderReleased, this, [this] {
        UpdateCaretDisplay();
        Timer1.start();
    });
    connect(ScrollBar2, &QScrollBar::valueChanged, this, &TMDIChild::ScrollBar2Change);
    connect(ScrollBar3, &QScrollBar::valueChanged, this, &TMDIChild::ScrollBar3Change);
    connect(SpeedButton1, &QToolButton::clicked, this, &TMDIChild::ToggleFunctionPane);
    connect(Splitter1, &QSplitter::splitterMoved, this, [this](int, int) { SplitterMoved(); });
}

void TMDIChild::BuildPopupMenus() {
    // Items whose commands come with the editing, search and jump code are shown
    // but stay disabled until then.
    PopupMenu1 = new QMenu(this);
    auto add = [](QMenu* menu, const char* name, const QString& caption, const QString& shortcut) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        if (!shortcut.isEmpty()) a->setShortcut(QKeySequence(shortcut));
        a->setShortcutContext(Qt::WidgetShortcut);
        a->setEnabled(false);
        return a;
    };
    add(PopupMenu1, "Cut1", QStringLiteral("切り取り"), QStringLiteral("Ctrl+X"));
    add(PopupMenu1, "Copy1", QStringLiteral("コピー"), QStringLiteral("Ctrl+C"));
    add(PopupMenu1, "Paste1", QStringLiteral("貼り付け"), QStringLiteral("Ctrl+V"));
    PopupMenu1->addSeparator();
    add(PopupMenu1, "Find1", QStringLiteral("検索．．．"), QStringLiteral("Ctrl+F"));
    add(PopupMenu1, "FindToTop", QStringLiteral("上に検索　(このファイル内のみ）"), {});
    add(PopupMenu1, "FindToButtom", QStringLiteral("下に検索　（このファイル内のみ）"), {});
    add(PopupMenu1, "RePlace1", QStringLiteral("置き換え．．．"), QStringLiteral("Ctrl+R"));
    PopupMenu1->addSeparator();
    add(PopupMenu1, "TABInsert", QStringLiteral("TABインデント   　　　　　Ctrl　＋　→"), {});
    add(PopupMenu1, "TABDelete", QStringLiteral("TAB逆インデント　　　　　Ctrl　＋　←"), {});
    PopupMenu1->addSeparator();
    for (const char* name : {"FunctionIn", "FunctionOut"}) {
        if (QAction* shared = host_.SharedAction(name)) {
            PopupMenu1->addAction(shared);
        }
    }
    add(PopupMenu1, "MakeSList", QStringLiteral("検索、呼び出しリスト作成"), {});
    PopupMenu1->addSeparator();
    add(PopupMenu1, "SelAreaPrint", QStringLiteral("選択範囲の印刷"), {});
    for (QAction* a : PopupMenu1->actions()) {
        const std::string name = a->objectName().toStdString();
        if (name == "Find1" || name == "FindToTop" || name == "FindToButtom" ||
            name == "RePlace1" || name == "MakeSList") {
            a->setEnabled(true);
            connect(a, &QAction::triggered, this,
                    [this, name] { host_.SearchCommand(*this, name); });
        }
    }

    PopupMenu2 = new QMenu(this);
    add(PopupMenu2, "FunctionEditCut", QStringLiteral("関数本体の切り取り"), {});
    add(PopupMenu2, "FunctionEditCopy", QStringLiteral("関数本体のコピー"), {});
    add(PopupMenu2, "FunctionEditPasteT", QStringLiteral("この関数の上側に貼り付け"), {});
    add(PopupMenu2, "FunctionEditPasteB", QStringLiteral("この関数の下側に貼り付け"), {});
    QAction* copyList =
        add(PopupMenu2, "FuncListCopy", QStringLiteral("関数リスト－＞クリップボード"), {});
    copyList->setEnabled(true);
    connect(copyList, &QAction::triggered, this, &TMDIChild::FuncListCopyClick);
    add(PopupMenu2, "FunctionEditPrint", QStringLiteral("この関数を印刷..."), {});
    QAction* cancel = add(PopupMenu2, "FunctionEditCancel", QStringLiteral("キャンセル"), {});
    cancel->setEnabled(true);
    connect(cancel, &QAction::triggered, this, &TMDIChild::FunctionEditCancelClick);
}

std::string TMDIChild::Caption() const { return caption_; }

void TMDIChild::SetCaption(const std::string& caption) {
    caption_ = caption;
    ShowTitle();
}

QString TMDIChild::ShownCaption() const {
    // The title is only for reading: a name in Shift-JIS bytes shows as the text it spells.
    return FromUtf8(platform::ShownFileName(caption_));
}

void TMDIChild::ShowTitle() {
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
        bar.rect = QRect(0, 0, width(), style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, this));
        const int room =
            style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, this).width() -
            kTitleSlack;
        if (room > 0 && bar.fontMetrics.horizontalAdvance(full) > room) {
            shown = bar.fontMetrics.elidedText(full, Qt::ElideMiddle, room);
        }
    }
    if (windowTitle() != shown) setWindowTitle(shown);
}

void TMDIChild::MeasureFont() {
    doc_.LineHeight = std::max(1, textCanvas_->TextHeightW());
    doc_.CharWidth = textCanvas_->TextWidthW() + 1;
}

void TMDIChild::SetEditorFontSize(int points) {
    editorPoints_ = points;
    PaintBox3->setFont(platform::EditorFont(points));
    textCanvas_->SetFontSize(points);
    functionCanvas_->SetFontSize(points);
    MeasureFont();
    if (isMaximized() || isMinimized()) showNormal();
    doc_.Initialised = false;
    fullPaintPending_ = true;
    functionPaintPending_ = true;
    PaintBox1->update();
    PaintBox3->update();
}

void TMDIChild::EnsureBackBuffers() {
    const QSize textSize = PaintBox1->size().expandedTo(QSize(1, 1));
    const qreal ratio = PaintBox1->devicePixelRatio();
    if (!textCanvas_ || !platform::BackBufferFits(textImage_, textSize, ratio)) {
        textCanvas_.reset();
        textImage_ = platform::MakeBackBuffer(textSize, ratio);
        textImage_.fill(platform::ToQColor(kPaneColour));
        textCanvas_ = std::make_unique<PaneCanvas>(textImage_, editorPoints_, *PaintBox1);
        fullPaintPending_ = true;
    }
    const QSize marginSize = QSize(kMarginPaneWidth, textSize.height());
    if (!marginCanvas_ || !platform::BackBufferFits(marginImage_, marginSize, ratio)) {
        marginCanvas_.reset();
        marginImage_ = platform::MakeBackBuffer(marginSize, ratio);
        marginImage_.fill(platform::ToQColor(kPaneColour));
        marginCanvas_ = std::make_unique<PaneCanvas>(marginImage_, kMarginFontPoints, *PaintBox2);
        fullPaintPending_ = true;
    }
}

void TMDIChild::EnsureFunctionBuffer() {
    const QSize size = PaintBox3->size().expandedTo(QSize(1, 1));
    const qreal ratio = PaintBox3->devicePixelRatio();
    if (functionCanvas_ && platform::BackBufferFits(functionImage_, size, ratio)) return;
    functionCanvas_.reset();
    functionImage_ = platform::MakeBackBuffer(size, ratio);
    functionImage_.fill(platform::ToQColor(kPaneColour));
    functionCanvas_ = std::make_unique<PaneCanvas>(functionImage_, editorPoints_, *PaintBox3);
    functionPaintPending_ = true;
    HoveredRow = -1;
}

void TMDIChild::RepaintAllRows() {
    fullPaintPending_ = false;
    RepaintAll(doc_);
    if (doc_.CaretLine() <= doc_.LastLine) PaintCaretRow(doc_);
}

void TMDIChild::ShowCaret() {
    if (!doc_.Initialised || !doc_.IsActive || fullPaintPending_ || !textCanvas_) return;
    // Drawn anew where the caret stands now; the blink starts over from "on".
    textCanvas_->HideCaret();
    DrawCaret(doc_);
}

void TMDIChild::PaintBox1Paint() {
    inTextPaint_ = true;
    doc_.VisibleRows = std::max(0, PaintBox1->height() / doc_.LineHeight - 1);
    // A resized pane keeps the caret on its line: the view moves around it instead (a window
    // that resizes as it comes to the front would otherwise move a caret just placed).
    KeepCaretLineShown(doc_);
    Label3->setText(QString::number(ScrollBar2->value()));
    UpdateLineScrollRange(doc_);
    ScrollBar1->setPageStep(std::max(1, doc_.VisibleRows));
    SyncTopLine(doc_);
    // A scroll bar already at TopLine repainted through RepaintText; otherwise its change
    // did, and a back buffer that is still stale is drawn here.
    if (fullPaintPending_) RepaintAllRows();
    inTextPaint_ = false;
    UpdateCaretDisplay();
}

void TMDIChild::ShowTextPane() {
    QPainter p(PaintBox1);
    if (!doc_.Initialised) {
        p.fillRect(PaintBox1->rect(), platform::ToQColor(kPaneColour));
        return;
    }
    EnsureBackBuffers();
    if (fullPaintPending_) PaintBox1Paint();
    p.drawImage(0, 0, textImage_);
    if (!reported_painted_) {
        reported_painted_ = true;
        host_.ChildPainted(*this);
    }
}

void TMDIChild::ShowMarginPane() {
    QPainter p(PaintBox2);
    if (!doc_.Initialised) {
        p.fillRect(PaintBox2->rect(), platform::ToQColor(kPaneColour));
        return;
    }
    EnsureBackBuffers();
    // The rows of both panes are drawn together, by the text pane's painting.
    if (fullPaintPending_) PaintBox1->update();
    p.drawImage(0, 0, marginImage_);
}

void TMDIChild::SetUpScrollBar3() {
    const int entries = static_cast<int>(doc_.FuncList.size());
    const QSignalBlocker block(ScrollBar3);
    if (entries < doc_.FuncListRows) {
        ScrollBar3->hide();
        doc_.FuncListTop = 0;
        ScrollBar3->setRange(0, 0);
    } else {
        ScrollBar3->setRange(0, std::max(0, entries - doc_.FuncListRows));
        ScrollBar3->setPageStep(std::max(1, doc_.FuncListRows));
        doc_.FuncListTop = std::clamp(doc_.FuncListTop, 0, ScrollBar3->maximum());
        ScrollBar3->setValue(doc_.FuncListTop);
        ScrollBar3->show();
    }
}

void TMDIChild::PaintBox3Paint() {
    functionPaintPending_ = false;
    const int rowHeight = FunctionListRowHeight(*functionCanvas_);
    doc_.FuncListRows = FunctionListRowsFor(PaintBox3->height(), rowHeight);
    SetUpScrollBar3();
    const QSize pane = platform::PaneSizeOf(functionImage_);
    PaintFunctionList(doc_, *functionCanvas_, pane.width(), pane.height(), HoveredRow);
}

void TMDIChild::ShowFunctionPane() {
    EnsureFunctionBuffer();
    if (functionPaintPending_) PaintBox3Paint();
    QPainter p(PaintBox3);
    p.drawImage(0, 0, functionImage_);
}

void TMDIChild::RepaintFunctionList() {
    HoveredRow = -1;
    functionPaintPending_ = true;
    PaintBox3->update();
}

bool TMDIChild::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PaintBox1) {
        switch (event->type()) {
            case QEvent::Paint:
                ShowTextPane();
                return true;
            case QEvent::Resize:
                EnsureBackBuffers();
                return false;
            case QEvent::KeyPress:
                EditKeyDown(static_cast<QKeyEvent*>(event));
                return true;
            case QEvent::KeyRelease:
                EditKeyUp(static_cast<QKeyEvent*>(event));
                return true;
            case QEvent::MouseButtonPress:
                EditMousePress(static_cast<QMouseEvent*>(event));
                return true;
            case QEvent::MouseButtonRelease:
                if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                    PaintBox1MouseUp();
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
                for (Qt::InputMethodQuery q : {Qt::ImCursorRectangle, Qt::ImEnabled}) {
                    if (query->queries() & q) query->setValue(q, InputMethodAnswer(q));
                }
                query->accept();
                return true;
            }
            case QEvent::Wheel: {
                auto* wheel = static_cast<QWheelEvent*>(event);
                PaintBox1MouseWheel(textWheel_.Add(wheel->angleDelta().y()));
                return true;
            }
            default:
                break;
        }
    } else if (watched == PaintBox2) {
        if (event->type() == QEvent::Paint) {
            ShowMarginPane();
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            PaintBox2RightButtonUp();
            return true;
        }
        if (event->type() == QEvent::Wheel) {
            PaintBox1MouseWheel(textWheel_.Add(static_cast<QWheelEvent*>(event)->angleDelta().y()));
            return true;
        }
    } else if (watched == PaintBox3) {
        switch (event->type()) {
            case QEvent::Paint:
                ShowFunctionPane();
                return true;
            case QEvent::Resize:
                RepaintFunctionList();
                return false;
            case QEvent::Wheel:
                PaintBox3MouseWheel(
                    functionWheel_.Add(static_cast<QWheelEvent*>(event)->angleDelta().y()));
                return true;
            case QEvent::MouseMove:
                PaintBox3MouseMove(static_cast<QMouseEvent*>(event)->position().toPoint().y());
                return true;
            case QEvent::MouseButtonPress: {
                auto* mouse = static_cast<QMouseEvent*>(event);
                PaintBox3MouseDown(mouse->button(), mouse->position().toPoint().y(),
                                   mouse->globalPosition().toPoint());
                return true;
            }
            default:
                break;
        }
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

void TMDIChild::Timer1Timer() {
    if (!doc_.Initialised) {
        if (doc_.FileType == kTypeAsm) doc_.TabWidth = 8;
        doc_.Initialised = true;
        host_.ChildActivated(*this);
        doc_.VisibleRows = std::max(0, PaintBox1->height() / doc_.LineHeight - 1);
        fullPaintPending_ = true;
        PaintBox1->update();
        PaintBox2->update();
        if (doc_.PendingJumpLine != 0) {
            GoToLine(doc_, doc_.PendingJumpLine);
            doc_.PendingJumpLine = 0;
        }
    }
    ++doc_.UndoGroupCounter;
    // A pane about to be drawn afresh would wipe the bar at once.
    if (!fullPaintPending_) DrawCaret(doc_);
}

void TMDIChild::Timer2Timer() {
    // The drag scroll paints the rows it changes itself; the scroll bar only follows.
    ScrollLock = true;
    DragScrollTick(doc_, PaintBox1->mapFromGlobal(QCursor::pos()).y());
    ScrollLock = false;
    ShowEdit();
}

void TMDIChild::ScrollBar1Change(int position) {
    if (ScrollLock) return;
    const int old = ScrollTopLineTo(doc_, position);
    if (doc_.DragScrolling) {
        RepaintText();
        UpdateCaretDisplay();
        return;
    }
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

void TMDIChild::ScrollBar2Change(int position) {
    Label3->setText(QString::number(position));
    doc_.LeftCol = position;
    RepaintText();
    UpdateCaretDisplay();
}

void TMDIChild::SetColumnScrollPosition(int position) {
    if (ScrollBar2->value() != position) {
        ScrollBar2->setValue(position);
    } else {
        ScrollBar2Change(position);
    }
}

void TMDIChild::ScrollBar3Change(int position) {
    const int entries = static_cast<int>(doc_.FuncList.size());
    doc_.FuncListTop = std::min(position, std::max(0, entries - doc_.FuncListRows));
    RepaintFunctionList();
}

void TMDIChild::PaintBox3MouseMove(int y) {
    if (!functionCanvas_) return;
    const int row = y / FunctionListRowHeight(*functionCanvas_);
    if (row == HoveredRow) return;
    const int width = platform::PaneSizeOf(functionImage_).width();
    if (!functionPaintPending_) {
        if (EntryAtRow(doc_, HoveredRow) >= 0) {
            PaintFunctionListRow(doc_, *functionCanvas_, HoveredRow, width, false);
        }
        if (EntryAtRow(doc_, row) >= 0)
            PaintFunctionListRow(doc_, *functionCanvas_, row, width, true);
    }
    HoveredRow = row;
}

void TMDIChild::PaintBox3MouseDown(Qt::MouseButton button, int y, const QPoint& globalAt) {
    if (!functionCanvas_ || button == Qt::NoButton) return;
    const int row = y / FunctionListRowHeight(*functionCanvas_);
    const int entry = EntryAtRow(doc_, row);
    if (entry < 0) return;
    if (button == Qt::LeftButton) {
        if (JumpToFunction(doc_, entry)) PaintBox1->setFocus();
        return;
    }
    PaintBox3MouseMove(y);
    if (!SelectFunctionBody(doc_, entry)) return;
    RepaintText();
    PopupMenu2->popup(globalAt);
}

void TMDIChild::FuncListCopyClick() {
    PutOnClipboard(platform::DesktopClipboard(), ExportFunctionList(doc_));
    doc_.SelEndLine = doc_.SelStartLine;
    RepaintText();
}

void TMDIChild::PaintBox1MouseWheel(int notches) {
    if (notches == 0) return;
    const int top =
        ScrolledTopLine(doc_.TopLine, notches * kWheelLines, doc_.LastLine, doc_.VisibleRows);
    UpdateCaretDisplay();
    SetLineScrollPosition(top);
}

void TMDIChild::PaintBox3MouseWheel(int notches) {
    if (notches == 0) return;
    const int entries = static_cast<int>(doc_.FuncList.size());
    const int top =
        ScrolledTopLine(doc_.FuncListTop, notches * kWheelLines, entries, doc_.FuncListRows);
    if (ScrollBar3->maximum() < top) ScrollBar3->setMaximum(top);
    ScrollBar3->setValue(top);
}

void TMDIChild::PaintBox1MouseUp() {
    Timer1.start();
    Timer2.stop();
    doc_.MouseSelecting = false;
    FinishMouseSelection(doc_);
}

void TMDIChild::PaintBox2RightButtonUp() {
    const int number = host_.Dialogs().AskLineNumber(Caption());
    GoToLine(doc_, number - 1);
    Timer1.start();
}

void TMDIChild::FunctionEditCancelClick() {
    doc_.SelEndLine = doc_.SelStartLine;
    RepaintText();
}

void TMDIChild::ToggleFunctionPane() {
    if (Panel1->isVisible()) {
        Panel1->hide();
    } else {
        Panel1->show();
        ApplyFunctionPaneWidth();
    }
    host_.ChildLayoutChanged(*this);
}

bool TMDIChild::FunctionPaneShown() const { return !Panel1->isHidden(); }

void TMDIChild::ApplyFunctionPaneWidth() {
    if (Panel1->isHidden()) return;
    const int total = Splitter1->width();
    const int pane = FuncPaneWidthFor(doc_.FuncPaneWidth, width());
    Splitter1->setSizes({pane, std::max(0, total - pane - Splitter1->handleWidth())});
}

void TMDIChild::SplitterMoved() {
    const int left = Splitter1->sizes().value(0);
    const int pane = FuncPaneWidthAfterSplitter(left, left);
    if (pane != left) {
        const int total = Splitter1->width();
        Splitter1->setSizes({pane, std::max(0, total - pane - Splitter1->handleWidth())});
    }
    doc_.FuncPaneWidth = pane;
}

void TMDIChild::resizeEvent(QResizeEvent* event) {
    QMdiSubWindow::resizeEvent(event);
    if (!host_.ArrangingChildren()) ApplyFunctionPaneWidth();
    ShowTitle();
}

void TMDIChild::changeEvent(QEvent* event) {
    QMdiSubWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) ShowTitle();
}

void TMDIChild::FormActivate() {
    host_.ChildActivated(*this);
    Timer1.start();
    doc_.IsActive = true;
    PaintBox1->setFocus();
    // Drawn afresh: the inactive caret bar goes, and a jump made while the window was
    // inactive shows.
    if (doc_.Initialised) RepaintText();
    // The first tick sets the window up; it runs at once so that the document shows without
    // waiting a whole timer period.
    if (!doc_.Initialised)
        QTimer::singleShot(0, this, [this] {
            if (!doc_.Initialised) Timer1Timer();
        });
    CheckFileOnDiskSoon();
}

void TMDIChild::CheckFileOnDiskSoon() {
    // Asked once the activation is over: a dialog opened inside it would take the front
    // from the window while it is still coming there.
    QTimer::singleShot(0, this, [this] {
        if (doc_.IsActive) CheckFileOnDisk();
    });
}

void TMDIChild::CheckFileOnDisk() {
    if (!OfferReloadAfterDiskChange(doc_)) return;
    ReloadDocument(doc_);
    fullPaintPending_ = true;
    PaintBox1->update();
    PaintBox2->update();
    RepaintFunctionList();
    UpdateCaretDisplay();
}

void TMDIChild::FormDeactivate() {
    doc_.IsActive = false;
    if (textCanvas_) textCanvas_->HideCaret();
}

bool TMDIChild::FormCloseQuery() {
    if (doc_.Modified) {
        switch (host_.Dialogs().AskSaveChoice(doc_.FilePath)) {
            case 1:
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
    Timer1.stop();
    doc_.Modified = false;
    return true;
}

void TMDIChild::FormClose() {
    Timer1.stop();
    Timer2.stop();
    host_.ChildClosed(*this);
}

void TMDIChild::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    QMdiSubWindow::closeEvent(event);
}

// DocumentView

void TMDIChild::SetLineScrollRange(int maximum, int pageSize) {
    const QSignalBlocker block(ScrollBar1);
    ScrollBar1->setRange(0, std::max(0, maximum - pageSize));
    ScrollBar1->setPageStep(std::max(1, pageSize));
}

int TMDIChild::LineScrollPosition() const { return ScrollBar1->value(); }

void TMDIChild::SetLineScrollPosition(int position) {
    if (position > ScrollBar1->maximum()) {
        const QSignalBlocker block(ScrollBar1);
        ScrollBar1->setMaximum(position);
    }
    if (ScrollBar1->value() == position) {
        ScrollBar1Change(position);
    } else {
        ScrollBar1->setValue(position);
    }
}

void TMDIChild::RepaintText() {
    if (inTextPaint_) {
        RepaintAllRows();
        return;
    }
    // Drawn at the next paint, once, however many changes ask for it meanwhile.
    fullPaintPending_ = true;
    PaintBox1->update();
}

void TMDIChild::UpdateCaretDisplay() {
    SetCaretLabel(CaretLabelText(doc_));
    SetCompositionPosition((doc_.CaretScreenCol - doc_.LeftCol) * doc_.CharWidth + 1,
                           doc_.LineHeight * doc_.CaretRow);
    ShowCaret();
}

void TMDIChild::SetTypeLabel(const std::string& label) { Panel6->setText(FromUtf8(label)); }

void TMDIChild::SetCaretLabel(const std::string& text) { Label1->setText(FromUtf8(text)); }

void TMDIChild::SetCompositionPosition(int, int) {
    if (PaintBox1->hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

platform::Canvas* TMDIChild::TextCanvas() { return textCanvas_.get(); }
platform::Canvas* TMDIChild::MarginCanvas() { return marginCanvas_.get(); }
int TMDIChild::TextPaneWidth() const { return PaintBox1->width(); }
int TMDIChild::TextPaneHeight() const { return PaintBox1->height(); }

void TMDIChild::LetPendingEventsRun() { QCoreApplication::processEvents(); }

void TMDIChild::ShowBusyNotice(const std::string& caption, const std::string& typeLabel) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    host_.ShowNotice("チェック", caption, typeLabel);
}

void TMDIChild::HideBusyNotice() {
    host_.HideNotice();
    QApplication::restoreOverrideCursor();
}

}  // namespace torvic
