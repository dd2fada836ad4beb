// The main window: actions, menus, tool bar, the tab strip and dock panels around the MDI
// area, opening, saving and closing documents, the hand-over from later starts, and the
// state file the end-to-end tests read.
#include "app/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QThread>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "analysis/CScanner.h"
#include "analysis/DocumentLoading.h"
#include "analysis/SymbolTables.h"
#include "app/AppDialogs.h"
#include "app/DocumentNames.h"
#include "app/FrameLayout.h"
#include "app/FrameSettingsStore.h"
#include "app/ResourceFiles.h"
#include "app/SearchCommands.h"
#include "app/StartupClock.h"
#include "app/TabStrip.h"
#include "document/CaretAndScroll.h"
#include "document/DiskChanges.h"
#include "document/SourceFile.h"
#include "document/TextEdits.h"
#include "document/WordLists.h"
#include "document/WordsAtCaret.h"
#include "platform/FileNames.h"
#include "platform/FileSystem.h"
#include "platform/QtPrinterSurface.h"
#include "tools/ErrorList.h"
#include "view/DocumentPrinter.h"
#include "view/TextPaneKeys.h"
#include "view/TextPanePainter.h"
#include "windows/CompletionPopup.h"
#include "windows/ErrorListWindow.h"
#include "windows/WorkNoticeWindow.h"

namespace torvic {

namespace {

constexpr int kHandoverEventType = QEvent::User + 400;
constexpr int kFontChangeSettleRounds = 20;
constexpr int kFontChangeSettleMs = 25;
// How often the area is painted while the files of the command line open.
constexpr int kOpeningPaintMs = 250;
// How wide the window menu shows a path, in average characters of its font.
constexpr int kWindowMenuPathChars = 60;

constexpr const char* kOpenFilter =
    "Ｃソース  files (*.c;*.h;*.cs)|*.c;*.h;*.cs|ＡＳＭソース　file(*.as;*.asm;*.mac)|*.as;*.asm;*.mac|"
    "Ｃ++ソース  files (*.cpp;*.hpp;*.h)|*.cpp;*.hpp;*.h|All files (*.*)|*.*";
constexpr const char* kSaveAsFilter =
    "Ｃソース  files (*.c;*.h)|*.c;*.h|ＡＳＭソース　file(*.s;*.asm;*.mac)|*.s;*.asm;*.mac|"
    "Ｃ++ソース  files (*.cpp;*.hpp;*.h)|*.cpp;*.hpp;*.h|All files (*.*)|*.*";

std::string Shown(const std::string& path) { return platform::ShownFileName(path); }

std::string AlreadyOpenQuestion(const std::string& path) {
    return "＜＜　新しく追加して開きますか？　＞＞　" + Shown(path) + "　は、すでに開いています。";
}

class HandoverEvent : public QEvent {
public:
    explicit HandoverEvent(int index) : QEvent(static_cast<QEvent::Type>(kHandoverEventType)), Index(index) {}
    int Index;
};

QString FromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string ToUtf8(const QString& s) { return s.toUtf8().toStdString(); }

// The state files are read by a test while the editor runs. The rename keeps a reader from a
// half-written file; nothing needs them after a crash, so the disk is not waited for (with
// hundreds of documents opened, a flush per document was seconds of the wait).
void ReplaceStateFile(const QString& name, const std::string& bytes) {
    const QFileInfo target(name);
    const QString temp = target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                         QStringLiteral(".torvic-new");
    QFile file(temp);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    const auto size = static_cast<qint64>(bytes.size());
    const bool written = file.write(bytes.data(), size) == size;
    file.close();
    if (!written || std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(name).constData()) != 0)
        QFile::remove(temp);
}

// A tool bar picture: one or two characters on a small tile, since the editor ships no
// picture files. Drawn for screens of one and of two device pixels to a pixel, so that the
// tile is not a blurred enlargement on the denser one.
QIcon GlyphIcon(const QString& glyph, const QColor& ink) {
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) {
        QPixmap pix(QSize(22, 22) * ratio);
        pix.setDevicePixelRatio(ratio);
        pix.fill(Qt::transparent);
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QColor(120, 120, 120));
        p.setBrush(QColor(245, 245, 240));
        p.drawRoundedRect(QRectF(1.5, 1.5, 19, 19), 3, 3);
        QFont f = p.font();
        f.setPixelSize(glyph.size() > 1 ? 10 : 14);
        f.setBold(true);
        p.setFont(f);
        p.setPen(ink);
        p.drawText(QRect(0, 0, 22, 22), Qt::AlignCenter, glyph);
        p.end();
        icon.addPixmap(pix);
    }
    return icon;
}

QString HintOf(QString caption) {
    const qsizetype amp = caption.indexOf(QLatin1Char('('));
    if (amp > 0 && caption.indexOf(QLatin1Char('&')) > amp) caption.truncate(amp);
    const qsizetype wide = caption.indexOf(QStringLiteral("（&"));
    if (wide > 0) caption.truncate(wide);
    caption.remove(QStringLiteral("..."));
    return caption;
}

// For the end-to-end tests: every dialog or message box that opens adds its caption and
// text as one line to the state file's ".dialogs" companion.
class DialogLog : public QObject {
public:
    DialogLog(QString path, QObject* parent) : QObject(parent), path_(std::move(path)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::Show) return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || !dialog->isWindow()) return false;
        QString line = dialog->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) line += QLatin1Char('\t') + box->text();
        line.replace(QLatin1Char('\n'), QLatin1Char(' '))
            .replace(QLatin1Char('\r'), QLatin1Char(' '));
        QFile file(path_);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write((line + QLatin1Char('\n')).toUtf8());
        return false;
    }

private:
    QString path_;
};

// Tells the frame, once the events of the moment have run, that a modal dialog or message box
// was closed.
class ModalDialogWatch : public QObject {
public:
    ModalDialogWatch(std::function<void()> closed, QObject* parent)
        : QObject(parent), closed_(std::move(closed)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::Hide || e->spontaneous()) return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && dialog->isWindow() && dialog->isModal())
            QMetaObject::invokeMethod(this, closed_, Qt::QueuedConnection);
        return false;
    }

private:
    std::function<void()> closed_;
};

}  // namespace

MainWindow::MainWindow(std::vector<std::string> arguments, QWidget* parent)
    : QMainWindow(parent), arguments_(std::move(arguments)) {
    setWindowTitle(QStringLiteral("TorviC-LT"));
    setAcceptDrops(true);
    ownDialogs_ = std::make_unique<AppDialogs>(this);
    dialogs_ = ownDialogs_.get();
    WorkNotice = new WorkNoticeWindow(this);
    CompletionBox = new CompletionPopup(this);
    statePath_ = qEnvironmentVariable("TORVIC_STATE_FILE");
    if (!statePath_.isEmpty()) {
        qApp->installEventFilter(new DialogLog(statePath_ + QStringLiteral(".dialogs"), this));
    }
    qApp->installEventFilter(new ModalDialogWatch([this] { AfterModalDialog(); }, this));
    // The state file tells where the keys go.
    if (!statePath_.isEmpty()) connect(qApp, &QApplication::focusChanged, this, [this] { WriteStateFileSoon(); });

    BuildClientArea();
    Navigator = new NavigatorWindow(*this, *this);
    BuildActions();
    BuildMenus();
    BuildToolBar();
    statusBar()->showMessage(QString());

    QSettings store(QStringLiteral("Halde soft"), QStringLiteral("TorviC"));
    const FrameSettings saved = ReadFrameSettings(store);
    std::vector<Monitor> monitors;
    const auto box = [](const QRect& r) { return Box{r.x(), r.y(), r.width(), r.height()}; };
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) monitors.push_back({box(primary->geometry()), box(primary->availableGeometry())});
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary)
            monitors.push_back({box(screen->geometry()), box(screen->availableGeometry())});
    }
    ApplyFrameSettings(saved, AreaForPlacement(saved, monitors));
    if (saved.NavFloating) Navigator->FloatAt(QPoint(saved.NavX, saved.NavY));
    ownDialogs_->PlaceBeside(this);
    Search = std::make_unique<SearchCommands>(*this, *this, *Navigator);
    Search->PlaceBeside(this);
    WorkNotice->move(pos() + QPoint(200, 100));
    Compile = std::make_unique<CompileRun>(*this, *this, *this);
}

