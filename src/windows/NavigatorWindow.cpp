// The navigator window: its docking and width buttons, the page control with the list tabs,
// the wheel, and the routing of the lists' paint and click events to the list code.
#include "windows/NavigatorWindow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDockWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <iterator>

#include "analysis/DefinitionJump.h"
#include "navigator/NavigatorFrame.h"
#include "platform/DialogService.h"
#include "platform/Encoding.h"
#include "platform/FileSystem.h"
#include "platform/QtCanvas.h"
#include "view/TextPanePainter.h"

namespace torvic {

namespace {

// The width-button row and the compact title bar's close button share this height.
constexpr int kWidthButtonPanelHeight = 17;
constexpr int kCreatedWidth = 386;
constexpr int kCreatedHeight = 263;
// Each new list's horizontal bar starts out scrolling across this many character cells.
constexpr int kScrollBarDefaultMax = 100;  // horizontal scroll bars, in character cells

QString FromUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QToolButton* MakeButton(QWidget* parent, const QString& caption, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setText(caption);
    b->setToolTip(hint);
    b->setStatusTip(hint);
    b->setAutoRaise(true);
    return b;
}

bool FileExists(const std::string& path) { return platform::GetFileAttributes(path).Exists; }

// The dock's own title bar keeps its caption and two buttons wide; this one shrinks with the
// navigator down to the width buttons' narrowest stop: the caption gives way, the close button
// stays. A press on it reaches the dock, which starts the drag out of the site.
QWidget* MakeCompactTitleBar(QDockWidget* dock) {
    // Minimum widths of 0 and an Ignored horizontal policy on the caption let the bar shrink below
    // the caption's text.
    auto* bar = new QWidget(dock);
    bar->setMinimumWidth(0);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 0, 0, 0);
    row->setSpacing(0);
    auto* caption = new QLabel(dock->windowTitle(), bar);
    caption->setMinimumWidth(0);
    caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* close = new QToolButton(bar);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setText(QStringLiteral("×"));
    close->setToolTip(QStringLiteral("閉じる"));
    close->setAutoRaise(true);
    close->setFixedSize(kWidthButtonPanelHeight, kWidthButtonPanelHeight);
    // NoFocus keeps keyboard focus on the list while the close button is clicked.
    close->setFocusPolicy(Qt::NoFocus);
    QObject::connect(close, &QToolButton::clicked, dock, &QDockWidget::close);
    row->addWidget(caption, 1);
    row->addWidget(close);
    return bar;
}

std::string WithoutEscapes(const NavigatorRows& rows, int k) {
    return StripColourEscapes(rows.RowText(k));
}

}  // namespace

// ---- NavigatorPaintBox

NavigatorPaintBox::NavigatorPaintBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);  // the list's keys
    setMinimumSize(0, 0);
}

NavigatorPaintBox::~NavigatorPaintBox() = default;

// The back buffer is at least 1×1 even for a box of zero size. When it no longer fits the widget's
// size or pixel ratio, the old canvas goes before its image is replaced, and a new canvas is built
// over the fresh, pane-coloured image at the current point size.
platform::QtCanvas& NavigatorPaintBox::Canvas() {
    const QSize want(std::max(1, width()), std::max(1, height()));
    if (!canvas_ || !platform::BackBufferFits(image_, want, devicePixelRatio())) {
        canvas_.reset();
        image_ = platform::MakeBackBuffer(want, devicePixelRatio());
        image_.fill(platform::ToQColor(kPaneColour));
        canvas_ = std::make_unique<platform::QtCanvas>(image_, points_);
    }
    return *canvas_;
}

// Setting the same size again does nothing. Without a canvas, the size is applied when Canvas()
// next builds one.
void NavigatorPaintBox::SetFontPoints(int points) {
    if (points == points_) return;
    points_ = points;
    if (canvas_) canvas_->SetFontSize(points);
    update();
}

int NavigatorPaintBox::RowHeight() { return NavigatorRowHeight(Canvas()); }

int NavigatorPaintBox::CellWidth() { return Canvas().TextWidthW(); }

// OnPaint draws the whole list into the back buffer, which is then copied to the screen in one go;
// WA_OpaquePaintEvent means nothing is cleared first.
void NavigatorPaintBox::paintEvent(QPaintEvent*) {
    platform::QtCanvas& canvas = Canvas();
    if (OnPaint) OnPaint(canvas);
    QPainter p(this);
    p.drawImage(0, 0, image_);
}

void NavigatorPaintBox::mousePressEvent(QMouseEvent* event) {
    if (OnMouseDown) OnMouseDown(event->button(), event->position().toPoint());
}

void NavigatorPaintBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    update();
}

// ---- NavigatorTabRow

