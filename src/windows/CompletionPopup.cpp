// The completion pop-up CompletionPopup: its tabs and list boxes, keys and input-method text routed
// to the completion logic and to the document.
#include "windows/CompletionPopup.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/Encoding.h"
#include "platform/QtCanvas.h"

namespace torvic {

namespace {

// Floor for a list row's height in pixels; RowHeight uses it when the font is shorter.
constexpr int kItemHeight = 18;
// Pixel size of the lists' font at construction. SetCompletionFontSize later replaces it with a
// point size.
constexpr int kListPixels = 19;

// Rows of one height: the list's font height, at least 18 pixels.
class RowHeight : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Keeps the style's width but sets the height to the larger of 18 and the font's height. A
    // 22-pixel font gives rows 22 high; a 15-pixel font still gives 18. With uniform item sizes
    // on, every row takes this height.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(kItemHeight, option.fontMetrics.height()));
        return size;
    }
};

// Words are held as CP932 bytes; they go through UTF-8 to reach the list for display.
QString Shown(const std::string& cp932) {
    return QString::fromStdString(platform::Cp932ToUtf8(cp932));
}

// Copies with the explicit byte count, so the std::string holds exactly the QByteArray's bytes.
std::string Utf8Of(const QString& s) {
    const QByteArray bytes = s.toUtf8();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace

// Qt::Popup makes the dialog close when a click lands outside it. The fixed size here is the
// largest; FitWholeRows shrinks the height once the lists have their font.
CompletionPopup::CompletionPopup(QWidget* parent) : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("CompletionPopup"));
    setFixedSize(kWidth, kHeight);
    Tabs = new QTabWidget(this);
    Tabs->setTabPosition(QTabWidget::South);
    Tabs->setDocumentMode(true);
    Tabs->tabBar()->setAttribute(Qt::WA_Hover);
    // All five tabs fit in the pop-up's width.
    Tabs->setUsesScrollButtons(false);
    // The tab whose list is shown stands out from the others at a glance.
    Tabs->tabBar()->setStyleSheet(QStringLiteral(
        "QTabBar::tab { padding: 2px 3px; background: #d4d0c8; color: black; }"
        "QTabBar::tab:selected { background: #000080; color: white; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Tabs);

    // One entry per tab, in tab-index order: caption, text colour on the black base, and whether
    // the font is bold.
    struct TabSheet {
        const char* caption;
        QColor colour;
        bool bold;
    };
    const TabSheet sheets[kCompletionTabCount] = {
        {"　関数　", Qt::white, false},
        {"予訳語など", Qt::white, false},
        {"マクロ定義など", QColor(0xC0, 0xC0, 0xC0), true},
        {"外部参照", Qt::yellow, false},
        {"定義型など", Qt::cyan, true},
    };
    for (int tab = 0; tab < kCompletionTabCount; ++tab) {
        auto* list = new QListWidget;
        // The function and reserved-word tabs are named ListBox2 and ListBox1; every other tab
        // takes its index plus one.
        list->setObjectName(QStringLiteral("ListBox%1")
                                .arg(tab == kFunctionTab   ? 2
                                     : tab == kReservedTab ? 1
                                                           : tab + 1));
        list->setUniformItemSizes(true);
        list->setItemDelegate(new RowHeight(list));
        list->setFrameShape(QFrame::NoFrame);
        // The list's height holds whole rows; a scroll bar along the bottom would take part
        // of the last one. An item wider than the list is cut at its right edge.
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Lets input-method events reach this list, where the event filter hands their committed
        // text to Forward.
        list->setAttribute(Qt::WA_InputMethodEnabled);
        QPalette p = list->palette();
        p.setColor(QPalette::Base, Qt::black);
        p.setColor(QPalette::Text, sheets[tab].colour);
        list->setPalette(p);
        // EditorFont gives the family and weight; the pixel size set next overrides its 10 pt.
        QFont font = platform::EditorFont(10, sheets[tab].bold);
        font.setPixelSize(kListPixels);
        list->setFont(font);
        // Keys and input-method text reach FormKeyDown before the list sees them. Only the moves
        // FormKeyDown declines (returns false for) go on to the list.
        list->installEventFilter(this);
        // Only a real row on the active tab updates the chooser. The -1 that clear() would send is
        // kept out because FillList blocks signals.
        connect(list, &QListWidget::currentRowChanged, this, [this, tab](int row) {
            if (tab == chooser_.ActiveTab && row >= 0)
                chooser_.Selected[static_cast<size_t>(tab)] = row;
        });
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this, list](QListWidgetItem* item) { ListDblClick(list->row(item)); });
        boxes_[static_cast<size_t>(tab)] = list;
        Tabs->addTab(list, QString::fromUtf8(sheets[tab].caption));
    }
    // Named aliases of boxes_, so their order follows the tab constants, not the loop.
    FunctionNameList = boxes_[kFunctionTab];
    ReservedWordList = boxes_[kReservedTab];
    MacroList = boxes_[kMacroTab];
    ExternList = boxes_[kExternTab];
    TypeList = boxes_[kTypeTab];
    // Only the reserved-word list is filled here. RebuildLists fills every other tab and never
    // touches this one.
    FillList(kReservedTab);
    // Set before currentChanged is connected, so TabsChange does not run while the pop-up is still
    // being built.
    Tabs->setCurrentIndex(kReservedTab);
    FitWholeRows();
    connect(Tabs, &QTabWidget::currentChanged, this, &CompletionPopup::TabsChange);
    // Also filters the dialog's own events, so keys arriving while no list has focus still go
    // through FormKeyDown.
    installEventFilter(this);
}

