/*
 * Implements one editor document window inside the multiple-document area: a hidden-by-default
 * function-list pane and a text pane with a line-number margin, a vertical scroll bar and a status
 * strip. Text is drawn into off-screen images through canvases, and the paint handlers copy those
 * images to the screen. `eventFilter` routes paint, key, mouse, wheel and input-method events from
 * the three paint boxes to the handlers here. Timer1 finishes set-up on its first tick and then
 * blinks the caret, while Timer2 auto-scrolls during a drag selection. The document state lives in
 * `doc_`, which points back here as its view, so the shared editing code calls the DocumentView
 * methods at the end to scroll, repaint and update labels.
 */
#include "document/TMDIChild.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QIcon>
#include <QPixmap>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "document/DocumentWindowRules.h"
#include "document/Editpub.h"
#include "document/Editstr.h"
#include "platform/DialogService.h"
#include "platform/QtCanvas.h"
#include "view/EditMouse.h"

namespace torvic {

namespace {

// Timer1 drives the caret blink and the first-tick set-up; Timer2 repeats auto-scroll while a drag
// selection is held outside the text pane.
constexpr int kTimer1Interval = 200;
constexpr int kTimer2Interval = 50;
constexpr int kMarginWidth = 33;
constexpr int kStatusHeight = 16;
constexpr int kMarginPoints = 10;
constexpr int kSplitterMinimum = 20;
constexpr int kWheelStep = 120;  // angle delta of one notch

const platform::Rgb kNavy{0, 0, 128};
const platform::Rgb kWhite{255, 255, 255};
const platform::Rgb kButtonFace{212, 208, 200};

// The explicit length keeps embedded NUL bytes and avoids a scan for the terminator.
QString FromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The opaque-paint attribute holds because every paint handler covers the whole box; painting
// itself is done in `eventFilter`, which is installed as the filter here.
QWidget* MakePaintBox(QWidget* parent, QObject* filter) {
    auto* box = new QWidget(parent);
    box->setAttribute(Qt::WA_OpaquePaintEvent);
    box->installEventFilter(filter);
    return box;
}

// A line's bytes as they fall on screen cells from column `leftCol` on: a TAB becomes blanks
// up to the next multiple of the tab width, and a double-byte character cut by the left edge
// becomes a blank.
std::string ScreenCells(const std::string& line, int tabWidth, int leftCol) {
    std::string cells;
    for (size_t i = 0; i < line.size();) {
        const auto b = static_cast<unsigned char>(line[i]);
        if (b == '\t') {
            // Rounds the current cell count up to the next tab stop; with tabWidth 4 and 5 cells
            // already placed, next = (5/4+1)*4 = 8, so 3 blanks are appended.
            const size_t next = (cells.size() / static_cast<size_t>(tabWidth) + 1) * static_cast<size_t>(tabWidth);
            cells.append(next - cells.size(), ' ');
            ++i;
        } else if (IsLeadByte(b) && i + 1 < line.size()) {
            cells.append(line, i, 2);
            i += 2;
        } else {
            cells += line[i++];
        }
    }
    const auto left = static_cast<size_t>(leftCol);
    // A left column at or past the end of the expanded line shows nothing.
    if (left >= cells.size()) return {};
    if (left > 0 && RoleOfByte(cells, left) == ByteRole::Trail) cells[left] = ' ';
    return cells.substr(left);
}

}  // namespace

// Only the host reference is taken here; `doc_` is wired to this view and its dialogs before the
// panes exist, so later calls from the document find a view to draw on.
TMDIChild::TMDIChild(MDIChildHost& host, QWidget* parent) : QMdiSubWindow(parent), host_(host) {
    // The window deletes itself when closed, so the host must drop its reference in `ChildClosed`
    // and not keep using it.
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
    // Only transitions of the active flag are forwarded, so repeated state changes that keep the
    // window active do not restart the timer or re-run activation.
    connect(this, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates was, Qt::WindowStates now) {
                if ((now & Qt::WindowActive) && !(was & Qt::WindowActive)) FormActivate();
                if (!(now & Qt::WindowActive) && (was & Qt::WindowActive)) FormDeactivate();
            });

