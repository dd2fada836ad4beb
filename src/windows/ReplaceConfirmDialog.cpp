// The replace confirmation dialog: 置き換え / スキップ / 終了 for each match.
#include "windows/ReplaceConfirmDialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "search/ReplaceEngine.h"

namespace torvic {

namespace {

// Between the row and the box, so that the selected match is not touched by its frame.
constexpr int kRowGap = 4;

// Plain-text format keeps a string holding characters such as < or & from being read as rich text;
// the colour is set through a style sheet on this label alone.
QLabel* CentredLabel(const QString& text, const char* colour, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
    return label;
}

}  // namespace

ReplaceConfirmDialog::ReplaceConfirmDialog(QWidget* parent) : QDialog(parent) {
    setWindowFlag(Qt::WindowStaysOnTopHint);
    SearchTextLabel = CentredLabel(QString(), "blue", this);
    ArrowLabel = CentredLabel(QStringLiteral("▼"), "green", this);
    ReplacementLabel = CentredLabel(QString(), "blue", this);
    ReplaceButton = new QPushButton(QStringLiteral("置き換え"), this);
    SkipButton = new QPushButton(QStringLiteral("スキップ"), this);
    EndButton = new QPushButton(QStringLiteral("終了"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SearchTextLabel);
    layout->addWidget(ArrowLabel);
    layout->addWidget(ReplacementLabel);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ReplaceButton);
    buttons->addWidget(SkipButton);
    buttons->addWidget(EndButton);
    layout->addLayout(buttons);
    setMinimumWidth(300);
    // Return presses 置き換え; the other two buttons are not auto-default, so focus on them does not
    // take Return away from it.
    ReplaceButton->setDefault(true);
    SkipButton->setAutoDefault(false);
    EndButton->setAutoDefault(false);
    connect(ReplaceButton, &QPushButton::clicked, this, &ReplaceConfirmDialog::ReplaceButtonClick);
    connect(SkipButton, &QPushButton::clicked, this, &ReplaceConfirmDialog::SkipButtonClick);
    connect(EndButton, &QPushButton::clicked, this, &ReplaceConfirmDialog::EndButtonClick);
}

QPoint PlaceClearOfRow(const QRect& box, const QRect& row, const QRect& screen) {
    const auto inside = [&](int x, int y) {
        // The upper bound never drops below the lower one, which std::clamp needs: a box wider or
        // taller than the screen is pinned to the screen's left or top edge.
        x = std::clamp(x, screen.left(), std::max(screen.left(), screen.right() + 1 - box.width()));
        y = std::clamp(y, screen.top(), std::max(screen.top(), screen.bottom() + 1 - box.height()));
        return QPoint(x, y);
    };
    const QPoint kept = inside(box.left(), box.top());
    if (!QRect(kept, box.size()).intersects(row)) return kept;
    const int roomBelow = screen.bottom() - row.bottom() - kRowGap;
    const int roomAbove = row.top() - screen.top() - kRowGap;
    // Example: screen rows 0..1079, row 900..919, box 200 high: room below is 1079-919-4 = 156 and
    // above is 900-0-4 = 896; 156 is under both 200 and 896, so the box goes above at y =
    // 900-4-200 = 696.
    if (roomBelow >= box.height() || roomBelow >= roomAbove)
        return inside(box.left(), row.bottom() + 1 + kRowGap);
    return inside(box.left(), row.top() - kRowGap - box.height());
}

void ReplaceConfirmDialog::KeepClearOfCaretRow() {
    // Without a callback, or for an empty row, the dialog stays where it is.
    if (!CaretRowOnScreen) return;
    const QRect row = CaretRowOnScreen();
    if (row.isEmpty()) return;
    // Its size for the texts it shows now, before it is first shown as well.
    if (!isVisible()) adjustSize();
    // The screen holding the row bounds the placement; screenAt gives null when the row's centre
    // lies on no screen, and the dialog's own screen is used then.
    const QScreen* on = QGuiApplication::screenAt(row.center());
    if (!on) on = screen();
    const QPoint at = PlaceClearOfRow(frameGeometry(), row, on->availableGeometry());
    if (at != frameGeometry().topLeft()) move(at);
}

void ReplaceConfirmDialog::Press(int choice) {
    // Stored before the step, so the caller reads this button even when the dialog closes here.
    ConfirmResult = choice;
    // With no document or editing set, or when PressConfirmButton returns true, the dialog closes;
    // otherwise it stays open for the next match. done(0) is used for every choice, so callers
    // read ConfirmResult, not the exec result.
    if (!Target || !Editing || PressConfirmButton(*Target, choice, *Editing)) {
        done(0);
        return;
    }
    // The next match may lie under the dialog.
    KeepClearOfCaretRow();
}

void ReplaceConfirmDialog::ReplaceButtonClick() { Press(1); }
void ReplaceConfirmDialog::SkipButtonClick() { Press(0); }
void ReplaceConfirmDialog::EndButtonClick() { Press(-1); }

void ReplaceConfirmDialog::keyPressEvent(QKeyEvent* event) {
    // The dialog has no cancel button: Esc does nothing rather than count as a choice.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the event keeps QDialog from rejecting the dialog on Esc.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace torvic