MainWindow::~MainWindow() {
    // The navigator is hidden as the frame's widgets go, after this frame has stopped being one.
    if (Navigator) Navigator->DetachHost();
    // Document windows refer to the dialogs and to this frame; they go first, every one there
    // is (also one closed and waiting to be deleted, which the area no longer lists), without
    // telling this frame.
    for (DocumentWindow* child : findChildren<DocumentWindow*>()) {
        disconnect(child, nullptr, this, nullptr);
        delete child;
    }
}

void MainWindow::UseDialogs(platform::DialogService* dialogs) {
    dialogs_ = dialogs ? dialogs : ownDialogs_.get();
    for (DocumentWindow* child : Documents()) child->Doc().Dialogs = dialogs_;
}

platform::DialogService& MainWindow::Dialogs() { return *dialogs_; }

void MainWindow::UsePrinter(platform::PrinterSurface* printer) { printer_ = printer; }

platform::PrinterSurface& MainWindow::Printer() {
    if (printer_) return *printer_;
    if (!ownPrinter_) {
        printerDevice_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        ownPrinter_ = std::make_unique<platform::QtPrinterSurface>(*printerDevice_);
    }
    return *ownPrinter_;
}

void MainWindow::PrintExecute() {
    DocumentWindow* child = ActiveDocument();
    if (!child) return;
    PrintWithDialog(child->Doc(), Printer(), child->Caption(), *this);
}

void MainWindow::PrinterSetupExecute() { Dialogs().RunPrinterSetupDialog(Printer()); }

void MainWindow::ApplyFrameSettings(const FrameSettings& read, const Box& screenArea) {
    FillLayout = read.M;
    StartWindowState = read.Ws;
    const FrameSettings s = FitOnScreen(read, screenArea);
    move(s.X, s.Y);
    resize(s.W, s.H);
    settingsPath_ = read.Path;
}

FrameSettings MainWindow::CurrentFrameSettings() const {
    FrameSettings s;
    s.Present = true;
    s.X = pos().x();
    s.Y = pos().y();
    s.W = width();
    s.H = height();
    s.M = FillLayout;
    s.Ws = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    s.Path = OpenPath;
    s.NavFloating = Navigator->isFloating() && Navigator->isVisible();
    s.NavX = Navigator->geometry().x();
    s.NavY = Navigator->geometry().y();
    return s;
}

void MainWindow::BuildClientArea() {
    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    LeftDockSite = new QLabel(QStringLiteral("ここにおとして"), central);
    LeftDockSite->setFixedWidth(1);
    LeftDockSite->hide();
    BottomDockSite = new QWidget(central);
    BottomDockSite->setFixedHeight(1);
    BottomDockSite->hide();
    MdiArea = new QMdiArea(central);
    MdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    // The area has moved its activation history to the front when it says so.
    connect(MdiArea, &QMdiArea::subWindowActivated, this, [this] { activationOrderCurrent_ = false; });
    // The viewport's own resize: the area's comes before the viewport has its new size.
    MdiArea->viewport()->installEventFilter(this);
    Tabs = new TabStrip(central);
    Tabs->CaptionOfTabId = [this](int tabId) {
        const auto it = windowOfTab_.find(tabId);
        return it == windowOfTab_.end() ? std::string() : it->second->Caption();
    };
    connect(Tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (index < 0) return;
        const auto it = windowOfTab_.find(Tabs->TabIdAt(index));
        if (it == windowOfTab_.end()) return;
        DocumentWindow* c = it->second;
        if (c->isMinimized()) c->showNormal();
        if (MdiArea->activeSubWindow() != c) MdiArea->setActiveSubWindow(c);
    });
    grid->addWidget(LeftDockSite, 0, 0);
    grid->addWidget(MdiArea, 0, 1);
    grid->addWidget(BottomDockSite, 1, 0, 1, 2);
    grid->addWidget(Tabs, 2, 0, 1, 2);
    setCentralWidget(central);
}

QAction* MainWindow::AddAction(const char* name, const QString& caption, const QString& shortcut, bool enabled) {
    auto* a = new QAction(caption, this);
    a->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) a->setShortcut(QKeySequence(shortcut));
    a->setShortcutContext(Qt::ApplicationShortcut);
    const QString hint = HintOf(caption);
    a->setStatusTip(hint);
    a->setToolTip(hint);
    a->setEnabled(enabled);
    addAction(a);
    actions_[name] = a;
    return a;
}