    // LineHeight must be measured before VisibleRows is derived from it; e.g. a 320 px pane with
    // 16 px lines gives 320/16-1 = 19, and rows 0 to 19 are then painted.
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
    // Drawing of text stays off until Timer1's first tick sets this to true.
    doc_.Initialised = false;
}

TMDIChild::~TMDIChild() {
    // Canvases paint on the images; they go first.
    textCanvas_.reset();
    marginCanvas_.reset();
}

// Builds a horizontal splitter with the function pane (Panel1, hidden) on the left and the text
// column (margin, text, scroll bar over a status strip) on the right.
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
    // The minimum width keeps the pane from collapsing; collapsing is also disabled on the
    // splitter itself.
    Panel1->setMinimumWidth(kNarrowFuncPane);
    auto* funcLayout = new QHBoxLayout(Panel1);
    funcLayout->setContentsMargins(0, 0, 0, 0);
    funcLayout->setSpacing(0);
    PaintBox3 = MakePaintBox(Panel1, this);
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
    PaintBox2->setFixedWidth(kMarginWidth);
    PaintBox1 = MakePaintBox(panel2, this);
    PaintBox1->setCursor(Qt::IBeamCursor);
    PaintBox1->setFocusPolicy(Qt::StrongFocus);
    PaintBox1->setAttribute(Qt::WA_InputMethodEnabled);
    // The right button places the caret first and opens the pop-up itself.
    PaintBox1->setContextMenuPolicy(Qt::NoContextMenu);
    ScrollBar1 = new QScrollBar(Qt::Vertical, panel2);
    // The range stays empty until the document's line count is known during painting.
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
    // Grabbing the slider stops the blink timer, ends any drag scrolling and collapses the
    // selection to its start, so the scroll that follows is a plain view move.
    connect(ScrollBar1, &QScrollBar::sliderPressed, this, [this] {
        Timer1.stop();
        doc_.DragScrolling = false;
        doc_.SelEndLine = doc_.SelStartLine;
        doc_.SelEndCol = doc_.SelStartCol;
        RepaintText();
        UpdateCaretDisplay();
    });
    connect(ScrollBar1, &QScrollBar::sliderMoved, this, [this](int) { UpdateCaretDisplay(); });
    // The blink timer stopped on press starts again only on release.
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
    // Items whose commands come with the editing, search, jump and printing code are shown
    // but stay disabled until then.
    PopupMenu1 = new QMenu(this);
    // Every item made through this helper starts disabled with a widget-scoped shortcut; only the
    // items explicitly enabled below do anything.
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
        // Shared actions are owned by the host and added only when it supplies them, so either may
        // be absent from the menu.
        if (QAction* shared = host_.SharedAction(name)) {
            PopupMenu1->addAction(shared);
        }
    }
    add(PopupMenu1, "MakeSList", QStringLiteral("検索、呼び出しリスト作成"), {});
    PopupMenu1->addSeparator();
    add(PopupMenu1, "SelAreaPrint", QStringLiteral("選択範囲の印刷"), {});
    // The search items are found again by object name, enabled and routed to the host together
    // with this window.
    for (QAction* a : PopupMenu1->actions()) {
        const std::string name = a->objectName().toStdString();
        if (name == "Find1" || name == "FindToTop" || name == "FindToButtom" || name == "RePlace1") {
            a->setEnabled(true);
            connect(a, &QAction::triggered, this, [this, name] { host_.SearchCommand(*this, name); });
        }
    }

    PopupMenu2 = new QMenu(this);
    add(PopupMenu2, "FunctionEditCut", QStringLiteral("関数本体の切り取り"), {});
    add(PopupMenu2, "FunctionEditCopy", QStringLiteral("関数本体のコピー"), {});
    add(PopupMenu2, "FunctionEditPasteT", QStringLiteral("この関数の上側に貼り付け"), {});
    add(PopupMenu2, "FunctionEditPasteB", QStringLiteral("この関数の下側に貼り付け"), {});
    add(PopupMenu2, "FuncListCopy", QStringLiteral("関数リスト－＞クリップボード"), {});
    add(PopupMenu2, "FunctionEditPrint", QStringLiteral("この関数を印刷..."), {});
    // Cancel is the one enabled item in the function-list menu.
    QAction* cancel = add(PopupMenu2, "FunctionEditCancel", QStringLiteral("キャンセル"), {});
    cancel->setEnabled(true);
    connect(cancel, &QAction::triggered, this, &TMDIChild::FunctionEditCancelClick);
}