NavigatorTabRow::NavigatorTabRow(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Each tab records the sheet index it stands for, so tabs and sheets need not line up one to one.
// A click checks only this tab and then tells OnSelect.
void NavigatorTabRow::AddTab(const QString& caption, int sheet) {
    auto* tab = new QToolButton(this);
    tab->setText(caption);
    tab->setCheckable(true);
    tab->setAutoRaise(true);  // highlighted under the mouse
    tab->setFocusPolicy(Qt::StrongFocus);
    connect(tab, &QToolButton::clicked, this, [this, sheet] {
        SetCurrentSheet(sheet);
        if (OnSelect) OnSelect(sheet);
    });
    Tabs.push_back(tab);
    sheets_.push_back(sheet);
    updateGeometry();
}

void NavigatorTabRow::SetCurrentSheet(int sheet) {
    for (size_t i = 0; i < Tabs.size(); ++i) Tabs[i]->setChecked(sheets_[i] == sheet);
}

// Tabs run left to right and wrap when the next one would pass the width; a tab that is wider than
// the row still goes first on its own row. For width 100 and three tabs 40 wide, the third wraps,
// giving two rows. With move false it only measures.
int NavigatorTabRow::LayOut(int width, bool move) const {
    int x = 0, y = 0, rowHeight = 0;
    for (QToolButton* tab : Tabs) {
        const QSize s = tab->sizeHint();
        if (x > 0 && x + s.width() > width) {
            x = 0;
            y += rowHeight;
        }
        if (move) tab->setGeometry(x, y, s.width(), s.height());
        x += s.width();
        rowHeight = std::max(rowHeight, s.height());
    }
    return y + rowHeight;
}

int NavigatorTabRow::heightForWidth(int width) const { return LayOut(width, false); }

QSize NavigatorTabRow::sizeHint() const {
    const int w = std::max(width(), 1);
    return {w, heightForWidth(w)};
}

QSize NavigatorTabRow::minimumSizeHint() const { return {0, heightForWidth(std::max(width(), 1))}; }

// After each resize the tabs are laid out again. A change in wrapped height fixes the new height
// and asks the layout to make room for it.
void NavigatorTabRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int h = LayOut(width(), true);
    if (h != height()) {
        setFixedHeight(h);
        updateGeometry();
    }
}

// ---- NavigatorWindow

NavigatorWindow::NavigatorWindow(QMainWindow& frame, NavigatorHost& host)
    : QDockWidget(&frame), Files(FileExists), frame_(frame), host_(host) {
    setObjectName(QStringLiteral("NavigatorWindow"));
    setWindowTitle(QStringLiteral("TorviC Davuduvud Window"));
    setAllowedAreas(Qt::LeftDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    setTitleBarWidget(MakeCompactTitleBar(this));

    // The body is the dock's content: the width-button row on top, then the tab row and the
    // stacked sheets.
    auto* body = new QWidget(this);
    // An explicit minimum overrides the one the rows of buttons ask for, so "＜" can narrow
    // the site down to its own stop; the rows are cut at the right meanwhile.
    body->setMinimumSize(1, 0);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    WidthButtonPanel = new QWidget(body);
    WidthButtonPanel->setFixedHeight(kWidthButtonPanelHeight);
    auto* widthRow = new QHBoxLayout(WidthButtonPanel);
    widthRow->setContentsMargins(0, 0, 0, 0);
    widthRow->setSpacing(0);
    NarrowerButton = MakeButton(WidthButtonPanel, QStringLiteral("＜"), QStringLiteral("Ｗｉｎｄｏｗを狭める"));
    WiderButton = MakeButton(WidthButtonPanel, QStringLiteral("＞"), QStringLiteral("Ｗｉｎｄｏｗを広げる"));
    for (QToolButton* b : {NarrowerButton, WiderButton}) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        QPalette pal = b->palette();
        pal.setColor(QPalette::ButtonText, QColor(255, 0, 255));
        b->setPalette(pal);
        b->setFixedHeight(kWidthButtonPanelHeight);
        widthRow->addWidget(b);
    }
    widthRow->addStretch(1);
    connect(NarrowerButton, &QToolButton::clicked, this, [this] { NarrowerButtonClick(); });
    connect(WiderButton, &QToolButton::clicked, this, [this] { WiderButtonClick(); });
    column->addWidget(WidthButtonPanel);

    TabArea = new QWidget(body);
    auto* pages = new QVBoxLayout(TabArea);
    pages->setContentsMargins(0, 0, 0, 0);
    pages->setSpacing(0);
    Tabs = new NavigatorTabRow(TabArea);
    Sheets = new QStackedWidget(TabArea);
    Sheets->setMinimumSize(0, 0);
    pages->addWidget(Tabs);
    pages->addWidget(Sheets, 1);
    column->addWidget(TabArea, 1);
    BuildSheets();
    Tabs->OnSelect = [this](int sheet) { ShowSheet(sheet); };
    setWidget(body);

    // The dock filters its own events, for the title-bar drag, the keys and the wheel.
    installEventFilter(this);
    // Keys pressed on any of the navigator's buttons reach the lists too.
    for (QAbstractButton* b : body->findChildren<QAbstractButton*>()) b->installEventFilter(this);
    // The window is built hidden in the left area. The visibility and floating signals are
    // connected only after hide(), so the host is not told about set-up.
    resize(kCreatedWidth, kCreatedHeight);
    SetEditorFontSize(14);
    frame_.addDockWidget(Qt::LeftDockWidgetArea, this);
    hide();
    connect(this, &QDockWidget::visibilityChanged, this, [this] { Changed(); });
    connect(this, &QDockWidget::topLevelChanged, this, [this] { Changed(); });
}

NavigatorWindow::~NavigatorWindow() = default;