void CompletionPopup::FillList(int tab) {
    QListWidget* list = boxes_[static_cast<size_t>(tab)];
    // Blocks currentRowChanged while the list is cleared and refilled. Selected is reset to -1
    // below, meaning no selection until the chooser picks one.
    const QSignalBlocker block(list);
    list->clear();
    QStringList items;
    const SortedWordList& words = lists_.List(tab);
    items.reserve(words.Count());
    for (const std::string& w : words.Words()) items.append(Shown(w));
    list->addItems(items);
    chooser_.Selected[static_cast<size_t>(tab)] = -1;
}

void CompletionPopup::RebuildLists(OpenDocuments& documents) {
    RebuildCompletionLists(lists_, documents);
    for (int tab = 0; tab < kCompletionTabCount; ++tab) {
        if (tab != kReservedTab) FillList(tab);
    }
}

// setPointSize replaces the pixel size set at construction. FitWholeRows then recomputes the
// height for the new row size.
void CompletionPopup::SetCompletionFontSize(int points) {
    for (QListWidget* list : boxes_) {
        QFont font = list->font();
        font.setPointSize(points);
        list->setFont(font);
    }
    FitWholeRows();
}

void CompletionPopup::FitWholeRows() {
    // Every list has the reserved words' row height: one font size, rows of one height.
    ReservedWordList->ensurePolished();
    Tabs->tabBar()->ensurePolished();
    // The row height is at least 1, so the division below never divides by zero.
    const int row = std::max(1, ReservedWordList->sizeHintForRow(0));
    const int bar = Tabs->tabBar()->sizeHint().height();
    // Example: kHeight 148, tab bar 20 and rows 20 give (148 − 20) / 20 = 6 rows, so the pop-up is
    // 20 + 120 = 140 high. There is always at least one row.
    const int rows = std::max(1, (kHeight - bar) / row);
    setFixedSize(kWidth, bar + rows * row);
}

void CompletionPopup::Prepare(const std::string& prefix, QPoint belowCaret, int lineHeight,
                      CompletionTyping typing) {
    // The typing callbacks are held only for this opening; Run resets them.
    typing_ = std::move(typing);
    chosen_ = false;
    // Begin chooses the active tab and its selection from the prefix; the tab widget then follows
    // that choice.
    chooser_.Begin(prefix);
    {
        // The opening may show another tab: the one that holds the prefix's candidates.
        const QSignalBlocker block(Tabs);
        // Signals are blocked so TabsChange does not narrow a second time what Begin already
        // chose.
        Tabs->setCurrentIndex(chooser_.ActiveTab);
    }
    ShowSelection();
    const QScreen* screen = QGuiApplication::screenAt(belowCaret);
    if (!screen) screen = QGuiApplication::primaryScreen();
    // Falls back to the primary screen, then to a 1024×768 area, when no screen is found.
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    // The screen's bottom is passed as one past its last pixel. The caret row's height lets
    // CompletionPopupTop place the pop-up above the row instead of below it.
    const int top = CompletionPopupTop(belowCaret.y(), height(), lineHeight, area.bottom() + 1);
    // Keeps the whole width on screen. On an area 0..1919, an x of 1700 becomes 1920 − 383 = 1537.
    // The inner max keeps the upper bound from falling below the lower on a screen narrower than
    // the pop-up.
    const int left =
        std::clamp(belowCaret.x(), area.left(), std::max(area.left(), area.right() + 1 - kWidth));
    move(left, top);
}

std::string CompletionPopup::Run() {
    // exec blocks until Close calls done or the popup closes itself. A close of the second kind
    // leaves chosen_ false, so the text is cleared below.
    exec();
    if (!chosen_) chooser_.Text.clear();
    // Drops the document callbacks so that nothing types into the document after the pop-up has
    // gone.
    typing_ = {};
    WriteState();
    return chooser_.Text;
}

void CompletionPopup::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Before the first show the list has no size yet, so the scroll made while preparing put
    // nothing at the top; now it is laid out.
    ShowSelection();
    // The pop-up takes the keyboard focus, on the list of the tab it opened on.
    activateWindow();
    ListOfTab(chooser_.ActiveTab)->setFocus();
    WriteState();
}