std::string TMDIChild::Caption() const {
    const QByteArray utf8 = windowTitle().toUtf8();
    return std::string(utf8.constData(), static_cast<size_t>(utf8.size()));
}

void TMDIChild::SetCaption(const std::string& caption) { setWindowTitle(FromUtf8(caption)); }

void TMDIChild::MeasureFont() {
    // The width of 'W' plus one pixel is used as a fixed cell width for every column.
    const QFontMetrics fm(platform::EditorFont(editorPoints_));
    // LineHeight is at least 1 because it divides pane heights to get row counts.
    doc_.LineHeight = std::max(1, fm.height());
    doc_.CharWidth = fm.horizontalAdvance(QLatin1Char('W')) + 1;
}

// After a size change the window is returned to normal state and marked uninitialised, so the next
// Timer1 tick recomputes rows and repaints everything.
void TMDIChild::SetEditorFontSize(int points) {
    editorPoints_ = points;
    PaintBox3->setFont(platform::EditorFont(points));
    if (textCanvas_) textCanvas_->SetFontSize(points);
    MeasureFont();
    if (isMaximized() || isMinimized()) showNormal();
    doc_.Initialised = false;
    textDirty_ = true;
}

// Each back buffer is recreated only when its pane size changes; the canvas is destroyed before
// its image is replaced because it draws on that image. A zero-size pane still gets a 1x1 image.
void TMDIChild::EnsureBackBuffers() {
    const QSize textSize = PaintBox1->size().expandedTo(QSize(1, 1));
    if (textImage_.size() != textSize) {
        textCanvas_.reset();
        textImage_ = QImage(textSize, QImage::Format_RGB32);
        textImage_.fill(platform::ToQColor(kNavy));
        textCanvas_ = std::make_unique<platform::QtCanvas>(textImage_, editorPoints_);
        // A fresh text image holds no text yet, so a full repaint is forced; the margin image has
        // no such flag and is only refilled.
        textDirty_ = true;
    }
    const QSize marginSize = PaintBox2->size().expandedTo(QSize(1, 1));
    if (marginImage_.size() != marginSize) {
        marginCanvas_.reset();
        marginImage_ = QImage(marginSize, QImage::Format_RGB32);
        marginImage_.fill(platform::ToQColor(kButtonFace));
        marginCanvas_ = std::make_unique<platform::QtCanvas>(marginImage_, kMarginPoints);
    }
}

// Redraws screen rows firstRow to lastRow inclusive into the text image: each row is cleared to
// the background, and rows past the document's last line stay blank.
void TMDIChild::PaintTextPane(int firstRow, int lastRow) {
    if (!textCanvas_) return;
    const int lh = doc_.LineHeight;
    const int width = textImage_.width();
    for (int row = std::max(0, firstRow); row <= lastRow; ++row) {
        const int y = row * lh;
        // Rows below the image bottom are skipped, so lastRow may exceed what fits.
        if (y >= textImage_.height()) break;
        textCanvas_->FillRect({0, y, width, y + lh}, kNavy);
        const int line = doc_.TopLine + row;
        if (line > doc_.LastLine) continue;
        // Reads `doc_.Lines` at TopLine + row, so LastLine must be a valid index into Lines.
        const std::string cells =
            ScreenCells(doc_.Lines[static_cast<size_t>(line)], doc_.TabWidth, doc_.LeftCol);
        textCanvas_->DrawText(0, y, cells, kWhite, kNavy, doc_.CharWidth, false);
    }
}