// Returns a panel holding the paint box, with a vertical bar on its right, a horizontal bar below
// it and a filler in the corner. The out-parameters receive the widgets. The vertical range starts
// empty until PaintList sets it, and every part passes its keys and wheel to the navigator's
// filter.
QWidget* NavigatorWindow::MakeListArea(QWidget* sheet, NavigatorPaintBox*& box, QScrollBar*& vertical,
                                QScrollBar*& horizontal) {
    auto* panel = new QWidget(sheet);
    panel->setAutoFillBackground(true);
    panel->setPalette(QPalette(platform::ToQColor(kPaneColour)));
    panel->setMinimumSize(0, 0);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    box = new NavigatorPaintBox(panel);
    vertical = new QScrollBar(Qt::Vertical, panel);
    horizontal = new QScrollBar(Qt::Horizontal, panel);
    horizontal->setRange(0, kScrollBarDefaultMax);
    vertical->setRange(0, 0);
    auto* corner = new QWidget(panel);
    corner->setAutoFillBackground(true);
    corner->setPalette(QPalette(platform::ToQColor(kButtonFace)));
    grid->addWidget(box, 0, 0);
    grid->addWidget(vertical, 0, 1);
    grid->addWidget(horizontal, 1, 0);
    grid->addWidget(corner, 1, 1);
    for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(vertical),
                       static_cast<QWidget*>(horizontal), corner}) {
        w->installEventFilter(this);
    }
    return panel;
}

// The five sheets are added in order, so their stack indices must match the k*Sheet constants used
// by ShowSheet and ActiveSheet.
void NavigatorWindow::BuildSheets() {
    auto sheet = [this] {
        auto* s = new QWidget(Sheets);
        s->setMinimumSize(0, 0);
        auto* layout = new QVBoxLayout(s);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        Sheets->addWidget(s);
        return s;
    };
    FunctionTreeSheet = sheet();
    MacroSheet = sheet();
    SearchSheet = sheet();
    StructSheet = sheet();
    FileSheet = sheet();

    // Function tree: the rebuild button and the level group over the tree.
    auto* toolRow = new QHBoxLayout;
    toolRow->setSpacing(0);
    RebuildButton = MakeButton(FunctionTreeSheet, QStringLiteral("再構築"),
                               QStringLiteral("ツリーを作り直します。"));
    toolRow->addWidget(RebuildButton);
    connect(RebuildButton, &QToolButton::clicked, this, [this] { host_.RebuildAnalysis(); });
    const char* captions[] = {"1", "2", "3", "4", "ALL"};
    const char* hints[] = {"１レベルづつ展開", "２レベルづつ展開", "３レベルづつ展開",
                           "４レベルづつ展開", "１０レベルまで展開"};
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        QToolButton* b = MakeButton(FunctionTreeSheet, QString::fromLatin1(captions[i]),
                                    QString::fromUtf8(hints[i]));
        b->setCheckable(true);
        // The button whose level equals Tree.Level starts checked; the exclusive group then keeps
        // one checked.
        b->setChecked(FunctionTree::kLevels[i] == Tree.Level);
        group->addButton(b);
        toolRow->addWidget(b);
        connect(b, &QToolButton::clicked, this,
                [this, i] { Tree.Level = FunctionTree::kLevels[i]; });
        LevelButtons.push_back(b);
    }
    toolRow->addStretch(1);
    static_cast<QVBoxLayout*>(FunctionTreeSheet->layout())->addLayout(toolRow);
    FunctionTreeSheet->layout()->addWidget(
        MakeListArea(FunctionTreeSheet, TreeListBox, TreeScrollBar, TreeSideScrollBar));

    // Search list: the label with the search string and the button that makes a new list.
    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(0);
    SearchLabel = new QLabel(SearchSheet);
    SearchLabel->setAlignment(Qt::AlignCenter);
    SearchLabel->setAutoFillBackground(true);
    QFont bold = SearchLabel->font();
    bold.setBold(true);
    SearchLabel->setFont(bold);
    SearchLabel->setMinimumWidth(0);
    ListSearchButton =
        MakeButton(SearchSheet, QStringLiteral("検"), QStringLiteral("選択された文字列の検索"));
    connect(ListSearchButton, &QToolButton::clicked, this, [this] { ListSearchButtonClick(); });
    searchRow->addWidget(SearchLabel, 1);
    searchRow->addWidget(ListSearchButton);
    static_cast<QVBoxLayout*>(SearchSheet->layout())->addLayout(searchRow);
    SearchSheet->layout()->addWidget(
        MakeListArea(SearchSheet, SearchListBox, SearchScrollBar, SearchSideScrollBar));
    SearchListBox->setToolTip(
        QStringLiteral("検索結果を表示しています。　クリックするとジャンプします"));
    UpdateSearchLabel();

    // File list: the refresh button over the list.
    auto* fileRow = new QHBoxLayout;
    FileListUpdateButton = MakeButton(FileSheet, QStringLiteral("更新"),
                                      QStringLiteral("ファイルツリーを更新します。"));
    connect(FileListUpdateButton, &QToolButton::clicked, this,
            [this] { FileListUpdateButtonClick(); });
    fileRow->addWidget(FileListUpdateButton);
    fileRow->addStretch(1);
    static_cast<QVBoxLayout*>(FileSheet->layout())->addLayout(fileRow);
    FileSheet->layout()->addWidget(
        MakeListArea(FileSheet, FileListBox, FileScrollBar, FileSideScrollBar));
    FileListBox->setToolTip(
        QStringLiteral("ファイル構成を表示しています。　クリックするとフォーカスします"));

    // "マクロ定義" and "構造体．．．" have no tab: their sheets stay empty and are never shown.
    Tabs->AddTab(QStringLiteral("関数ツリー"), kFunctionTreeSheet);
    Tabs->AddTab(QStringLiteral("検索リスト"), kSearchSheet);
    Tabs->AddTab(QStringLiteral("ファイルリスト"), kFileSheet);

    // Each list paints through the same routine with its own top, shown-rows, scroll and highlight
    // fields, which the routine updates in place.
    TreeListBox->OnPaint = [this](platform::Canvas& c) {
        PaintList(c, *TreeListBox, *TreeScrollBar, Tree, Tree.Top, Tree.RowsShown, Tree.LeftCells,
                  Tree.Highlighted, Tree.Depths);
    };
    SearchListBox->OnPaint = [this](platform::Canvas& c) {
        PaintList(c, *SearchListBox, *SearchScrollBar, Search, Search.SearchListTop, Search.SearchListRows,
                  Search.LeftCells, Search.Highlighted, Search.Depths);
    };
    FileListBox->OnPaint = [this](platform::Canvas& c) {
        PaintList(c, *FileListBox, *FileScrollBar, Files, Files.Top, Files.Rows, Files.LeftCells,
                  Files.Highlighted, Files.Depths);
    };
    TreeListBox->OnMouseDown = [this](Qt::MouseButton b, QPoint at) {
        TreeListBoxMouseDown(b, at);
    };
    TreeListBox->setToolTip(QStringLiteral(
        "関数の呼び出し位置を示しています。　左クリック－＞呼び出し位置　右クリック－＞定義"));
    SearchListBox->OnMouseDown = [this](Qt::MouseButton b, QPoint at) {
        SearchListBoxMouseDown(b, at);
    };
    FileListBox->OnMouseDown = [this](Qt::MouseButton b, QPoint at) {
        FileListBoxMouseDown(b, at);
    };

    // Vertical bars move the list's first row; horizontal bars set LeftCells and only repaint.
    connect(TreeScrollBar, &QScrollBar::valueChanged, this, [this](int p) {
        ScrollList(*TreeListBox, Tree.Top, Tree.RowsShown, Tree.RowCount(), p);
    });
    connect(SearchScrollBar, &QScrollBar::valueChanged, this, [this](int p) {
        ScrollList(*SearchListBox, Search.SearchListTop, Search.SearchListRows, Search.Count(), p);
    });
    connect(FileScrollBar, &QScrollBar::valueChanged, this,
            [this](int p) { ScrollList(*FileListBox, Files.Top, Files.Rows, Files.Count(), p); });
    connect(TreeSideScrollBar, &QScrollBar::valueChanged, this, [this](int p) {
        Tree.LeftCells = p;
        TreeListBox->update();
    });
    connect(SearchSideScrollBar, &QScrollBar::valueChanged, this, [this](int p) {
        Search.LeftCells = p;
        SearchListBox->update();
    });
    connect(FileSideScrollBar, &QScrollBar::valueChanged, this, [this](int p) {
        Files.LeftCells = p;
        FileListBox->update();
    });
    ShowSheet(kFunctionTreeSheet);
}