QAction* MainWindow::Action(const char* name) const {
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

void MainWindow::BuildActions() {
    auto on = [this](const char* name, const QString& caption, const QString& key, auto handler) {
        connect(AddAction(name, caption, key, true), &QAction::triggered, this, handler);
    };
    on("FileNew1", QStringLiteral("新規作成(&N)"), {}, [this] { FileNew1Execute(); });
    on("FileOpen1", QStringLiteral("開く(&O)..."), QStringLiteral("Ctrl+O"), [this] { FileOpen1Execute(); });
    on("FileClose1", QStringLiteral("閉じる(&C)"), {}, [this] { FileClose1Execute(); });
    on("FileSave1", QStringLiteral("上書き保存(&S)"), QStringLiteral("Ctrl+S"), [this] { FileSave1Execute(); });
    on("FileReload", QStringLiteral("再読込(&R)"), {}, [this] {
        if (DocumentWindow* c = ActiveDocument()) c->ReloadFromDisk();
        WriteStateFile();
    });
    on("FileSaveAll", QStringLiteral("すべて保存(&V)"), {}, [this] { FileSaveAllExecute(); });
    on("FileSaveAs1", QStringLiteral("名前をつけて保存(&A)..."), {},
       [this] { FileSaveAs1Execute(ActiveDocument()); });
    on("PrinterSetup", QStringLiteral("印刷設定(&T)..."), {}, [this] { PrinterSetupExecute(); });
    on("Print", QStringLiteral("印刷(&P)..."), QStringLiteral("Ctrl+P"),
       [this] { PrintExecute(); });
    on("FileExit1", QStringLiteral("終了(&X)"), {}, [this] { close(); });
    auto onDocument = [this, &on](const char* name, const QString& caption, const QString& key,
                                  void (DocumentWindow::*handler)()) {
        on(name, caption, key, [this, handler] {
            if (DocumentWindow* child = ActiveDocument()) (child->*handler)();
        });
    };
    onDocument("EditCut1", QStringLiteral("切り取り(&T)"), QStringLiteral("Ctrl+X"), &DocumentWindow::Cut1Click);
    onDocument("EditCopy1", QStringLiteral("コピー(&C)..."), QStringLiteral("Ctrl+C"), &DocumentWindow::Copy1Click);
    onDocument("EditPaste1", QStringLiteral("貼り付け(&P)"), QStringLiteral("Ctrl+V"), &DocumentWindow::Paste1Click);
    onDocument("Undo", QStringLiteral("元に戻す(&U)"), QStringLiteral("Ctrl+Z"), &DocumentWindow::UndoExecute);
    onDocument("Redo", QStringLiteral("元に戻すを戻す(&R)"), {}, &DocumentWindow::RedoExecute);
    // A search moves the caret and the selection, which the state file shows.
    on("FindStart", QStringLiteral("検索(&F)..."), QStringLiteral("Ctrl+F"), [this] {
        Search->FindStartExecute();
        WriteStateFileSoon();
    });
    on("FindToTop", QStringLiteral("上に検索(&T)"), {}, [this] {
        Search->FindToTopExecute();
        WriteStateFileSoon();
    });
    on("FindToBottom", QStringLiteral("下に検索(&B)"), {}, [this] {
        Search->FindToBottomExecute();
        WriteStateFileSoon();
    });
    on("RePlaceStart", QStringLiteral("置き換え(&R)..."), QStringLiteral("Ctrl+R"), [this] {
        Search->RePlaceStartExecute();
        WriteStateFileSoon();
    });
    on("FunctionIn", QStringLiteral("カーソル位置の関数の定義へジャンプ(&I)"), QStringLiteral("Ctrl+I"),
       [this] {
           FunctionInExecute();
           WriteStateFileSoon();
       });
    on("FunctionOut", QStringLiteral("呼び出し元へ戻る(&U)"), QStringLiteral("Ctrl+U"),
       [this] {
           FunctionOutExecute();
           WriteStateFileSoon();
       });
    on("DoBuild", QStringLiteral("再構築(&B)"), {}, [this] { DoBuildExecute(); });
    on("Compile", QStringLiteral("コンパイル(&C)..."), {}, [this] { Compile->CompileExecute(); });
    on("FontChange", QStringLiteral("フォントサイズの変更(&F)"), QStringLiteral("Ctrl+Shift+A"),
       [this] { FontChangeExecute(); });
    on("SetChange", QStringLiteral("エディター"), {}, [this] { SetChangeExecute(); });
    on("LineJump", QStringLiteral("LineJump"), QStringLiteral("Ctrl+J"), [this] {
        LineJumpExecute();
        WriteStateFileSoon();
    });
    on("FillLayout", QStringLiteral("大きく重ねて表示(&B)"), {}, [this] { FillLayoutExecute(); });
    on("WindowCascade1", QStringLiteral("小さく重ねて表示(&C)"), {}, [this] {
        FillLayout = 0;
        MdiArea->cascadeSubWindows();
    });
    on("WindowTileHorizontal1", QStringLiteral("水平に並べて表示(&H)"), {}, [this] { WindowTile(Qt::Horizontal); });
    on("WindowTileVertical1", QStringLiteral("垂直に並べて表示(&V)"), {}, [this] { WindowTile(Qt::Vertical); });
    on("WindowMinimizeAll1", QStringLiteral("すべてを最小化(&M)"), {}, [this] {
        for (DocumentWindow* c : Documents()) c->showMinimized();
    });
    on("WindowArrangeAll1", QStringLiteral("アイコンの整列(&A)"), {}, [this] { WindowArrangeAll1Execute(); });
    on("HelpHelp", QStringLiteral("ヘルプ（&H）"), {}, [this] {
        // The user's own "vuvodore.dev" when there is one, else the manual.
        const std::string help = HelpFileToOpen(AppDir);
        if (!help.empty()) QDesktopServices::openUrl(QUrl::fromLocalFile(FromUtf8(help)));
    });
    on("HelpAbout1", QStringLiteral("バージョン情報(&A)..."), {}, [this] {
        Dialogs().ShowMessage(std::string(ProgramName()) + "\nVersion " + ProgramVersion(),
                              "バージョン情報");
    });
    // Shown with the keys in its list, so that it is reached without the mouse as well.
    on("ShowNavigator", QStringLiteral("関数ツリーの表示(&T)"), QStringLiteral("Ctrl+Shift+T"), [this] {
        Navigator->ShowNavigator();
        Navigator->FocusShownList();
    });
    on("NextListRow", QStringLiteral("リストの次の位置へ"), QStringLiteral("F4"),
       [this] { GoToNextListRow(1); });
    on("PreviousListRow", QStringLiteral("リストの前の位置へ"), QStringLiteral("Shift+F4"),
       [this] { GoToNextListRow(-1); });
}

void MainWindow::BuildMenus() {
    QMenuBar* bar = menuBar();
    auto fill = [this](QMenu* menu, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (name[0] == '-') {
                menu->addSeparator();
            } else {
                menu->addAction(Action(name));
            }
        }
    };
    fill(bar->addMenu(QStringLiteral("ファイル(&F)")), {"FileNew1", "FileOpen1", "FileClose1", "FileSave1",
                                                     "FileSaveAll", "FileSaveAs1", "FileReload", "-", "PrinterSetup", "Print",
                                                     "-", "FileExit1"});
    fill(bar->addMenu(QStringLiteral("編集(&E)")), {"EditCut1", "EditCopy1", "EditPaste1", "-", "Undo", "Redo"});
    fill(bar->addMenu(QStringLiteral("検索(&S)")), {"FindStart", "FindToTop", "FindToBottom", "-", "RePlaceStart"});
    fill(bar->addMenu(QStringLiteral("実行(&G)")), {"FunctionIn", "FunctionOut", "DoBuild", "Compile"});
    QMenu* settings = bar->addMenu(QStringLiteral("設定(&A)"));
    settings->addAction(QStringLiteral("エディター..."), Action("SetChange"), &QAction::trigger);
    settings->addAction(Action("FontChange"));
    QMenu* window = bar->addMenu(QStringLiteral("ウィンドウ(&W)"));
    connect(window, &QMenu::aboutToShow, this, [this, window] { FillWindowMenu(window); });
    FillWindowMenu(window);
    fill(bar->addMenu(QStringLiteral("ヘルプ(&H)")), {"HelpHelp", "HelpAbout1"});
}

void MainWindow::FillWindowMenu(QMenu* menu) {
    menu->clear();
    for (const char* name : {"FillLayout", "WindowCascade1", "WindowTileHorizontal1", "WindowTileVertical1",
                             "WindowMinimizeAll1", "WindowArrangeAll1"}) {
        menu->addAction(Action(name));
    }
    menu->addSeparator();
    menu->addAction(Action("ShowNavigator"));
    const auto docs = MdiArea->subWindowList(QMdiArea::CreationOrder);
    if (!docs.isEmpty()) menu->addSeparator();
    // A long path would widen the menu to the screen and the menu would then cut the file
    // name at its end: the path gives way in its middle, the file name stays whole.
    const QFontMetrics metrics(menu->font());
    const int room = metrics.averageCharWidth() * kWindowMenuPathChars;
    int n = 0;
    for (QMdiSubWindow* w : docs) {
        auto* doc = qobject_cast<DocumentWindow*>(w);
        QString name = DocumentWindow::ElidedPath(doc ? doc->ShownCaption() : w->windowTitle(), metrics, room);
        // A "&" in a name is a letter of the name, not the menu's key mark.
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* a = menu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(name));
        a->setCheckable(true);
        a->setChecked(w == MdiArea->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, w] { MdiArea->setActiveSubWindow(w); });
    }
}

void MainWindow::BuildToolBar() {
    ToolBar = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar->setMovable(false);
    // Small buttons: every one of them fits in one row at the first start's width (763), so
    // none hides behind the overflow arrow, the navigator's among them.
    ToolBar->setIconSize(QSize(16, 16));
    QStyle* st = style();
    const QColor navy(0, 0, 128), maroon(128, 0, 0), green(0, 110, 0);
    struct Button {
        const char* Name;
        QIcon Icon;
    };
    const std::vector<std::vector<Button>> groups = {
        {{"FileNew1", st->standardIcon(QStyle::SP_FileIcon)},
         {"FileOpen1", st->standardIcon(QStyle::SP_DialogOpenButton)},
         {"FileSave1", st->standardIcon(QStyle::SP_DialogSaveButton)},
         {"FileSaveAll", GlyphIcon(QStringLiteral("全"), navy)}},
        {{"Print", GlyphIcon(QStringLiteral("印"), navy)}},
        {{"EditCut1", GlyphIcon(QStringLiteral("切"), navy)},
         {"EditCopy1", GlyphIcon(QStringLiteral("写"), navy)},
         {"EditPaste1", GlyphIcon(QStringLiteral("貼"), navy)}},
        {{"Undo", GlyphIcon(QStringLiteral("↶"), navy)}, {"Redo", GlyphIcon(QStringLiteral("↷"), navy)}},
        {{"FunctionIn", GlyphIcon(QStringLiteral("→"), maroon)}, {"FunctionOut", GlyphIcon(QStringLiteral("←"), maroon)}},
        {{"FindStart", GlyphIcon(QStringLiteral("検"), navy)},
         {"FindToBottom", GlyphIcon(QStringLiteral("↓"), navy)},
         {"FindToTop", GlyphIcon(QStringLiteral("↑"), navy)}},
        {{"RePlaceStart", GlyphIcon(QStringLiteral("置"), navy)}},
        {{"FillLayout", GlyphIcon(QStringLiteral("大"), green)},
         {"WindowCascade1", GlyphIcon(QStringLiteral("重"), green)},
         {"WindowTileHorizontal1", GlyphIcon(QStringLiteral("☰"), green)},
         {"WindowTileVertical1", GlyphIcon(QStringLiteral("▥"), green)}},
        {{"DoBuild", GlyphIcon(QStringLiteral("構"), maroon)},
         {"Compile", GlyphIcon(QStringLiteral("▶"), maroon)},
         {"FontChange", GlyphIcon(QStringLiteral("Aa"), navy)}},
        {{"ShowNavigator", GlyphIcon(QStringLiteral("木"), green)}},
    };
    bool first = true;
    for (const auto& group : groups) {
        if (!first) ToolBar->addSeparator();
        first = false;
        for (const Button& b : group) {
            QAction* a = Action(b.Name);
            a->setIcon(b.Icon);
            ToolBar->addAction(a);
        }
    }
}