void TMDIChild::DrawCaretBar(QPainter& p) {
    if (!doc_.IsActive || !caretOn_ || !doc_.Initialised) return;
    // Example: CaretScreenCol 10, LeftCol 4, CharWidth 8 gives x = 6*8+1 = 49; the bar is 2 px
    // wide, inset 3 px from the top and bottom of the caret row.
    const int x = (doc_.CaretScreenCol - doc_.LeftCol) * doc_.CharWidth + 1;
    const int top = doc_.LineHeight * doc_.CaretRow + 3;
    const int bottom = doc_.LineHeight * (doc_.CaretRow + 1) - 3;
    p.fillRect(x, top, 2, bottom - top, Qt::white);
}

void TMDIChild::PaintBox1Paint() {
    QPainter p(PaintBox1);
    // Before set-up completes the pane is only filled with the background.
    if (!doc_.Initialised) {
        p.fillRect(PaintBox1->rect(), platform::ToQColor(kNavy));
        return;
    }
    EnsureBackBuffers();
    // While this flag is set, `RepaintText` and `UpdateCaretDisplay` draw straight into the image
    // instead of scheduling another paint.
    inTextPaint_ = true;
    doc_.VisibleRows = std::max(0, PaintBox1->height() / doc_.LineHeight - 1);
    // Clamps the view so the top line never passes LastLine - VisibleRows, and the caret row stays
    // on screen after a height change.
    doc_.TopLine = std::min(doc_.TopLine, std::max(0, doc_.LastLine - doc_.VisibleRows));
    doc_.CaretRow = std::min(doc_.CaretRow, doc_.VisibleRows);
    Label3->setText(QString::number(ScrollBar2->value()));
    UpdateLineScrollRange(doc_);
    ScrollBar1->setPageStep(std::max(1, doc_.VisibleRows));
    SyncTopLine(doc_);
    // The text image is redrawn only when marked dirty; otherwise the buffered image from earlier
    // scrolls and edits is reused.
    if (textDirty_) PaintTextPane(0, doc_.VisibleRows);
    textDirty_ = false;
    inTextPaint_ = false;
    p.drawImage(0, 0, textImage_);
    DrawCaretBar(p);
    // The host is told once, on the first completed paint of this window.
    if (!reported_painted_) {
        reported_painted_ = true;
        host_.ChildPainted(*this);
    }
}

void TMDIChild::PaintBox2Paint() {
    EnsureBackBuffers();
    QPainter p(PaintBox2);
    p.drawImage(0, 0, marginImage_);
}

