// The replace confirmation dialog: 置き換え / スキップ / 終了 for each match.
#include "windows/ReplaceConfirmDialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "search/ReplaceEngine.h"

namespace torvic {

namespace {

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
    ReplaceButton->setDefault(true);
    SkipButton->setAutoDefault(false);
    EndButton->setAutoDefault(false);
    connect(ReplaceButton, &QPushButton::clicked, this, &ReplaceConfirmDialog::ReplaceButtonClick);
    connect(SkipButton, &QPushButton::clicked, this, &ReplaceConfirmDialog::SkipButtonClick);
    connect(EndButton, &QPushButton::clicked, this, &ReplaceConfirmDialog::EndButtonClick);
}

void ReplaceConfirmDialog::Press(int choice) {
    ConfirmResult = choice;
    if (!Target || !Editing || PressConfirmButton(*Target, choice, *Editing)) done(0);
}

void ReplaceConfirmDialog::ReplaceButtonClick() { Press(1); }
void ReplaceConfirmDialog::SkipButtonClick() { Press(0); }
void ReplaceConfirmDialog::EndButtonClick() { Press(-1); }

void ReplaceConfirmDialog::keyPressEvent(QKeyEvent* event) {
    // The dialog has no cancel button: Esc does nothing rather than count as a choice.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace torvic
