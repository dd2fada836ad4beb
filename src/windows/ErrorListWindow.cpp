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

#include "document/CaretAndScroll.h"
#include "document/DocumentState.h"
#include "document/OpenDocuments.h"
#include "platform/QtCanvas.h"

namespace torvic {

namespace {
// The dock's starting size in pixels.
constexpr int kStartWidth = 352;
constexpr int kStartHeight = 290;
}  // namespace

ErrorListWindow::ErrorListWindow(OpenDocuments& documents, std::function<void()> openCommand, QWidget* parent)
    : QDockWidget(QStringLiteral("TorviC List Window"), parent),
      documents_(documents),
      openCommand_(std::move(openCommand)) {
    setObjectName(QStringLiteral("ErrorListWindow"));
    // The dock is allowed only at the bottom. Its tab holds the scroll bar to the left of a panel
    // in the error-list background colour, and RowsBox is painted inside that panel.
    setAllowedAreas(Qt::BottomDockWidgetArea);
    Tabs = new QTabWidget(this);
    Tabs->setTabPosition(QTabWidget::South);
    ListSheet = new QWidget(Tabs);
    auto* layout = new QHBoxLayout(ListSheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    RowsScrollBar = new QScrollBar(Qt::Vertical, ListSheet);
    auto* panel = new QWidget(ListSheet);
    panel->setAutoFillBackground(true);
    panel->setPalette(QPalette(platform::ToQColor(kErrorListBackground)));
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    RowsBox = new QWidget(panel);
    // RowsBox covers every pixel from its back buffer, so Qt need not clear it first.
    RowsBox->setAttribute(Qt::WA_OpaquePaintEvent);
    RowsBox->setToolTip(QStringLiteral("行番号の部分をクリックして下さい。"));
    RowsBox->setStatusTip(RowsBox->toolTip());
    // Paint, click and wheel events of RowsBox reach eventFilter.
    RowsBox->installEventFilter(this);
    panelLayout->addWidget(RowsBox);
    layout->addWidget(RowsScrollBar);
    layout->addWidget(panel, 1);
    Tabs->addTab(ListSheet, QStringLiteral("エラーリスト"));
    setWidget(Tabs);
    resize(kStartWidth, kStartHeight);
    connect(RowsScrollBar, &QScrollBar::valueChanged, this, &ErrorListWindow::RowsScrollBarChange);
    // The row height and character width must be set before the first paint or click uses them.
    MeasureFont();
}

void ErrorListWindow::LoadErrorList(const std::string& path) {
    torvic::LoadErrorList(List, path);
    // Keeps the path up to and including its last '/', for files the log names. A path with no '/'
    // gives rfind npos, plus one wraps to 0, so the folder is empty.
    logDir_ = path.substr(0, path.rfind('/') + 1);
    // Every new list starts at the top with no current row, so F4 begins again from the start.
    List.ErrorListTop = 0;
    List.CurrentRow = -1;
    RowsBox->update();
}

void ErrorListWindow::ShowRunStopped() {
    torvic::ShowRunStopped(List);
    List.ErrorListTop = 0;
    List.CurrentRow = -1;
    RowsBox->update();
}

void ErrorListWindow::ShowRunWithoutCompile() {
    torvic::ShowRunWithoutCompile(List);
    List.ErrorListTop = 0;
    List.CurrentRow = -1;
    RowsBox->update();
}

void ErrorListWindow::SetFontPoints(int points) {
    points_ = points;
    MeasureFont();
    // A hidden window draws with the new metrics at its next paint.
    if (isVisible()) RowsBox->update();
}

void ErrorListWindow::MeasureFont() {
    // A 1x1 image is enough for a canvas to give the font measures without a widget.
    QImage probe(1, 1, QImage::Format_RGB32);
    platform::QtCanvas canvas(probe, points_);
    rowHeight_ = ErrorListRowHeight(canvas);
    charWidth_ = canvas.TextWidthW();
}

void ErrorListWindow::RowsBoxPaint() {
    const int w = RowsBox->width();
    const int h = RowsBox->height();
    // Each paint fits the list to the box height, sets up the scroll bar, then draws the rows on a
    // fresh back buffer and copies it in one drawImage.
    range_ = FitErrorList(List, h, rowHeight_);
    {
        // With the signal blocked, setting the range and value here does not call
        // RowsScrollBarChange and ask for another paint.
        const QSignalBlocker block(RowsScrollBar);
        // The last position is the one that shows the last page.
        RowsScrollBar->setRange(0, std::max(0, range_.Maximum - std::max(range_.PageSize, 1) + 1));
        RowsScrollBar->setPageStep(std::max(1, range_.LargeStep));
        RowsScrollBar->setValue(List.ErrorListTop);
    }
    QImage image = platform::MakeBackBuffer(QSize(w, h), RowsBox->devicePixelRatio());
    {
        platform::QtCanvas canvas(image, points_);
        PaintErrorList(List, canvas, w, h);
    }
    QPainter(RowsBox).drawImage(0, 0, image);
}

void ErrorListWindow::RowsScrollBarChange(int position) {
    ErrorListScrolled(List, position);
    RowsBox->update();
}

void ErrorListWindow::RowsBoxClick(int x, int y) {
    // A negative index means no line under the point, and the click is ignored.
    const int k = ErrorLineAt(List, y, rowHeight_);
    if (k < 0) return;
    // F4 and Shift+F4 go on from the row the user chose last, by click or by key.
    List.CurrentRow = k;
    RowsBox->update();
    GoToClickTarget(ClickTargetInList(List, k, ErrorColumnAt(x, charWidth_)));
}

void ErrorListWindow::GoToClickTarget(const ErrorClickTarget& t) {
    // The line is passed less one to both the open path and the jump. A line number of 0 skips the
    // document lookup. If no open document matches, the file is opened through OpenFileAt when a
    // path results and the callback is set; otherwise, with at least one document open, the open
    // command runs.
    if (!t.Clicked) return;
    const int at = t.LineNumber != 0 ? FindDocumentNamed(documents_, t.FileName) : -1;
    if (at < 0) {
        // The log gives the file's folder and name: the file opens itself where it is.
        const std::string file = t.LineNumber != 0 ? FileOfClickTarget(t, logDir_) : std::string();
        if (!file.empty() && OpenFileAt) {
            OpenFileAt(file, t.LineNumber - 1, t.Column);
        } else if (documents_.Count() > 0 && openCommand_) {
            openCommand_();
        }
        return;
    }
    // Activated first: a window brought to the front may change its rows, and the line is
    // placed for the rows it shows then.
    DocumentState& doc = documents_.At(at);
    documents_.Activate(at);
    GoToLineAndColumn(doc, t.LineNumber - 1, t.Column);
}

bool ErrorListWindow::GoToNextMessage(int step) {
    // Returns false when no message row lies in that direction. A row off the page is scrolled to
    // mid-page: with ErrorListRows 10 and k 37, the top becomes 32.
    const int k = NextMessageRow(List, List.CurrentRow, step);
    if (k < 0) return false;
    List.CurrentRow = k;
    // The row is brought onto the page before the jump, which may move the windows.
    if (k < List.ErrorListTop || k >= List.ErrorListTop + std::max(1, List.ErrorListRows)) {
        RowsScrollBarChange(std::max(0, k - std::max(0, List.ErrorListRows / 2)));
    }
    RowsBox->update();
    // The jump acts as a click on the row's line-number column.
    GoToClickTarget(ClickTargetInList(List, k, LineNumberColumn(List.ErrorLines[static_cast<size_t>(k)])));
    return true;
}

bool ErrorListWindow::eventFilter(QObject* watched, QEvent* e) {
    // Only RowsBox is handled here. Paint is drawn from the back buffer, and presses of every
    // button are consumed, though only the left one acts.
    if (watched != RowsBox) return QDockWidget::eventFilter(watched, e);
    switch (e->type()) {
        case QEvent::Paint:
            RowsBoxPaint();
            return true;
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() == Qt::LeftButton) {
                const QPoint p = m->position().toPoint();
                RowsBoxClick(p.x(), p.y());
            }
            return true;
        }
        case QEvent::Wheel: {
            auto* wheel = static_cast<QWheelEvent*>(e);
            // Up moves the first line up.
            const int notches = wheelNotches_.Add(wheel->angleDelta().y());
            // A zero notch count leaves the position unchanged; ErrorListWheelPosition maps the
            // notches to a new first row within range_.
            if (notches != 0)
                RowsScrollBar->setValue(ErrorListWheelPosition(RowsScrollBar->value(), notches, range_));
            wheel->accept();
            return true;
        }
        default:
            return QDockWidget::eventFilter(watched, e);
    }
}

}  // namespace torvic