std::vector<DocumentWindow*> MainWindow::Documents() const {
    if (activationOrderCurrent_) return activationOrder_;
    std::vector<DocumentWindow*> docs;
    const auto list = MdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (auto* c = qobject_cast<DocumentWindow*>(*it)) docs.push_back(c);
    }
    activationOrder_ = docs;
    activationOrderCurrent_ = true;
    return docs;
}

DocumentWindow* MainWindow::ActiveDocument() const {
    if (auto* c = qobject_cast<DocumentWindow*>(MdiArea->activeSubWindow())) return c;
    // The frame itself may lack the focus (a dialog is up); the last active one counts.
    return qobject_cast<DocumentWindow*>(MdiArea->currentSubWindow());
}

DocumentWindow* MainWindow::FindDocument(const std::string& caption) const {
    for (DocumentWindow* c : Documents()) {
        if (SameFileName(c->Caption(), caption)) return c;
    }
    return nullptr;
}

DocumentWindow* MainWindow::FindDocumentOfFile(const std::string& path) const {
    if (DocumentWindow* c = FindDocument(path)) return c;
    // Starts made in other folders name one file differently ("../x/a.c", "./a.c", a link):
    // a second window on it would let the older text overwrite the newer one.
    for (DocumentWindow* c : Documents()) {
        if (c->TabId >= 0 && platform::SameFileOnDisk(c->Caption(), path)) return c;
    }
    return nullptr;
}

// Opening, creating, saving and closing documents: the one path every file takes into a
// document window, and the file commands of the frame.

void MainWindow::OpenDocumentWindow(const std::string& text) {
    CompletionListsCurrent = false;
    // A name that is a file as given ("tool=x.c", "l=5.c") is that file, not a line form.
    const OpenRequest request =
        platform::EntryExists(text) ? OpenRequest{text, {}, false} : ParseOpenText(text);
    int n = 0;
    const bool hasLine = request.HasLineForm && ParseLineNumber(request.LineText, n);
    if (request.HasLineForm) {
        if (DocumentWindow* open = FindDocumentOfFile(request.FileName)) {
            if (hasLine) {
                GoToLine(open->Doc(), n - 1);
                MdiArea->setActiveSubWindow(open);
            }
            return;
        }
    }
    OpenFileWindow(request.FileName, hasLine ? n - 1 : 0);
}

DocumentWindow* MainWindow::OpenFileWindow(const std::string& path, int jumpLine) {
    CompletionListsCurrent = false;
    const platform::FileAttributes attrs = platform::GetFileAttributes(path);
    if (attrs.IsDirectory) {
        Dialogs().ShowMessage("ファイルを開けません\n" + Shown(path) + "\n" + std::strerror(EISDIR), "ファイルオープン");
        return nullptr;
    }
    auto child = std::make_unique<DocumentWindow>(*this);
    DocumentState& doc = child->Doc();
    child->HoldTitle(openingArguments_);
    child->SetCaption(path);
    doc.FilePath = path;
    doc.FontSizeIndex = MainFontSizeIndex;
    doc.KanjiCheck = OptKanjiCheck;
    doc.NumberHighlight = OptNumberHighlight;
    doc.NewlineMode = OptNewlineMode;
    // Loading asks whether included files open here with changes are to be saved first.
    doc.Documents = this;
    doc.SharedIncludes = &includeCache_;
    doc.FileDir = FileDirOf(path, OpenPath);
    doc.FileType = ClassifyFileName(path);
    child->SetTypeLabel(TypeLabel(doc.FileType));
    child->SetEditorFontSize(FontPointsOfIndex(doc.FontSizeIndex));
    // The icon follows the name; loading may still make a header's type C.
    const char* icon = doc.FileType == kTypeC ? "c.ico" : doc.FileType == kTypeHeader ? "h.ico" : nullptr;
    // Loaded before the window joins the frame: a file that cannot be read (a pipe, no read
    // permission) has said so and leaves no window and no tab behind.
    if (attrs.Exists) {
        if (!LoadDocument(doc, path)) return nullptr;
        doc.PendingJumpLine = jumpLine;
    }

    DocumentWindow* window = child.release();
    // A window that is destroyed leaves the list, whatever closed it. Its destruction is
    // under way by then and the list made meanwhile left it out already.
    connect(window, &QObject::destroyed, this, [this] { activationOrderCurrent_ = false; });
    MdiArea->addSubWindow(window);
    activationOrderCurrent_ = false;
    if (FillLayout) {
        const Size fill = ChildFillSize();
        window->setGeometry(0, 0, fill.Width, fill.Height);
    } else {
        // A window larger than the frame's free area would hide its own status line.
        KeepInsideArea(*window);
    }
    Tabs->TabWidth = 130;
    ++DocCounter;
    window->TabId = DocCounter;
    windowOfTab_[DocCounter] = window;
    Tabs->AddTab(DocCounter);

    if (icon) {
        // Beside the executable, then in the installed share directory.
        const std::string iconPath = FindResourceFile(AppDir, icon);
        if (!iconPath.empty()) {
            // Read once and shared by every window that shows it.
            auto [at, added] = documentIcons_.try_emplace(iconPath);
            if (added) at->second = QIcon(QString::fromStdString(iconPath));
            window->setWindowIcon(at->second);
        }
    }
    // Shown once loaded: its activation sets it up, and that must find the whole document.
    window->show();
    const DocumentState& d = window->Doc();
    Navigator->AppendFileListDocument({window->Caption(), d.FileDir, d.ReadOnlyFile, d.IncludeFiles});
    WriteStateFileSoon();
    return window;
}

void MainWindow::OpenFileAt(const std::string& path, int line, int column) {
    if (DocumentWindow* open = FindDocumentOfFile(path)) {
        ActivateDocumentWindow(*open);
        GoToLineAndColumn(open->Doc(), line, column);
        return;
    }
    if (!OpenChosenFile(path)) return;
    if (DocumentWindow* opened = FindDocumentOfFile(path)) {
        // Placed once the window has its rows, as a line from the command line is.
        DocumentState& doc = opened->Doc();
        if (doc.Initialised) {
            GoToLineAndColumn(doc, line, column);
        } else {
            doc.PendingJumpLine = line;
            doc.PendingJumpColumn = column;
        }
    }
}

bool MainWindow::OpenChosenFile(const std::string& path) {
    // A chosen name is a file that was there: gone since, it must not become a new empty
    // document that a later save would bring back.
    if (!platform::GetFileAttributes(path).Exists) {
        Dialogs().ShowMessage("ファイルを開けません\n" + Shown(path) + "\n" + std::strerror(ENOENT), "ファイルオープン");
        return false;
    }
    return OpenFileWindow(path, 0) != nullptr;
}

