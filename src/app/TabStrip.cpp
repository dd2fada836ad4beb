// The owner-drawn tab strip at the bottom of the main window, one tab per document window.
#include "app/TabStrip.h"

#include <QPaintEvent>
#include <QPainter>

#include "app/DocumentNames.h"
#include "platform/FileNames.h"

namespace torvic {

namespace {
constexpr int kTabPoints = 10;
constexpr int kTabHeight = 20;
}  // namespace

TabStrip::TabStrip(QWidget* parent) : QTabBar(parent) {
    setToolTip(QStringLiteral("ファイルの選択"));
    setStatusTip(QStringLiteral("ファイルの選択"));
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(true);
    setFocusPolicy(Qt::NoFocus);
}

void TabStrip::AddTab(int tabId) { addTab(QString::number(tabId)); }

void TabStrip::RemoveTab(int tabId) {
    const int at = IndexOfTabId(tabId);
    if (at >= 0) removeTab(at);
}

int TabStrip::IndexOfTabId(int tabId) const {
    for (int i = 0; i < count(); ++i) {
        if (TabIdAt(i) == tabId) return i;
    }
    return -1;
}

int TabStrip::TabIdAt(int index) const { return tabText(index).toInt(); }

QString TabStrip::DrawnText(int index) const {
    if (!CaptionOfTabId) return {};
    return QString::fromStdString(platform::MarkedFileName(TabTextOf(CaptionOfTabId(TabIdAt(index)))));
}

QSize TabStrip::tabSizeHint(int) const { return {TabWidth, kTabHeight}; }

void TabStrip::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    QFont bold = font();
    bold.setPointSize(kTabPoints);
    bold.setBold(true);
    p.setFont(bold);
    const QColor face = palette().color(QPalette::Button);
    for (int i = 0; i < count(); ++i) {
        const QRect r = tabRect(i);
        // With hundreds of documents open, most tabs are scrolled out of the strip.
        if (!r.intersects(event->rect())) continue;
        const bool selected = i == currentIndex();
        p.fillRect(r.adjusted(1, 0, -1, 0), selected ? QColor(0, 128, 0) : face);
        p.setPen(QColor(128, 128, 128));
        p.drawRect(r.adjusted(1, 0, -2, -1));
        p.setPen(selected ? QColor(0, 255, 0) : QColor(0, 0, 128));
        // A name longer than the tab loses its middle, so its start and its ending stay.
        const QRect textArea = r.adjusted(5, 2, -2, 0);
        p.drawText(textArea, Qt::AlignLeft | Qt::AlignTop,
                   p.fontMetrics().elidedText(DrawnText(i), Qt::ElideMiddle, textArea.width()));
    }
}

}  // namespace torvic