void TMDIChild::PaintBox3Paint() {
    QPainter p(PaintBox3);
    p.fillRect(PaintBox3->rect(), platform::ToQColor(kNavy));
    const QFontMetrics fm(platform::EditorFont(editorPoints_));
    // Function rows are one pixel taller than the font height; the row count and scroll range come
    // from that height.
    const int rowHeight = fm.height() + 1;
    doc_.FuncListRows = std::max(0, PaintBox3->height() / rowHeight - 1);
    ScrollBar3->setPageStep(std::max(1, doc_.FuncListRows + 1));
    const int entries = static_cast<int>(doc_.FuncList.size());
    // The list scroll bar is hidden when all entries fit.
    if (entries < doc_.FuncListRows) {
        ScrollBar3->hide();
    } else {
        ScrollBar3->setRange(0, std::max(0, entries - doc_.FuncListRows));
        ScrollBar3->show();
    }
    // The list's own painter draws the headers in colour; until then they are plain text.
    QImage image(PaintBox3->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(platform::ToQColor(kNavy));
    {
        platform::QtCanvas canvas(image, editorPoints_);
        for (int row = 0; row <= doc_.FuncListRows; ++row) {
            const int at = doc_.FuncListTop + row;
            if (at >= entries) break;
            canvas.DrawText(2, row * rowHeight, doc_.FuncList[static_cast<size_t>(at)], kWhite, kNavy,
                            doc_.CharWidth, false);
        }
    }
    p.drawImage(0, 0, image);
}

// Handled events return true so the widgets do not process them too; the left-button release
// returns false after its handling so the widget still sees it.
bool TMDIChild::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PaintBox1) {
        switch (event->type()) {
            case QEvent::Paint:
                PaintBox1Paint();
                return true;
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
                if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) PaintBox1MouseUp();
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
                // Only the cursor rectangle and the enabled flag are answered for the input
                // method.
                for (Qt::InputMethodQuery q : {Qt::ImCursorRectangle, Qt::ImEnabled}) {
                    if (query->queries() & q) query->setValue(q, InputMethodAnswer(q));
                }
                query->accept();
                return true;
            }
            case QEvent::Wheel: {
                auto* wheel = static_cast<QWheelEvent*>(event);
                // A forward roll gives a positive delta, so the sign is flipped to scroll toward
                // the top; one notch is 120, and smaller deltas give 0 notches and are ignored.
                PaintBox1MouseWheel(-wheel->angleDelta().y() / kWheelStep);
                return true;
            }
            default:
                break;
        }
    } else if (watched == PaintBox2) {
        if (event->type() == QEvent::Paint) {
            PaintBox2Paint();
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            PaintBox2RightButtonUp();
            return true;
        }
        // Wheel turns over the margin scroll the text just as over the text pane.
        if (event->type() == QEvent::Wheel) {
            PaintBox1MouseWheel(-static_cast<QWheelEvent*>(event)->angleDelta().y() / kWheelStep);
            return true;
        }
    } else if (watched == PaintBox3) {
        if (event->type() == QEvent::Paint) {
            PaintBox3Paint();
            return true;
        }
        if (event->type() == QEvent::Wheel) {
            PaintBox3MouseWheel(-static_cast<QWheelEvent*>(event)->angleDelta().y() / kWheelStep);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && !doc_.FuncList.empty()) {
            PopupMenu2->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        }
    }
    return QMdiSubWindow::eventFilter(watched, event);
}


// The first tick after the window becomes uninitialised does the set-up: assembler files get tab
// width 8, rows are recomputed, a full repaint is queued and a pending jump line (0 meaning none)
// is applied once.
void TMDIChild::Timer1Timer() {
    if (!doc_.Initialised) {
        if (doc_.FileType == kTypeAsm) doc_.TabWidth = 8;
        doc_.Initialised = true;
        host_.ChildActivated(*this);
        doc_.VisibleRows = std::max(0, PaintBox1->height() / doc_.LineHeight - 1);
        textDirty_ = true;
        PaintBox1->update();
        if (doc_.PendingJumpLine != 0) {
            GoToLine(doc_, doc_.PendingJumpLine);
            doc_.PendingJumpLine = 0;
        }
    }
    // Every tick advances the undo group counter, including ticks while the window is inactive.
    ++doc_.UndoGroupCounter;
    MeasureFont();
    // The caret toggles only while active; an inactive window always has it off.
    caretOn_ = doc_.IsActive ? !caretOn_ : false;
    const int x = (doc_.CaretScreenCol - doc_.LeftCol) * doc_.CharWidth + 1;
    // Only a 4 px strip around the caret bar is repainted, starting one pixel left of its x.
    PaintBox1->update(x - 1, doc_.LineHeight * doc_.CaretRow, 4, doc_.LineHeight);
}