void MainWindow::FileNew1Execute() {
    // A name that is open would give two windows one name; one on disk would load that file,
    // and a link to nowhere would take the first save to wherever it points.
    OpenFileWindow(NewDocumentName(OpenPath,
                                   [this](const std::string& name) {
                                       return FindDocument(name) != nullptr ||
                                              platform::EntryExists(name);
                                   }),
                   0);
}

void MainWindow::FileOpen1Execute() {
    const std::vector<std::string> chosen = OptOpenDialog
                                                ? Dialogs().ChooseOpenFiles(OpenPath, kOpenFilter)
                                                : Dialogs().BrowseOpenFiles(OpenPath);
    bool first = true;
    for (const std::string& path : chosen) {
        if (FindDocumentOfFile(path) && !Dialogs().AskOkCancel(AlreadyOpenQuestion(path), "ファイルを開く")) continue;
        if (OpenChosenFile(path) && first) {
            SetOpenPathFrom(path);
            first = false;
        }
        QCoreApplication::processEvents();
    }
}

void MainWindow::FileSave1Execute() {
    if (DocumentWindow* c = ActiveDocument()) SaveDocument(c->Doc(), true);
    WriteStateFile();
}

bool MainWindow::FileSaveAllExecute() {
    bool all = true;
    for (DocumentWindow* c : Documents()) all = SaveDocument(c->Doc(), true) && all;
    WriteStateFile();
    return all;
}

bool MainWindow::SaveAsTargetAccepted(const DocumentWindow& child, const std::string& name,
                                      FileVersion& agreed) {
    auto refuse = [&](const std::string& reason) {
        Dialogs().ShowError("保存できません\n" + Shown(name) + "\n" + reason);
        return false;
    };
    // Every check is made again after the overwrite question: another program may link the
    // name to an open file, take its write permission or change it while the question shows.
    std::optional<FileVersion> asked;
    for (;;) {
        // Two windows on one file: the older one would overwrite the newer text at its next save.
        for (DocumentWindow* c : Documents()) {
            if (c == &child || c->TabId < 0) continue;
            if (SameFileName(c->Caption(), name) || platform::SameFileOnDisk(c->Caption(), name))
                return refuse("別のウィンドウで開いています: " + Shown(c->Caption()));
        }
        // A document cut at the line limit holds only the file's head: written over the file it
        // came from (Enter on the proposed name), it would cut the file, with no backup.
        const DocumentState& doc = child.Doc();
        if (doc.Truncated &&
            (SameFileName(doc.FilePath, name) || platform::SameFileOnDisk(doc.FilePath, name)))
            return refuse("バッファーオーバーフローしました");
        const platform::FileAttributes attrs = platform::GetFileAttributes(name);
        agreed = VersionOf(name, attrs);
        if (!attrs.Exists) return true;
        if (attrs.IsDirectory) return refuse(std::strerror(EISDIR));
        // A pipe or a device would be replaced by a plain file (as root, even /dev/null).
        if (!attrs.IsRegular) return refuse("通常のファイルではありません");
        // A file the user may not write is refused as Ctrl+S refuses it, not replaced by a rename.
        if (attrs.ReadOnly) return refuse(std::strerror(attrs.WriteRefusal));
        if (asked && *asked == agreed) return true;
        if (!Dialogs().AskOkCancel(
                "＜＜　上書きしますか？　＞＞　" + Shown(name) + "　は、すでに存在します。",
                "名前をつけて保存"))
            return false;
        asked = agreed;
    }
}

void MainWindow::FileSaveAs1Execute(DocumentWindow* child) {
    if (!child) return;
    DocumentState& doc = child->Doc();
    MarkDocumentChanged(doc);
    const std::string name = Dialogs().ChooseSaveFile(OpenPath, kSaveAsFilter, doc.FilePath);
    FileVersion agreed;
    if (!name.empty() && SaveAsTargetAccepted(*child, name, agreed)) {
        const std::string oldPath = doc.FilePath;
        const bool oldTruncated = doc.Truncated;
        const bool oldReadOnly = doc.ReadOnlyFile;
        const FileVersion oldVersion = doc.VersionOnDisk;
        doc.FilePath = name;
        child->SetCaption(name);
        doc.Truncated = false;
        doc.ReadOnlyFile = false;
        // The save may replace exactly the file the user agreed to (or the absence of one);
        // the document's own file is judged by the version it read, as Ctrl+S judges it.
        if (oldVersion.Path != name) doc.VersionOnDisk = agreed;
        const FileVersion before = doc.VersionOnDisk;
        const bool saved = SaveDocument(doc, false);
        // A file written whose folder did not sync (the save has said so) is the document's
        // file now: the next save goes there, not to the old name.
        if (saved || doc.VersionOnDisk != before) {
            SetOpenPathFrom(name);
            doc.FileDir = FileDirOf(name, OpenPath);
            doc.FileType = TypeAfterSaveAs(name, doc.FileType);
            child->SetTypeLabel(TypeLabel(doc.FileType));
            Tabs->update();
            Navigator->RebuildFileList(false);
        } else {
            // The save has said why; the document stays tied to the file it came from.
            doc.FilePath = oldPath;
            child->SetCaption(oldPath);
            doc.Truncated = oldTruncated;
            doc.ReadOnlyFile = oldReadOnly;
            doc.VersionOnDisk = oldVersion;
        }
    }
    WriteStateFile();
}

void MainWindow::FileClose1Execute() {
    if (DocumentWindow* c = ActiveDocument()) c->close();
}

void MainWindow::ChildActivated(DocumentWindow& child) {
    const int at = Tabs->IndexOfTabId(child.TabId);
    if (at >= 0 && at != Tabs->currentIndex()) {
        const QSignalBlocker block(Tabs);
        Tabs->setCurrentIndex(at);
    }
    Tabs->update();
}

void MainWindow::ChildClosed(DocumentWindow& child) {
    CompletionListsCurrent = false;
    Search->DocumentClosing(child);
    {
        // When every window closes, no tab is to bring the next one to the front first.
        const QSignalBlocker block(closingAll_ ? Tabs : nullptr);
        Tabs->RemoveTab(child.TabId);
    }
    windowOfTab_.erase(child.TabId);
    const std::string caption = child.Caption();
    // The window goes away after this; the state file must not list it.
    child.SetCaption({});
    child.TabId = -1;
    std::vector<std::string> stillOpen;
    for (FileListDocument& f : OpenFiles()) stillOpen.push_back(std::move(f.Caption));
    Navigator->SearchListDocumentClosed(caption, stillOpen);
    if (closingAll_) return;
    Navigator->RebuildFileList(OpenFiles());
    WriteStateFileSoon();
}

void MainWindow::SaveChildAs(DocumentWindow& child) { FileSaveAs1Execute(&child); }

void MainWindow::ShowNotice(const std::string& caption, const std::string& text1, const std::string& text2) {
    WorkNotice->ShowNotice(caption, text1, text2);
}

void MainWindow::HideNotice() { WorkNotice->hide(); }

void MainWindow::SearchCommand(DocumentWindow& child, const std::string& name) {
    if (name == "MakeSList") {
        MakeSListExecute(child);
    } else {
        Search->Run(child, name);
    }
    WriteStateFileSoon();
}

std::vector<FileListDocument> MainWindow::OpenFiles() {
    std::vector<FileListDocument> files;
    for (DocumentWindow* c : Documents()) {
        // A closing window is on its way out and no longer listed.
        if (c->TabId < 0) continue;
        const DocumentState& d = c->Doc();
        files.push_back({c->Caption(), d.FileDir, d.ReadOnlyFile, d.IncludeFiles});
    }
    return files;
}

void MainWindow::GoToNextListRow(int step) {
    // The error list, while it is shown, is what the user works through after a compile.
    if (Compile && Compile->GoToNextMessage(step)) return;
    Navigator->GoToNextSearchHit(step);
}

void MainWindow::RefreshIncludeLists() {
    for (DocumentWindow* c : Documents()) {
        if (c->TabId >= 0) RefreshIncludeFiles(c->Doc());
    }
}