// The number of rows that fit follows from the box height and the row height. The top is pulled
// back so the last page stays full, and the bar's range and page follow from that. The highlight
// is passed relative to the page, only when the row is on it: top 10, 5 rows shown, row 12 is
// passed as 2, and row 15 is not passed.
void NavigatorWindow::PaintList(platform::Canvas& canvas, NavigatorPaintBox& box, QScrollBar& bar,
                         const NavigatorRows& rows, int& top, int& shown, int leftCells,
                         int highlighted, TreeDepthPositions& depths) {
    const int h = NavigatorRowHeight(canvas);
    shown = NavigatorRowsFor(box.height(), h);
    const int count = rows.RowCount();
    top = PulledBackTop(top, count, shown);
    const ListScrollRange range = ListScrollRangeFor(count, shown);
    {
        // The position follows the first row here; its change event would only draw again.
        const QSignalBlocker block(&bar);
        bar.setRange(0, range.LastPosition());
        bar.setPageStep(std::max(1, shown));
        bar.setValue(top);
    }
    NavigatorPage page;
    page.Top = top;
    page.Rows = shown;
    page.LeftCells = leftCells;
    if (highlighted >= top && highlighted < std::min(count, top + shown)) {
        page.Highlighted = highlighted - top;
    }
    page.Width = box.width();
    page.Height = box.height();
    PaintNavigatorRows(canvas, rows, page, depths);
}

// The bar position is clamped the same way as in painting, and the host is told the list moved.
void NavigatorWindow::ScrollList(NavigatorPaintBox& box, int& top, int rows, int count, int position) {
    top = PulledBackTop(position, count, rows);
    box.update();
    Changed();
}

void NavigatorWindow::ShowSheet(int sheet) {
    Sheets->setCurrentIndex(sheet);
    Tabs->SetCurrentSheet(sheet);
    Changed();
}

int NavigatorWindow::ActiveSheet() const { return Sheets->currentIndex(); }

// ---- docking and width

bool NavigatorWindow::Docked() const { return !isFloating() && !isHidden(); }

int NavigatorWindow::SiteWidth() const { return Docked() ? width() : 0; }

void NavigatorWindow::SetSiteWidth(int width) {
    frame_.resizeDocks({this}, {width}, Qt::Horizontal);
    Changed();
}

// A floating navigator is put back in the site first. The site is then widened to at least
// kSiteShownWidth, and a wider site keeps its width.
void NavigatorWindow::ShowNavigator() {
    if (isFloating()) setFloating(false);
    show();
    raise();
    SetSiteWidth(std::max(kSiteShownWidth, width()));
}

