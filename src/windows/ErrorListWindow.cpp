// The error list window: its controls, painting through the canvas, scrolling and the click
// rule routed to the error list logic.
#include "windows/ErrorListWindow.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QWheelEvent>
#include <algorithm>

#include "document/OpenDocuments.h"
#include "document/DocumentState.h"
#include "document/LineTable.h"
#include "platform/QtCanvas.h"

namespace torvic {

namespace {
constexpr int kStartWidth = 352;
constexpr int kStartHeight = 290;
}  // namespace

TForm4::TForm4(OpenDocuments& documents, std::function<void()> openCommand, QWidget* parent)
    : QDockWidget(QStringLiteral("TorviC List Window"), parent),
      documents_(documents),
      openCommand_(std::move(openCommand)) {
    setObjectName(QStringLiteral("TForm4"));
    setAllowedAreas(Qt::BottomDockWidgetArea);
    PageControl1 = new QTabWidget(this);
    PageControl1->setTabPosition(QTabWidget::South);
    TabSheet1 = new QWidget(PageControl1);
    auto* layout = new QHBoxLayout(TabSheet1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ScrollBar1 = new QScrollBar(Qt::Vertical, TabSheet1);
    auto* panel = new QWidget(TabSheet1);
    panel->setAutoFillBackground(true);
    panel->setPalette(QPalette(platform::ToQColor(kErrorListBackground)));
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    PaintBox1 = new QWidget(panel);
    PaintBox1->setAttribute(Qt::WA_OpaquePaintEvent);
    PaintBox1->setToolTip(QStringLiteral("行番号の部分をクリックして下さい。"));
    PaintBox1->setStatusTip(PaintBox1->toolTip());
    PaintBox1->installEventFilter(this);
    panelLayout->addWidget(PaintBox1);
    layout->addWidget(ScrollBar1);
    layout->addWidget(panel, 1);
    PageControl1->addTab(TabSheet1, QStringLiteral("エラーリスト"));
    setWidget(PageControl1);
    resize(kStartWidth, kStartHeight);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, &TForm4::ScrollBar1Change);
    MeasureFont();
}

void TForm4::LoadErrorList(const std::string& path) {
    torvic::LoadErrorList(List, path);
    List.ErrorListTop = 0;
    List.CurrentRow = -1;
    PaintBox1->update();
}

void TForm4::ShowRunStopped() {
    torvic::ShowRunStopped(List);
    List.ErrorListTop = 0;
    PaintBox1->update();
}

void TForm4::SetFontPoints(int points) {
    points_ = points;
    MeasureFont();
    if (isVisible()) PaintBox1->update();
}

void TForm4::MeasureFont() {
    QImage probe(1, 1, QImage::Format_RGB32);
    platform::QtCanvas canvas(probe, points_);
    rowHeight_ = ErrorListRowHeight(canvas);
    charWidth_ = canvas.TextWidthW();
}

void TForm4::PaintBox1Paint() {
    const int w = PaintBox1->width();
    const int h = PaintBox1->height();
    range_ = FitErrorList(List, h, rowHeight_);
    {
        const QSignalBlocker block(ScrollBar1);
        // The last position is the one that shows the last page.
        ScrollBar1->setRange(0, std::max(0, range_.Maximum - std::max(range_.PageSize, 1) + 1));
        ScrollBar1->setPageStep(std::max(1, range_.LargeStep));
        ScrollBar1->setValue(List.ErrorListTop);
    }
    QImage image = platform::MakeBackBuffer(QSize(w, h), PaintBox1->devicePixelRatio());
    {
        platform::QtCanvas canvas(image, points_);
        PaintErrorList(List, canvas, w, h);
    }
    QPainter(PaintBox1).drawImage(0, 0, image);
}

void TForm4::ScrollBar1Change(int position) {
    ErrorListScrolled(List, position);
    PaintBox1->update();
}

void TForm4::PaintBox1Click(int x, int y) {
    if (documents_.Count() == 0) return;
    const int k = ErrorLineAt(List, y, rowHeight_);
    if (k < 0) return;
    GoToClickTarget(ClickTargetInList(List, k, ErrorColumnAt(x, charWidth_)));
}

void TForm4::GoToClickTarget(const ErrorClickTarget& t) {
    if (!t.Clicked) return;
    const int at = t.LineNumber != 0 ? FindDocumentNamed(documents_, t.FileName) : -1;
    if (at < 0) {
        if (openCommand_) openCommand_();
        return;
    }
    // Activated first: a window brought to the front may change its rows, and the line is
    // placed for the rows it shows then.
    DocumentState& doc = documents_.At(at);
    documents_.Activate(at);
    GoToLine(doc, t.LineNumber - 1);
}

bool TForm4::GoToNextMessage(int step) {
    const int k = NextMessageRow(List, List.CurrentRow, step);
    if (k < 0) return false;
    List.CurrentRow = k;
    // The row is brought onto the page before the jump, which may move the windows.
    if (k < List.ErrorListTop || k >= List.ErrorListTop + std::max(1, List.ErrorListRows)) {
        ScrollBar1Change(std::max(0, k - std::max(0, List.ErrorListRows / 2)));
    }
    PaintBox1->update();
    if (documents_.Count() == 0) return true;
    GoToClickTarget(ClickTargetInList(List, k, LineNumberColumn(List.ErrorLines[static_cast<size_t>(k)])));
    return true;
}

bool TForm4::eventFilter(QObject* watched, QEvent* e) {
    if (watched != PaintBox1) return QDockWidget::eventFilter(watched, e);
    switch (e->type()) {
        case QEvent::Paint:
            PaintBox1Paint();
            return true;
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() == Qt::LeftButton) {
                const QPoint p = m->position().toPoint();
                PaintBox1Click(p.x(), p.y());
            }
            return true;
        }
        case QEvent::Wheel: {
            auto* wheel = static_cast<QWheelEvent*>(e);
            // Up moves the first line up.
            const int notches = wheelNotches_.Add(wheel->angleDelta().y());
            if (notches != 0)
                ScrollBar1->setValue(ErrorListWheelPosition(ScrollBar1->value(), notches, range_));
            wheel->accept();
            return true;
        }
        default:
            return QDockWidget::eventFilter(watched, e);
    }
}

}  // namespace torvic