void CompletionPopup::ShowSelection() {
    QListWidget* list = ListOfTab(chooser_.ActiveTab);
    const int row = chooser_.Selected[static_cast<size_t>(chooser_.ActiveTab)];
    // Nothing to show when the tab has no selection or the index is past the list's end.
    if (row < 0 || row >= list->count()) return;
    const QSignalBlocker block(list);
    list->setCurrentRow(row);
    // The selected word goes to the top of the list, not merely into view.
    list->scrollToItem(list->item(row), QAbstractItemView::PositionAtTop);
}

void CompletionPopup::TabsChange(int index) {
    // Ignores -1 and any index past the last tab.
    if (index < 0 || index >= kCompletionTabCount) return;
    chooser_.ActiveTab = index;
    // Narrow recomputes the new tab's selection from the text typed so far.
    chooser_.Narrow();
    ShowSelection();
    if (isVisible()) ListOfTab(index)->setFocus();
    WriteState();
}

void CompletionPopup::ListDblClick(int row) {
    // Only a real row overrides the selection; with -1 the existing one is chosen.
    if (row >= 0) chooser_.Selected[static_cast<size_t>(chooser_.ActiveTab)] = row;
    Close(true);
}

void CompletionPopup::Close(bool choose) {
    // The chosen text is fixed before done. Run reads chosen_ to decide whether to keep it.
    if (choose) chooser_.Text = chooser_.Choose();
    chosen_ = choose;
    // When the pop-up is not shown (tests call the handlers directly), only the state is set.
    if (isVisible()) done(choose ? Accepted : Rejected);
}

void CompletionPopup::Forward(const QString& text) {
    if (text.isEmpty()) return;
    const std::string utf8 = Utf8Of(text);
    // The document gets the text first. If it refuses, the user hears a beep and the chooser stays
    // unchanged. Without a callback, only the chooser takes the text.
    if (typing_.Type && !typing_.Type(utf8)) {
        QApplication::beep();
        return;
    }
    for (char b : platform::Utf8ToCp932(utf8)) {
        // Feeds the chooser byte by byte in CP932; 0x7F bytes are skipped.
        if (b != '\x7F') chooser_.Type(static_cast<unsigned char>(b));
    }
    ShowSelection();
    WriteState();
}

bool CompletionPopup::FormKeyDown(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
    switch (qtKey) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Close(true);
            return true;
        case Qt::Key_Escape:
            Close(false);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
            // The tabs wrap around: Left on tab 0 gives (0 − 1 + 5) % 5 = 4.
            Tabs->setCurrentIndex(
                (chooser_.ActiveTab + (qtKey == Qt::Key_Left ? -1 : 1) + kCompletionTabCount) %
                kCompletionTabCount);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            return false;  // the list box's own moves
        case Qt::Key_Backspace:
            // Backspace acts only without modifiers and only while typed text remains. It is
            // swallowed in every case.
            if (modifiers == Qt::NoModifier && !chooser_.Text.empty()) {
                if (typing_.Backspace) typing_.Backspace();
                chooser_.Type(0x08);
                ShowSelection();
                WriteState();
            }
            return true;
        default:
            break;
    }
    // Text is forwarded only without Ctrl, Alt or Meta. The key is taken either way, so Ctrl+C
    // does nothing here.
    if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) Forward(text);
    return true;
}

void CompletionPopup::InputMethodCommit(const QString& text) { Forward(text); }

bool CompletionPopup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        return FormKeyDown(key->key(), key->modifiers(), key->text());
    }
    // Only the committed string is used; composing text is not shown in the pop-up.
    if (event->type() == QEvent::InputMethod) {
        auto* im = static_cast<QInputMethodEvent*>(event);
        InputMethodCommit(im->commitString());
        im->accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CompletionPopup::WriteState() const {
    // End-to-end tests read whether the pop-up is open, its tab and its selected item.
    const QString path = qEnvironmentVariable("TORVIC_STATE_FILE");
    if (path.isEmpty()) return;
    // Format: "open" or "closed", the tab index, then the selected word in UTF-8 when the row is
    // within the list, e.g. "open 1 while".
    std::string text = isVisible() ? "open " : "closed ";
    text += std::to_string(chooser_.ActiveTab);
    const int row = chooser_.Selected[static_cast<size_t>(chooser_.ActiveTab)];
    if (row >= 0 && row < lists_.List(chooser_.ActiveTab).Count()) {
        text += " " + platform::Cp932ToUtf8(lists_.List(chooser_.ActiveTab)[row]);
    }
    QFile file(path + QStringLiteral(".compl"));
    // A file that cannot be opened is passed over silently.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write((text + "\n").c_str());
}

}  // namespace torvic