void MainWindow::ActivateDocumentNamed(const std::string& caption) {
    for (DocumentWindow* c : Documents()) {
        if (c->TabId < 0 || c->Caption() != caption) continue;
        ActivateDocumentWindow(*c);
        // Typing goes on in the document chosen, as after a jump to a line of it.
        c->TextPane->setFocus();
        return;
    }
}

void MainWindow::GoToLineIn(const std::string& caption, int line) {
    for (DocumentWindow* c : Documents()) {
        if (c->TabId < 0 || c->Caption() != caption) continue;
        GoToLine(c->Doc(), line);
        // Typing goes on where the list pointed.
        c->TextPane->setFocus();
        return;
    }
}

void MainWindow::FindIntoSearchList() {
    Search->CheckListBoxes();
    Search->FindStartExecute();
}

void MainWindow::NavigatorChanged() { WriteStateFileSoon(); }

int MainWindow::EditorFontPoints() const { return FontPointsOfIndex(MainFontSizeIndex); }

void MainWindow::CompileWindowsChanged() { WriteStateFileSoon(); }

void MainWindow::MakeSListExecute(DocumentWindow& child) {
    DocumentState& d = child.Doc();
    // The word at the caret, or the nearest one to its left, is selected afresh.
    d.Selection.Start.Line = d.Selection.End.Line = d.CaretLine();
    d.Selection.Start.Col = d.Selection.End.Col = d.Caret.Col;
    const CallName call = CallNameAtCaret(d);
    PaintCaretRow(d);
    child.UpdateCaretDisplay();
    if (call.Text.empty() || !call.IsCall ||
        SharedWordLists().ReservedWordsC.ContainsCaseBlind(call.Text)) {
        return;
    }
    const int selStartLine = d.Selection.Start.Line, selEndLine = d.Selection.End.Line;
    const int selStartCol = d.Selection.Start.Col, selEndCol = d.Selection.End.Col;
    const int topLine = d.TopLine, caretRow = d.Caret.Row, caretCol = d.Caret.Col;
    QPointer<DocumentWindow> alive = &child;
    AnalyseAllDocuments([] {});
    if (!alive) return;
    d.TopLine = topLine;
    d.Caret.Row = caretRow;
    d.Caret.Col = caretCol;
    d.Selection.Start.Line = selStartLine;
    d.Selection.End.Line = selEndLine;
    d.Selection.Start.Col = selStartCol;
    d.Selection.End.Col = selEndCol;
    KeepPositionsInside(d);
    if (ActiveDocument() != &child) MdiArea->setActiveSubWindow(&child);
    FindIntoSearchList();
    if (!alive) return;
    // Last, the called function under a "SELECTED_" row of the tree.
    Navigator->BuildSelectedTree(child.Caption(), call.Text, selStartLine);
}

void MainWindow::ChildLayoutChanged(DocumentWindow&) { WriteStateFileSoon(); }