// Auto-scrolls one line per tick while the pointer is above or below the text pane during a drag,
// extending the selection end with it.
void TMDIChild::Timer2Timer() {
    const QPoint at = PaintBox1->mapFromGlobal(QCursor::pos());
    const int lh = doc_.LineHeight;
    if (at.y() < 0) {
        if (doc_.TopLine > 0) {
            --doc_.TopLine;
            --doc_.SelEndLine;
            if (textCanvas_) {
                // Moves rows 0 to VisibleRows-1 down by one line and redraws only the new top row.
                textCanvas_->MoveBand({0, 0, textImage_.width(), doc_.VisibleRows * lh}, lh);
                PaintTextPane(0, 0);
            }
            // ScrollLock keeps `ScrollBar1Change` from treating the bar update as a user scroll.
            ScrollLock = true;
            ScrollBar1->setValue(doc_.TopLine);
            ScrollLock = false;
            topReached_ = false;
            PaintBox1->update();
        } else if (!topReached_) {
            RepaintText();
            topReached_ = true;
        }
    } else if (at.y() > PaintBox1->height()) {
        // Nothing scrolls when the last line is already in view.
        if (doc_.LastLine < doc_.TopLine + doc_.VisibleRows) return;
        if (doc_.SelEndLine < doc_.LastLine) {
            // The selection end moves down to the last line, but the view top advances only while
            // lines remain below the pane.
            if (doc_.TopLine + doc_.VisibleRows < doc_.LastLine) ++doc_.TopLine;
            ++doc_.SelEndLine;
            if (textCanvas_) {
                // Moves rows 1 to VisibleRows up by one line and redraws only the bottom row.
                textCanvas_->MoveBand({0, lh, textImage_.width(), (doc_.VisibleRows + 1) * lh}, -lh);
                PaintTextPane(doc_.VisibleRows, doc_.VisibleRows);
            }
            ScrollLock = true;
            ScrollBar1->setValue(doc_.TopLine);
            ScrollLock = false;
            PaintBox1->update();
        } else {
            RepaintText();
        }
    }
}

void TMDIChild::ScrollBar1Change(int position) {
    if (ScrollLock) return;
    const int old = doc_.TopLine;
    doc_.TopLine = position;
    // Any scroll collapses the selection columns to the caret column.
    doc_.SelStartCol = doc_.SelEndCol = doc_.CaretCol;
    doc_.TopLine = std::min(doc_.TopLine, std::max(0, doc_.LastLine - doc_.VisibleRows));
    const int d = doc_.TopLine - old;
    // While drag scrolling, the selection end follows the caret row and the whole pane is redrawn.
    if (doc_.DragScrolling) {
        doc_.SelEndLine = doc_.TopLine + doc_.CaretRow;
        RepaintText();
        UpdateCaretDisplay();
        return;
    }
    // Band moving is chosen only when a valid, up-to-date buffer exists; otherwise the pane is
    // fully repainted.
    const ScrollDrawing how = textCanvas_ && doc_.Initialised && !textDirty_
                                  ? ScrollDrawingFor(d, doc_.VisibleRows)
                                  : ScrollDrawing::Repaint;
    const int lh = doc_.LineHeight;
    const int rows = doc_.VisibleRows + 1;
    switch (how) {
        case ScrollDrawing::MoveUp:
            // Scrolling down by d lines: with 20 rows, d = 3 and 16 px lines, the band y 48 to 320
            // moves up to 0 to 272, rows 17 to 19 are redrawn and anything below row 20 is
            // cleared.
            textCanvas_->MoveBand({0, d * lh, textImage_.width(), rows * lh}, -d * lh);
            PaintTextPane(rows - d, doc_.VisibleRows);
            textCanvas_->FillRect({0, rows * lh, textImage_.width(), textImage_.height()}, kNavy);
            PaintBox1->update();
            UpdateCaretDisplay();
            break;
        case ScrollDrawing::MoveDown:
            // Scrolling up (d negative): with d = -2 the band y 0 to 288 moves down by 32 px, and
            // rows 0 to 2 are redrawn.
            textCanvas_->MoveBand({0, 0, textImage_.width(), (rows + d) * lh}, -d * lh);
            PaintTextPane(0, -d);
            PaintBox1->update();
            UpdateCaretDisplay();
            break;
        case ScrollDrawing::Repaint:
            RepaintText();
            UpdateCaretDisplay();
            break;
    }
}

// A horizontal scroll changes every visible row, so it always repaints fully.
void TMDIChild::ScrollBar2Change(int position) {
    Label3->setText(QString::number(position));
    doc_.LeftCol = position;
    RepaintText();
    UpdateCaretDisplay();
}