void NavigatorWindow::FocusShownList() { ListOfSheet(ActiveSheet()).Box->setFocus(Qt::OtherFocusReason); }

// A floating or hidden navigator ignores the buttons, and a width already at its stop is left
// unchanged.
void NavigatorWindow::NarrowerButtonClick() {
    if (!Docked()) return;
    const int w = width();
    if (NarrowedSiteWidth(w) != w) SetSiteWidth(NarrowedSiteWidth(w));
}

void NavigatorWindow::WiderButtonClick() {
    if (!Docked()) return;
    const int w = width();
    if (WidenedSiteWidth(w) != w) SetSiteWidth(WidenedSiteWidth(w));
}

// Subtracting the press offset keeps the grabbed point of the title bar under the cursor when the
// window floats.
void NavigatorWindow::StartDockDrag(const QPoint& global) {
    if (isFloating()) return;
    FloatAt(global - pressAt_);
}

// The screen is the one under the centre of a kFloatingSize square at the requested corner, then
// the one under the corner itself, then the primary screen. FloatingPlacement fits the window into
// that screen's available area.
void NavigatorWindow::FloatAt(const QPoint& topLeft) {
    // The site keeps no second client: the navigator leaves it, never over the frame's
    // menus at the screen's corner unless put there, and never partly off the screen.
    const QScreen* screen = QGuiApplication::screenAt(topLeft + QPoint(kFloatingSize / 2, kFloatingSize / 2));
    if (!screen) screen = QGuiApplication::screenAt(topLeft);
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect a = screen ? screen->availableGeometry() : QRect(0, 0, kFloatingSize, kFloatingSize);
    const ScreenBox b = FloatingPlacement(topLeft.x(), topLeft.y(), {a.x(), a.y(), a.width(), a.height()});
    setFloating(true);
    show();
    setGeometry(b.Left, b.Top, b.Width, b.Height);
    Changed();
}

// Points on or outside the window's edge are ignored, as are zero notches. Only the three tabbed
// sheets scroll, and each scroll goes through its bar, whose signal moves the list.
void NavigatorWindow::NavigatorMouseWheel(int notches, QPoint global) {
    const QPoint p = mapFromGlobal(global);
    if (p.x() <= 0 || p.y() <= 0 || p.x() >= width() || p.y() >= height()) return;
    if (notches == 0) return;
    switch (ActiveSheet()) {
        case kFunctionTreeSheet:
            TreeScrollBar->setValue(
                WheelScrolledTop(Tree.Top, notches, Tree.RowCount(), Tree.RowsShown));
            break;
        case kSearchSheet:
            SearchScrollBar->setValue(WheelScrolledTop(Search.SearchListTop, notches, Search.Count(),
                                                  Search.SearchListRows));
            break;
        case kFileSheet:
            FileScrollBar->setValue(WheelScrolledTop(Files.Top, notches, Files.Count(), Files.Rows));
            break;
        default:
            break;
    }
}

// Keys that NavigatorKey handles, and every wheel event, stop here for all watched widgets. The
// drag check applies only to the dock's own events while it is docked: a left press above the body
// arms it, and a move of at least the drag distance floats the window.
bool NavigatorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && NavigatorKey(*static_cast<QKeyEvent*>(event))) {
        return true;
    }
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // wheel_ accumulates the vertical angle delta, and its result is passed on as whole
        // notches.
        NavigatorMouseWheel(wheel_.Add(wheel->angleDelta().y()), wheel->globalPosition().toPoint());
        return true;
    }
    if (watched == this && !isFloating()) {
        // A drag by the title bar (above the body) out of the site.
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            pressed_ = mouse->button() == Qt::LeftButton &&
                       mouse->position().toPoint().y() < widget()->geometry().top();
            pressAt_ = mouse->position().toPoint();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            pressed_ = false;
        } else if (event->type() == QEvent::MouseMove && pressed_) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if ((mouse->position().toPoint() - pressAt_).manhattanLength() >=
                QApplication::startDragDistance()) {
                pressed_ = false;
                StartDockDrag(mouse->globalPosition().toPoint());
                return true;
            }
        }
    }
    return QDockWidget::eventFilter(watched, event);
}

void NavigatorWindow::SetEditorFontSize(int editorPoints) {
    const int points = NavigatorFontPoints(editorPoints);
    for (NavigatorPaintBox* box : {TreeListBox, SearchListBox, FileListBox}) box->SetFontPoints(points);
}

// Once hostGone_ is set, changes are no longer reported to the host.
void NavigatorWindow::Changed() {
    if (!hostGone_) host_.NavigatorChanged();
}

std::vector<std::string> NavigatorWindow::OpenCaptions() {
    std::vector<std::string> captions;
    // OpenFiles returns a fresh vector, so its captions can be moved out.
    for (FileListDocument& d : host_.OpenFiles()) captions.push_back(std::move(d.Caption));
    return captions;
}

// ---- function tree

void NavigatorWindow::BuildRootTree() {
    CallTreeSources sources(host_.CallTreeDocuments());
    Tree.Calls.BuildRootTree(sources);
    Tree.Top = 0;
    Tree.Highlighted = -1;
    TreeListBox->update();
    Changed();
}

void NavigatorWindow::BuildSelectedTree(const std::string& caption, const std::string& name, int line) {
    Tree.Calls.BuildSelectedTree(caption, name, line);
    Tree.Top = 0;
    Tree.Highlighted = -1;
    TreeListBox->update();
    Changed();
}