void MainWindow::ChildPainted(DocumentWindow&) {
    if (!reportStartup_) return;
    reportStartup_ = false;
    std::printf("first document window painted: %.1f ms after process start (%.1f ms after main)\n",
                MillisecondsSinceProcessStart(), MillisecondsSinceMain());
    std::fflush(stdout);
    QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

Size MainWindow::ChildFillSize() const {
    FrameMetrics m;
    m.ClientWidth = MdiArea->viewport()->width() + kFillMargin;
    m.ClientHeight = MdiArea->viewport()->height() + kFillMargin;
    return FillSize(m);
}

void MainWindow::FillLayoutExecute() {
    arranging_ = true;
    const Size fill = ChildFillSize();
    for (DocumentWindow* c : Documents()) {
        if (c->isMaximized()) c->showNormal();
        c->setGeometry(0, 0, fill.Width, fill.Height);
    }
    arranging_ = false;
    FillLayout = 1;
}

void MainWindow::KeepInsideArea(DocumentWindow& c) {
    FrameMetrics m;
    m.ClientWidth = MdiArea->viewport()->width() + kFillMargin;
    m.ClientHeight = MdiArea->viewport()->height() + kFillMargin;
    const QRect g = c.geometry();
    const Box b = KeepInsideFrame({g.x(), g.y(), g.width(), g.height()}, m);
    if (b.Left != g.x() || b.Top != g.y() || b.Width != g.width() || b.Height != g.height()) {
        c.setGeometry(b.Left, b.Top, b.Width, b.Height);
    }
}

void MainWindow::ResizeChildren() {
    arranging_ = true;
    const Size fill = ChildFillSize();
    for (DocumentWindow* c : Documents()) {
        if (c->isMaximized() || c->isMinimized()) continue;
        if (FillLayout) {
            c->setGeometry(0, 0, fill.Width, fill.Height);
        } else {
            KeepInsideArea(*c);
        }
    }
    arranging_ = false;
}

void MainWindow::WindowTile(Qt::Orientation orientation) {
    FillLayout = 0;
    std::vector<DocumentWindow*> shown;
    for (DocumentWindow* c : Documents()) {
        if (!c->isMinimized()) shown.push_back(c);
    }
    if (shown.empty()) return;
    arranging_ = true;
    const QSize area = MdiArea->viewport()->size();
    const int n = static_cast<int>(shown.size());
    for (int i = 0; i < n; ++i) {
        DocumentWindow* c = shown[static_cast<size_t>(n - 1 - i)];
        if (c->isMaximized()) c->showNormal();
        if (orientation == Qt::Horizontal) {
            const int h = area.height() / n;
            c->setGeometry(0, i * h, area.width(), h);
        } else {
            const int w = area.width() / n;
            c->setGeometry(i * w, 0, w, area.height());
        }
    }
    arranging_ = false;
}

void MainWindow::WindowArrangeAll1Execute() {
    int x = 0;
    const int bottom = MdiArea->viewport()->height();
    for (DocumentWindow* c : Documents()) {
        if (!c->isMinimized()) continue;
        c->move(x, bottom - c->height());
        x += c->width();
    }
}

void MainWindow::FontChangeExecute() {
    DocumentWindow* active = ActiveDocument();
    if (fontChanging_ || !active) return;
    fontChanging_ = true;
    const int keptFill = FillLayout;
    FillLayout = 0;
    const int next = NextFontSizeIndex(MainFontSizeIndex);
    const int points = FontPointsOfIndex(next);
    for (DocumentWindow* c : Documents()) {
        c->SetEditorFontSize(points);
        c->Doc().FontSizeIndex = next;
    }
    Navigator->SetEditorFontSize(points);
    CompletionBox->SetCompletionFontSize(points == 10 ? 10 : 14);
    for (int i = 0; i < kFontChangeSettleRounds; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(kFontChangeSettleMs);
    }
    if (DocumentWindow* still = ActiveDocument()) {
        still->SetEditorFontSize(points);
        still->setFocus();
    }
    MainFontSizeIndex = next;
    Compile->SetFontPoints(points);
    FillLayout = keptFill;
    fontChanging_ = false;
}

void MainWindow::SetChangeExecute() {
    platform::EditorOptions o;
    o.OpenDialog = OptOpenDialog;
    o.KanjiCheck = OptKanjiCheck;
    o.NumberHighlight = OptNumberHighlight;
    o.NewlineMode = OptNewlineMode;
    Dialogs().EditEditorOptions(o);
    OptOpenDialog = o.OpenDialog;
    OptKanjiCheck = o.KanjiCheck;
    OptNumberHighlight = o.NumberHighlight;
    OptNewlineMode = o.NewlineMode;
    for (DocumentWindow* c : Documents()) {
        DocumentState& d = c->Doc();
        d.KanjiCheck = OptKanjiCheck;
        d.NumberHighlight = OptNumberHighlight;
        // A file read with LF breaks keeps them: the setting is for files that bring none.
        (d.KeepsLfBreaks ? d.NewlineModeOfSetting : d.NewlineMode) = OptNewlineMode;
        CollapseSelection(d);
    }
}

void MainWindow::LineJumpExecute() {
    DocumentWindow* d = ActiveDocument();
    if (!d) return;
    const int number = Dialogs().AskLineNumber(d->Caption());
    GoToLine(d->Doc(), number - 1);
    d->CaretTimer.start();
    d->Gestures().SuppressKeyPress = false;
}

void MainWindow::FunctionInExecute() {
    torvic::FunctionInExecute(*this, Returns);
    // Found or not, the command has selected the word at the caret and moved the caret past
    // it; the row and the status line show that at once, since the next key replaces the word.
    if (DocumentWindow* d = ActiveDocument()) {
        PaintCaretRow(d->Doc());
        d->UpdateCaretDisplay();
    }
}

void MainWindow::FunctionOutExecute() { torvic::FunctionOutExecute(*this, Returns); }

void MainWindow::DoBuildExecute() { AnalyseAllDocuments(nullptr); }

void MainWindow::RebuildAnalysis() {
    AnalyseAllDocuments([this] { Navigator->BuildRootTree(); });
}

std::vector<CallTreeDocument> MainWindow::CallTreeDocuments() {
    std::vector<CallTreeDocument> docs;
    for (DocumentWindow* c : Documents()) {
        if (c->TabId >= 0) docs.push_back({&c->Doc(), c->Caption()});
    }
    return docs;
}

bool MainWindow::AnalyseAllDocuments(const std::function<void()>& link) {
    if (buildBusy_) return false;
    buildBusy_ = true;
    QElapsedTimer took;
    took.start();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<QPointer<DocumentWindow>> docs;
    for (DocumentWindow* c : Documents()) docs.emplace_back(c);
    const size_t n = docs.size();
    std::string count;
    for (size_t k = 0; k < n; ++k) {
        // Pending events run while the notice shows: a window may be gone by its turn.
        if (!docs[k] || docs[k]->TabId < 0) continue;
        count = std::to_string(k + 1) + "/" + std::to_string(n);
        WorkNotice->ShowNotice("再構築", docs[k]->Caption(), count);
        if (!docs[k] || docs[k]->TabId < 0) continue;
        RefreshAnalysis(docs[k]->Doc());
    }
    RebuildCompletionLists();
    if (link) {
        WorkNotice->ShowNotice("再構築", "リンク", count);
        link();
    }
    WorkNotice->hide();
    QApplication::restoreOverrideCursor();
    buildBusy_ = false;
    ++rebuildCount_;
    if (!statePath_.isEmpty()) {
        // For the measurements: how many rebuilds ran, and how long the last one took.
        ReplaceStateFile(statePath_ + QStringLiteral(".rebuild"),
                         "rebuilds " + std::to_string(rebuildCount_) + " ms " +
                             std::to_string(took.elapsed()) + "\n");
    }
    return true;
}

void MainWindow::RebuildCompletionLists() {
    CompletionBox->RebuildLists(*this);
    CompletionListsCurrent = true;
}

std::string MainWindow::ShowCompletion(DocumentWindow& child, const CompletionRequest& request) {
    if (!CompletionListsCurrent) RebuildCompletionLists();
    const DocumentState& d = child.Doc();
    const QPoint below = child.TextPane->mapToGlobal(QPoint(request.X, request.Y));
    CompletionTyping typing;
    QPointer<DocumentWindow> target = &child;
    typing.Backspace = [target] {
        if (target) target->CompletionBackspace();
    };
    typing.Type = [target](const std::string& utf8) {
        return target && target->CompletionType(utf8);
    };
    CompletionBox->Prepare(request.Word, below, d.LineHeight, std::move(typing));
    return CompletionBox->Run();
}

int MainWindow::Count() const { return static_cast<int>(Documents().size()); }

DocumentState& MainWindow::At(int index) { return Documents().at(static_cast<size_t>(index))->Doc(); }

void MainWindow::Activate(int index) {
    ActivateDocumentWindow(*Documents().at(static_cast<size_t>(index)));
}

void MainWindow::ActivateDocumentWindow(DocumentWindow& child) {
    if (child.isMinimized()) child.showNormal();
    MdiArea->setActiveSubWindow(&child);
}

bool MainWindow::Save(DocumentState& doc) {
    for (DocumentWindow* c : Documents()) {
        if (&c->Doc() != &doc) continue;
        if (doc.ReadOnlyFile || doc.Truncated) {
            FileSaveAs1Execute(c);
            return !doc.Modified;
        }
        const bool saved = SaveDocument(doc, true);
        WriteStateFile();
        return saved;
    }
    return false;
}

void MainWindow::HandoverReceived(const std::vector<std::string>& names) {
    const int index = Handovers.Store(names);
    QCoreApplication::postEvent(this, new HandoverEvent(index));
}

void MainWindow::ProcessHandover(int index) {
    // The names leave the ring at once: a wait below may outlast twenty more hand-overs.
    waitingHandovers_.push_back(Handovers.Take(index));
    OpenWaitingHandovers();
}

void MainWindow::OpenWaitingHandovers() {
    // A hand-over that arrives while another one opens its files waits for it instead of
    // being lost: the events of later starts are delivered while files are opened.
    if (HandoverBusy || waitingHandovers_.empty()) return;
    // Opening files under a modal dialog would bring the frame over it and change the
    // document it works on: the files wait until it closes (AfterModalDialog).
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
        return;
    }
    HandoverBusy = true;
    // The window comes back in its normal state, from minimised or maximised alike.
    showNormal();
    raise();
    activateWindow();
    while (!waitingHandovers_.empty()) {
        const std::vector<std::string> names = std::move(waitingHandovers_.front());
        waitingHandovers_.erase(waitingHandovers_.begin());
        for (const std::string& name : names) {
            QCoreApplication::processEvents();
            if (DocumentWindow* open = FindDocumentOfFile(name)) {
                MdiArea->setActiveSubWindow(open);
            } else {
                OpenDocumentWindow(name);
            }
            QCoreApplication::processEvents();
        }
    }
    HandoverBusy = false;
}

void MainWindow::AfterModalDialog() {
    // Another modal dialog still up (a message box over a dialog, the next question of a
    // run) keeps the keys; its own closing comes back here.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return;
    if (closingAll_ || !isVisible() || isMinimized()) return;
    OpenWaitingHandovers();
    // Every modal dialog of the editor closes at the user's word, so the user is here.
    ReturnToDocument();
}

void MainWindow::ReturnToDocument() {
    activateWindow();
    if (DocumentWindow* c = ActiveDocument()) {
        if (MdiArea->activeSubWindow() != c) ActivateDocumentWindow(*c);
        c->TextPane->setFocus(Qt::OtherFocusReason);
    }
}

void MainWindow::DropFiles(const std::vector<std::string>& paths) {
    if (DropBusy) return;
    DropBusy = true;
    activateWindow();
    raise();
    for (const std::string& path : paths) {
        const bool open = FindDocumentOfFile(path) != nullptr;
        // A dropped file is a path, never an open text: "x.c+3" is a name here.
        if (!open || Dialogs().AskOkCancel(AlreadyOpenQuestion(path), "ファイルを開く")) {
            OpenChosenFile(path);
        }
        QCoreApplication::processEvents();
    }
    DropBusy = false;
}

void MainWindow::SetOpenPathFrom(const std::string& path) {
    const std::string folder = FolderOfChosenFile(path);
    if (!folder.empty()) OpenPath = folder;
}