void TMDIChild::ScrollBar3Change(int position) {
    const int entries = static_cast<int>(doc_.FuncList.size());
    // The list top is clamped so the last page stays full.
    doc_.FuncListTop = std::min(position, std::max(0, entries - doc_.FuncListRows));
    PaintBox3->update();
}

void TMDIChild::PaintBox1MouseWheel(int notches) {
    if (notches == 0) return;
    // Each notch moves kWheelLines lines; the result goes through the scroll bar so the bar and
    // view stay in step.
    const int top = ScrolledTopLine(doc_.TopLine, notches * kWheelLines, doc_.LastLine, doc_.VisibleRows);
    UpdateCaretDisplay();
    SetLineScrollPosition(top);
}

void TMDIChild::PaintBox3MouseWheel(int notches) {
    if (notches == 0) return;
    const int entries = static_cast<int>(doc_.FuncList.size());
    const int top = ScrolledTopLine(doc_.FuncListTop, notches * kWheelLines, entries, doc_.FuncListRows);
    // The maximum is raised first so setValue is not clamped below the computed top.
    if (ScrollBar3->maximum() < top) ScrollBar3->setMaximum(top);
    ScrollBar3->setValue(top);
}

// Ending a drag restarts the blink, stops auto-scroll and then scrolls horizontally only as far as
// needed to keep the caret column inside the pane.
void TMDIChild::PaintBox1MouseUp() {
    Timer1.start();
    Timer2.stop();
    doc_.MouseSelecting = false;
    FinishMouseSelection(doc_);
    const int columns = PaintBox1->width() / std::max(1, doc_.CharWidth);
    const int left = LeftColShowingCaret(doc_.CaretScreenCol, doc_.LeftCol, columns);
    if (left != doc_.LeftCol) {
        doc_.LeftCol = left;
        // setValue fires `ScrollBar2Change`, which repaints with the new left column.
        ScrollBar2->setValue(left);
    }
}

void TMDIChild::PaintBox2RightButtonUp() {
    // The dialog returns a 1-based line number while GoToLine takes a 0-based one.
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
}

bool TMDIChild::FunctionPaneShown() const { return !Panel1->isHidden(); }

void TMDIChild::ApplyFunctionPaneWidth() {
    if (Panel1->isHidden()) return;
    const int total = Splitter1->width();
    // The pane width is derived from the stored width and the window width through
    // `FuncPaneWidthFor`; the text side gets the rest minus the handle.
    const int pane = FuncPaneWidthFor(doc_.FuncPaneWidth, width());
    Splitter1->setSizes({pane, std::max(0, total - pane - Splitter1->handleWidth())});
}

void TMDIChild::SplitterMoved() {
    const int left = Splitter1->sizes().value(0);
    // The adjusted width replaces the dragged one when they differ, and it becomes the stored
    // width used on later resizes.
    const int pane = FuncPaneWidthAfterSplitter(left, left);
    if (pane != left) {
        const int total = Splitter1->width();
        Splitter1->setSizes({pane, std::max(0, total - pane - Splitter1->handleWidth())});
    }
    doc_.FuncPaneWidth = pane;
}

void TMDIChild::resizeEvent(QResizeEvent* event) {
    QMdiSubWindow::resizeEvent(event);
    // While the host is arranging its windows the splitter sizes are left alone.
    if (!host_.ArrangingChildren()) ApplyFunctionPaneWidth();
}

void TMDIChild::changeEvent(QEvent* event) { QMdiSubWindow::changeEvent(event); }

void TMDIChild::FormActivate() {
    host_.ChildActivated(*this);
    Timer1.start();
    doc_.IsActive = true;
    PaintBox1->setFocus();
    // The first tick sets the window up; it runs at once so that the document shows without
    // waiting a whole timer period.
    if (!doc_.Initialised) QTimer::singleShot(0, this, [this] {
        // The flag is checked again because a regular tick may already have done the set-up.
        if (!doc_.Initialised) Timer1Timer();
    });
}