// clickBusy_ stops a second click from starting while this one is busy, because the host calls and
// OpenTreeRow's processEvents can deliver more events. The row follows from the y offset, and
// PartAt tells the expand box from the text.
void NavigatorWindow::TreeListBoxMouseDown(Qt::MouseButton button, QPoint at) {
    if (clickBusy_) return;
    const int k = Tree.Top + at.y() / std::max(1, TreeListBox->RowHeight());
    const FunctionTree::Part part = Tree.PartAt(k, at.x(), TreeListBox->CellWidth());
    if (part == FunctionTree::Part::None) return;
    clickBusy_ = true;
    const CallTreeNode node = Tree.Node(k);
    Tree.Highlighted = k;
    TreeListBox->update();
    if (part == FunctionTree::Part::Box && button == Qt::LeftButton) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        CallTreeSources sources(host_.CallTreeDocuments());
        // Expanding can take long, hence the wait cursor. A false result means the tree would grow
        // past its limit, and the error is shown after the cursor is restored.
        const bool ok = Tree.Calls.ToggleNode(sources, k, Tree.Level);
        QApplication::restoreOverrideCursor();
        if (!ok) host_.Dialogs().ShowError(std::string(kTreeOverflowMessage));
        TreeListBox->update();
        Changed();
    } else if (part == FunctionTree::Part::Text && button == Qt::LeftButton) {
        OpenTreeRow(k);
    } else if (part == FunctionTree::Part::Text && button == Qt::RightButton && node.Defined) {
        // To the definition: a static one only in the row's own file.
        const std::string name = node.Name.substr(0, node.Name.size() - 2);
        for (const CallTreeDocument& d : host_.CallTreeDocuments()) {
            const bool skipStatic = !CallTree::CaptionIsFile(d.Caption, node.File);
            if (!FindDefinitionInDocument(*d.Doc, name, skipStatic)) continue;
            host_.ActivateDocumentNamed(d.Caption);
            FindDefinitionInDocument(*d.Doc, name, skipStatic);
            break;
        }
    }
    clickBusy_ = false;
}

// CallPositionDocument picks an index into the open captions, or -1 when the row's window is not
// open, which does nothing. Events are processed after activation so the document is current
// before the jump.
void NavigatorWindow::OpenTreeRow(int k) {
    // To the first line that calls it, in the window the row names.
    const std::vector<std::string> captions = OpenCaptions();
    const int doc = Tree.Calls.CallPositionDocument(captions, k);
    if (doc < 0) return;
    const std::string caption = captions[static_cast<size_t>(doc)];
    host_.ActivateDocumentNamed(caption);
    QCoreApplication::processEvents();
    host_.GoToLineIn(caption, Tree.Calls.CallPositionLine(k));
}

// ---- search list

void NavigatorWindow::UpdateSearchLabel() {
    // The stored string is CP932 and is turned into UTF-8 for display. The count is appended only
    // after ShowSearchListCount. A yellow background marks a list that overflowed.
    QString text = QString::fromUtf8(platform::Cp932ToUtf8(searchLabelText_).c_str());
    if (showCount_) text += FromUtf8(Search.SearchListCountText());
    SearchLabel->setText(text);
    QPalette pal = SearchLabel->palette();
    pal.setColor(QPalette::Window, platform::ToQColor(Search.Overflowed ? kYellow : kButtonFace));
    pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
    SearchLabel->setPalette(pal);
}

void NavigatorWindow::ClearSearchList(const std::string& searchText) {
    Search.ClearSearchList();
    Search.SearchListTop = 0;
    searchLabelText_ = searchText;
    showCount_ = false;
    UpdateSearchLabel();
}

// The label is redrawn only on the row that first overflows the list; other rows leave it alone.
int NavigatorWindow::AddSearchListRow(const std::string& text, int line) {
    const bool wasFull = Search.Overflowed;
    const int stored = Search.AddSearchListRow(text, line);
    if (Search.Overflowed != wasFull) UpdateSearchLabel();
    return stored;
}

// Ends a search run: the count is shown, the navigator appears if it is hidden and the host is
// still there, and the search tab comes to the front.
void NavigatorWindow::ShowSearchListCount() {
    showCount_ = true;
    UpdateSearchLabel();
    if (!hostGone_ && isHidden()) ShowNavigator();
    ShowSheet(kSearchSheet);
    SearchListBox->update();
    Changed();
}

void NavigatorWindow::SearchListDocumentClosed(const std::string& caption,
                                               const std::vector<std::string>& openCaptions) {
    // Nothing changes unless the list held rows of the closed document.
    if (!Search.DropDocument(caption, openCaptions)) return;
    UpdateSearchLabel();
    SearchListBox->update();
    Changed();
}

void NavigatorWindow::SearchListBoxMouseDown(Qt::MouseButton button, QPoint at) {
    if (button != Qt::LeftButton || clickBusy_) return;
    clickBusy_ = true;
    const int h = SearchListBox->RowHeight();
    const int k = Search.SearchListTop + at.y() / std::max(1, h);
    if (k < Search.Count()) {
        Search.Highlighted = k;
        SearchListBox->update();
        // The row is highlighted on any click. ClickOnRowText decides from the row's kind, the
        // cell width and the horizontal scroll whether the click landed on the text, and only then
        // is the row opened.
        if (ClickOnRowText(at.x(), Search.Row(k).Kind, SearchListBox->CellWidth(), Search.LeftCells)) {
            OpenSearchRow(k);
        }
    }
    clickBusy_ = false;
}