void MainWindow::FirstActivation() {
    if (firstActivationDone_) return;
    firstActivationDone_ = true;
    OptKanjiCheck = true;
    OptNumberHighlight = true;
    OptNewlineMode = 0;
    AppDir = ToUtf8(QCoreApplication::applicationDirPath()) + "/";
    if (OpenPath.empty()) OpenPath = settingsPath_;
    if (OpenPath.empty()) OpenPath = platform::CurrentFolder() + "/";
    // Several files are painted a few times a second while they open, not after each one:
    // every paint of the area goes to the display server and waits for it there.
    const bool several = arguments_.size() > 1;
    QElapsedTimer sincePaint;
    sincePaint.start();
    if (several) MdiArea->setUpdatesEnabled(false);
    // The state file is written once they are all open, not again for each (a list that
    // grows with every file).
    openingArguments_ = several;
    for (const std::string& arg : arguments_) {
        OpenDocumentWindow(arg);
        const bool paint = several && sincePaint.elapsed() >= kOpeningPaintMs;
        // The titles are held while nothing is painted, and every painted frame shows them.
        if (paint) {
            HoldTitles(false);
            MdiArea->setUpdatesEnabled(true);
        }
        QCoreApplication::processEvents();
        if (paint) {
            MdiArea->setUpdatesEnabled(false);
            HoldTitles(true);
            sincePaint.restart();
        }
    }
    openingArguments_ = false;
    if (several) {
        HoldTitles(false);
        MdiArea->setUpdatesEnabled(true);
    }
    if (!arguments_.empty()) SetOpenPathFrom(ParseOpenText(arguments_.back()).FileName);
    if (StartWindowState == 2) showMaximized();
    setWindowTitle(QStringLiteral("TorviC-LT"));
    WriteStateFile();
}

void MainWindow::HoldTitles(bool hold) {
    for (DocumentWindow* c : Documents()) c->HoldTitle(hold);
}

void MainWindow::WriteStateFileSoon() {
    // Written once after the changes that come together, not once for each of them.
    if (statePath_.isEmpty() || stateWriteQueued_ || openingArguments_) return;
    stateWriteQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            stateWriteQueued_ = false;
            WriteStateFile();
        },
        Qt::QueuedConnection);
}

void MainWindow::WriteStateFile() const {
    // End-to-end tests read the open documents from here.
    const QString& path = statePath_;
    if (path.isEmpty()) return;
    std::string text;
    auto docs = MdiArea->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow* w : docs) {
        auto* c = qobject_cast<DocumentWindow*>(w);
        if (!c || c->TabId < 0) continue;
        text += (c->Doc().Modified ? "M " : "- ") + c->Caption() + "\n";
    }
    // A test polling these files never reads one half written.
    auto writeFile = [](const QString& name, const std::string& bytes) { ReplaceStateFile(name, bytes); };
    writeFile(path, text);
    // The navigator's list rows, and where each list is while the navigator is shown.
    // The tool button that shows the navigator comes first: its centre on the screen.
    std::string nav;
    if (QWidget* button = ToolBar->widgetForAction(Action("ShowNavigator"))) {
        const QPoint centre = button->mapToGlobal(button->rect().center());
        nav = "show " + std::to_string(centre.x()) + " " + std::to_string(centre.y()) + "\n";
    }
    writeFile(path + QStringLiteral(".nav"), nav + Navigator->StateText());
    // Where the active document's text pane is on the screen, so that the tests can point
    // at lines and columns: left, top, line height, cell width.
    if (DocumentWindow* c = ActiveDocument()) {
        // Then the function-list pane's left and top when it is shown.
        const QPoint origin = c->TextPane->mapToGlobal(QPoint(0, 0));
        QString pane = QStringLiteral("%1 %2 %3 %4")
                           .arg(origin.x())
                           .arg(origin.y())
                           .arg(c->Doc().LineHeight)
                           .arg(c->Doc().CharWidth);
        if (c->FunctionPaneShown()) {
            const QPoint list = c->FunctionListBox->mapToGlobal(QPoint(0, 0));
            pane += QStringLiteral(" %1 %2").arg(list.x()).arg(list.y());
        }
        writeFile(path + QStringLiteral(".pane"), (pane + QLatin1Char('\n')).toStdString());
        // The caret and the selection, lines from 1: what a find left selected.
        const DocumentState& d = c->Doc();
        const auto n = [](int v) { return std::to_string(v); };
        writeFile(path + QStringLiteral(".caret"),
                  "caret " + n(d.CaretLine() + 1) + " " + n(d.Caret.Col) + " selection " +
                      n(d.Selection.Start.Line + 1) + " " + n(d.Selection.Start.Col) + " " +
                      n(d.Selection.End.Line + 1) + " " + n(d.Selection.End.Col) + " top " +
                      n(d.TopLine + 1) + "\n");
    }
    // Where the keys go: nowhere (no window of the editor is active), a document's text pane,
    // a list of the navigator, or elsewhere.
    std::string focus = "other";
    const QWidget* f = QApplication::focusWidget();
    const DocumentWindow* active = ActiveDocument();
    if (!f || !QApplication::activeWindow()) {
        focus = "none";
    } else if (active && f == active->TextPane) {
        focus = "text " + active->Caption();
    } else if (f == Navigator->TreeListBox) {
        focus = "navigator tree";
    } else if (f == Navigator->SearchListBox) {
        focus = "navigator search";
    } else if (f == Navigator->FileListBox) {
        focus = "navigator files";
    }
    writeFile(path + QStringLiteral(".focus"), focus + "\n");
    if (Compile) Compile->WriteStateFiles(path);
}

bool MainWindow::event(QEvent* e) {
    if (e->type() == kHandoverEventType) {
        ProcessHandover(static_cast<HandoverEvent*>(e)->Index);
        return true;
    }
    if (e->type() == QEvent::WindowActivate && !firstActivationDone_) {
        QMetaObject::invokeMethod(this, [this] { FirstActivation(); }, Qt::QueuedConnection);
    }
    return QMainWindow::event(e);
}

void MainWindow::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (OpenPath.empty()) OpenPath = settingsPath_;
    // Without a window manager the frame may never be activated; the first show stands in.
    if (!firstActivationDone_) QMetaObject::invokeMethod(this, [this] { FirstActivation(); }, Qt::QueuedConnection);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e) {
    if (watched == MdiArea->viewport() &&
        (e->type() == QEvent::ChildAdded || e->type() == QEvent::ChildRemoved)) {
        activationOrderCurrent_ = false;
    }
    if (watched == MdiArea->viewport() && e->type() == QEvent::Resize) {
        if (!arranging_) ResizeChildren();
        // The panes and the navigator's lists moved on the screen.
        NavigatorChanged();
    }
    return QMainWindow::eventFilter(watched, e);
}

void MainWindow::closeEvent(QCloseEvent* e) {
    // Each window that closes would make the next one active, laid out and painted, and the
    // file list rebuilt: with hundreds open that was most of the wait at quitting. The area is
    // frozen meanwhile and the list is rebuilt once, when something stays open.
    closingAll_ = true;
    MdiArea->setUpdatesEnabled(false);
    // The windows that ask about their changes close first, in the usual order; the others
    // then from the least recently active on, so that the area brings no window to the front
    // only for it to close next.
    const std::vector<DocumentWindow*> open = Documents();
    std::vector<QPointer<DocumentWindow>> order;
    for (DocumentWindow* c : open) {
        if (c->Doc().Modified) order.emplace_back(c);
    }
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (!(*it)->Doc().Modified) order.emplace_back(*it);
    }
    for (const QPointer<DocumentWindow>& c : order) {
        if (!c) continue;
        c->close();
        QCoreApplication::processEvents();
    }
    closingAll_ = false;
    MdiArea->setUpdatesEnabled(true);
    bool left = false;
    for (DocumentWindow* c : Documents()) left = left || c->TabId >= 0;
    if (left) {
        Navigator->RebuildFileList(OpenFiles());
        WriteStateFile();
        e->ignore();
        return;
    }
    QSettings store(QStringLiteral("Halde soft"), QStringLiteral("TorviC"));
    const FrameSettings s = CurrentFrameSettings();
    WriteFrameSettings(store, s, s.Ws == 0);
    e->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* e) {
    if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* e) {
    std::vector<std::string> paths;
    for (const QUrl& url : e->mimeData()->urls()) {
        // The URL's percent-encoded path is the name's bytes; its decoded text may not be.
        if (url.isLocalFile())
            paths.push_back(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString());
    }
    e->acceptProposedAction();
    // The drop finishes first, as the file manager waits for it.
    QMetaObject::invokeMethod(this, [this, paths] { DropFiles(paths); }, Qt::QueuedConnection);
}

}  // namespace torvic