void TMDIChild::FormDeactivate() {
    doc_.IsActive = false;
    caretOn_ = false;
    PaintBox1->update();
}

bool TMDIChild::FormCloseQuery() {
    if (doc_.Modified) {
        // Choice 1 saves, choice 2 discards the edits, and any other answer cancels the close.
        switch (host_.Dialogs().AskSaveChoice(doc_.FilePath)) {
            case 1:
                // Read-only or truncated documents go through Save As instead, and the window
                // stays open for now.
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
    // The flag is cleared so no later check asks about the same edits again.
    doc_.Modified = false;
    return true;
}

void TMDIChild::FormClose() {
    Timer1.stop();
    Timer2.stop();
    host_.ChildClosed(*this);
}

void TMDIChild::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window and its document open.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    QMdiSubWindow::closeEvent(event);
}

// DocumentView

void TMDIChild::SetLineScrollRange(int maximum, int pageSize) {
    // Signals are blocked so the clamp of the range does not run `ScrollBar1Change`; e.g. maximum
    // 100 with page 19 allows positions 0 to 81.
    const QSignalBlocker block(ScrollBar1);
    ScrollBar1->setRange(0, std::max(0, maximum - pageSize));
    ScrollBar1->setPageStep(std::max(1, pageSize));
}

int TMDIChild::LineScrollPosition() const { return ScrollBar1->value(); }

void TMDIChild::SetLineScrollPosition(int position) {
    // The maximum is raised silently so the requested position is not clamped away.
    if (position > ScrollBar1->maximum()) {
        const QSignalBlocker block(ScrollBar1);
        ScrollBar1->setMaximum(position);
    }
    // An unchanged value emits no valueChanged signal, so the change handler is called directly to
    // still redraw.
    if (ScrollBar1->value() == position) {
        ScrollBar1Change(position);
    } else {
        ScrollBar1->setValue(position);
    }
}

void TMDIChild::RepaintText() {
    // Inside the paint handler the rows are drawn at once; elsewhere the pane is marked dirty and
    // a paint is queued.
    if (inTextPaint_) {
        PaintTextPane(0, doc_.VisibleRows);
        return;
    }
    textDirty_ = true;
    PaintBox1->update();
}

void TMDIChild::UpdateCaretDisplay() {
    // The line shown is 1-based while the column is the 0-based screen column.
    SetCaretLabel("行：" + std::to_string(doc_.CaretLine() + 1) + "  桁：" + std::to_string(doc_.CaretScreenCol));
    SetCompositionPosition((doc_.CaretScreenCol - doc_.LeftCol) * doc_.CharWidth + 1, doc_.LineHeight * doc_.CaretRow);
    if (!inTextPaint_) PaintBox1->update();
}

void TMDIChild::SetTypeLabel(const std::string& label) { Panel6->setText(FromUtf8(label)); }

void TMDIChild::SetCaretLabel(const std::string& text) { Label1->setText(FromUtf8(text)); }

void TMDIChild::SetCompositionPosition(int, int) {
    // The coordinates are not stored; the input method is told to query the cursor rectangle again
    // through `eventFilter`.
    if (PaintBox1->hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

platform::Canvas* TMDIChild::TextCanvas() { return textCanvas_.get(); }
platform::Canvas* TMDIChild::MarginCanvas() { return marginCanvas_.get(); }
int TMDIChild::TextPaneWidth() const { return PaintBox1->width(); }
int TMDIChild::TextPaneHeight() const { return PaintBox1->height(); }

// Runs queued events so the window stays responsive during long work.
void TMDIChild::LetPendingEventsRun() { QCoreApplication::processEvents(); }

void TMDIChild::ShowBusyNotice(const std::string& caption, const std::string& typeLabel) {
    // The override cursor stacks, so each call must be paired with `HideBusyNotice`.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    host_.ShowNotice("チェック", caption, typeLabel);
}

void TMDIChild::HideBusyNotice() {
    host_.HideNotice();
    QApplication::restoreOverrideCursor();
}

}  // namespace torvic