void NavigatorWindow::OpenSearchRow(int k) {
    const std::vector<std::string> captions = OpenCaptions();
    const int doc = Search.DocumentOfRow(k, captions);
    if (doc < 0) return;
    const std::string caption = captions[static_cast<size_t>(doc)];
    const int line = Search.Row(k).Line;
    host_.ActivateDocumentNamed(caption);
    if (line != 0) {
        QCoreApplication::processEvents();
        host_.GoToLineIn(caption, line - 1);
    }
}

// Returns false when NextHitRow finds no row in that direction. Otherwise the hit is scrolled into
// view, highlighted and opened.
bool NavigatorWindow::GoToNextSearchHit(int step) {
    const int k = Search.NextHitRow(Search.Highlighted, step);
    if (k < 0) return false;
    HighlightRow(ListOfSheet(kSearchSheet), k);
    OpenSearchRow(k);
    return true;
}

void NavigatorWindow::ListSearchButtonClick() { host_.FindIntoSearchList(); }

// ---- file list

void NavigatorWindow::FileListCut(bool whole) {
    if (whole || fileListCutTold_) return;
    fileListCutTold_ = true;
    // After the event that filled the list: a run of documents opening goes on meanwhile.
    QTimer::singleShot(0, this, [this] {
        if (!hostGone_) host_.Dialogs().ShowMessage(kFileListLimitMessage, "ファイルリスト");
    });
}

void NavigatorWindow::RebuildFileList(const std::vector<FileListDocument>& docs) {
    const bool whole = Files.Rebuild(docs, false);
    // A list that holds everything again tells the next time it does not.
    if (whole) fileListCutTold_ = false;
    FileListCut(whole);
    FileListBox->update();
    Changed();
}

// With skipFirst, the first document of OpenFiles is left out of the list.
void NavigatorWindow::RebuildFileList(bool skipFirst) {
    std::vector<FileListDocument> docs = host_.OpenFiles();
    if (skipFirst && !docs.empty()) docs.erase(docs.begin());
    RebuildFileList(docs);
}

void NavigatorWindow::AppendFileListDocument(const FileListDocument& doc) {
    FileListCut(Files.AppendDocument(doc));
    FileListBox->update();
    Changed();
}

void NavigatorWindow::FileListUpdateButtonClick() {
    // The list shows what the texts include now, not what the last analysis found.
    host_.RefreshIncludeLists();
    RebuildFileList(false);
}

void NavigatorWindow::FileListBoxMouseDown(Qt::MouseButton button, QPoint at) {
    if (button != Qt::LeftButton || clickBusy_) return;
    clickBusy_ = true;
    const int h = FileListBox->RowHeight();
    const int k = Files.Top + at.y() / std::max(1, h);
    if (k < Files.Count()) {
        Files.Highlighted = k;
        FileListBox->update();
    }
    // A click below the last row still reaches PartAt with that row number. A box click folds or
    // unfolds the row, which may cut the list.
    switch (Files.PartAt(k, at.x(), FileListBox->CellWidth())) {
        case FileList::Part::Box:
            FileListCut(Files.ToggleRow(k, host_.OpenFiles()));
            FileListBox->update();
            Changed();
            break;
        case FileList::Part::Text:
            OpenFileRow(k);
            break;
        case FileList::Part::None:
            break;
    }
    clickBusy_ = false;
}

// An open document is activated. Otherwise a row naming a file opens it at its start, and a row
// without a file runs the open command.
void NavigatorWindow::OpenFileRow(int k) {
    const std::vector<std::string> captions = OpenCaptions();
    const int doc = Files.DocumentOfRow(k, captions);
    if (doc >= 0) {
        host_.ActivateDocumentNamed(captions[static_cast<size_t>(doc)]);
        return;
    }
    // A file the row names that is there opens itself: its folder and name are known, and
    // the browser would start in whatever folder was used last.
    if (const std::string path = Files.FileOfRow(k); !path.empty()) {
        host_.OpenFileAt(path, 0, 0);
    } else {
        host_.OpenFileCommand();
    }
}

// ---- keys

NavigatorWindow::ListView NavigatorWindow::ListOfSheet(int sheet) {
    switch (sheet) {
        case kSearchSheet:
            return {Search, Search.SearchListTop, Search.SearchListRows, Search.Highlighted,
                    SearchListBox, SearchScrollBar};
        case kFileSheet:
            return {Files, Files.Top, Files.Rows, Files.Highlighted, FileListBox, FileScrollBar};
        default:
            return {Tree, Tree.Top, Tree.RowsShown, Tree.Highlighted, TreeListBox, TreeScrollBar};
    }
}

// When TopShowingRow needs a new top, it is set on the bar and also written directly, so the row
// shows even if the bar's range is still short.
void NavigatorWindow::HighlightRow(ListView list, int k) {
    list.Highlighted = k;
    const int top = TopShowingRow(list.Top, k, list.Shown, list.Rows.RowCount());
    if (top != list.Top) {
        list.Bar->setValue(top);
        // The bar's range may not reach the row yet; the paint sets it from the first row.
        list.Top = top;
    }
    list.Box->update();
    Changed();
}

// The position wraps both ways. With three tabs, stepping -1 from the first gives ((0 - 1) % 3 +
// 3) % 3 = 2, the file list. An untabbed active sheet leaves at = 3, so a step of +1 gives the
// search list.
void NavigatorWindow::ShowNextSheet(int step) {
    static constexpr int kTabbed[] = {kFunctionTreeSheet, kSearchSheet, kFileSheet};
    constexpr int n = static_cast<int>(std::size(kTabbed));
    int at = 0;
    while (at < n && kTabbed[at] != ActiveSheet()) ++at;
    const int next = kTabbed[((at + step) % n + n) % n];
    // Focus stays on its kind of control: a tab button moves to the new tab, else the list.
    QWidget* focus = QApplication::focusWidget();
    const auto& tabs = Tabs->Tabs;
    const bool onTab = std::find(tabs.begin(), tabs.end(), focus) != tabs.end();
    ShowSheet(next);
    if (onTab) {
        for (size_t i = 0; i < std::size(kTabbed) && i < tabs.size(); ++i) {
            if (kTabbed[i] == next) tabs[i]->setFocus(Qt::TabFocusReason);
        }
    } else {
        ListOfSheet(next).Box->setFocus(Qt::TabFocusReason);
    }
}

// Ctrl+Tab steps forward through the tabs; Ctrl+Shift+Tab or Backtab steps back, while Ctrl+Alt is
// left alone. Any other modifier passes the key on. Unmodified Esc returns to the document, and
// arrows and Enter act only on the three tabbed lists.
bool NavigatorWindow::NavigatorKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers mods =
        key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    if (ctrl && !mods.testFlag(Qt::AltModifier) &&
        (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab)) {
        const bool back = key.key() == Qt::Key_Backtab || mods.testFlag(Qt::ShiftModifier);
        ShowNextSheet(back ? -1 : 1);
        return true;
    }
    if (mods != Qt::NoModifier) return false;
    if (key.key() == Qt::Key_Escape) {
        host_.ReturnToDocument();
        return true;
    }
    const int sheet = ActiveSheet();
    if (sheet != kFunctionTreeSheet && sheet != kSearchSheet && sheet != kFileSheet) return false;
    ListView list = ListOfSheet(sheet);
    switch (key.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down: {
            // MovedHighlight returns a negative value when there is no row to move to. The list
            // still takes the focus and the key is consumed.
            const int k = MovedHighlight(list.Highlighted, key.key() == Qt::Key_Up ? -1 : 1,
                                         list.Top, list.Rows.RowCount());
            list.Box->setFocus(Qt::OtherFocusReason);
            if (k >= 0) HighlightRow(list, k);
            return true;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // On a button Enter presses it; in the list it opens the highlighted row.
            if (auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
                button && isAncestorOf(button)) {
                button->click();
                return true;
            }
            const int k = list.Highlighted;
            // A highlight that is missing or out of range, or a click still in progress, swallows
            // Enter without opening anything.
            if (k < 0 || k >= list.Rows.RowCount() || clickBusy_) return true;
            clickBusy_ = true;
            if (sheet == kFunctionTreeSheet) OpenTreeRow(k);
            if (sheet == kSearchSheet) OpenSearchRow(k);
            if (sheet == kFileSheet) OpenFileRow(k);
            clickBusy_ = false;
            return true;
        }
        default:
            return false;
    }
}

// ---- state for the end-to-end tests

std::string NavigatorWindow::StateText() const {
    struct Tab {
        const char* Name;
        const NavigatorRows& Rows;
        NavigatorPaintBox* Box;
        int Top;
    };
    const Tab tabs[] = {{"tree", Tree, TreeListBox, Tree.Top},
                        {"search", Search, SearchListBox, Search.SearchListTop},
                        {"files", Files, FileListBox, Files.Top}};
    std::string out;
    // The tab shown: "tree", "search" or "files".
    const int sheet = ActiveSheet();
    out += std::string("sheet ") +
           (sheet == kSearchSheet ? "search" : sheet == kFileSheet ? "files" : "tree") + "\n";
    if (isVisible()) {
        // The centres of the tabs "関数ツリー", "検索リスト" and "ファイルリスト".
        out += "tabs";
        for (QToolButton* tab : Tabs->Tabs) {
            const QPoint centre = tab->mapToGlobal(tab->rect().center());
            out += " " + std::to_string(centre.x()) + " " + std::to_string(centre.y());
        }
        out += "\n";
        // The centres of the tree's rebuild button and its level buttons.
        out += "treebuttons";
        std::vector<QToolButton*> buttons = {RebuildButton};
        buttons.insert(buttons.end(), LevelButtons.begin(), LevelButtons.end());
        for (QToolButton* b : buttons) {
            const QPoint centre = b->mapToGlobal(b->rect().center());
            out += " " + std::to_string(centre.x()) + " " + std::to_string(centre.y());
        }
        out += "\n";
    }
    for (const Tab& t : tabs) {
        out += std::string(t.Name) + " " + std::to_string(t.Rows.RowCount()) + " " +
               std::to_string(t.Top);
        if (isVisible()) {
            const QPoint origin = t.Box->mapToGlobal(QPoint(0, 0));
            out += " " + std::to_string(origin.x()) + " " + std::to_string(origin.y()) + " " +
                   std::to_string(t.Box->RowHeight()) + " " +
                   std::to_string(t.Box->CellWidth() + 1);
        }
        out += "\n";
        for (int k = 0; k < t.Rows.RowCount(); ++k) out += WithoutEscapes(t.Rows, k) + "\n";
    }
    return out;
}

}  // namespace torvic
