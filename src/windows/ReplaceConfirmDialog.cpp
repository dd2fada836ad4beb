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
    Label1 = CentredLabel(QString(), "blue", this);
    Label3 = CentredLabel(QStringLiteral("▼"), "green", this);
    Label2 = CentredLabel(QString(), "blue", this);
    Button1 = new QPushButton(QStringLiteral("置き換え"), this);
    Button2 = new QPushButton(QStringLiteral("スキップ"), this);
    Button3 = new QPushButton(QStringLiteral("終了"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label3);
    layout->addWidget(Label2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    layout->addLayout(buttons);
    setMinimumWidth(300);
    Button1->setDefault(true);
    Button2->setAutoDefault(false);
    Button3->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &ReplaceConfirmDialog::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &ReplaceConfirmDialog::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &ReplaceConfirmDialog::Button3Click);
}

void ReplaceConfirmDialog::Press(int choice) {
    ConfirmResult = choice;
    if (!Target || !Editing || PressConfirmButton(*Target, choice, *Editing)) done(0);
}

void ReplaceConfirmDialog::Button1Click() { Press(1); }
void ReplaceConfirmDialog::Button2Click() { Press(0); }
void ReplaceConfirmDialog::Button3Click() { Press(-1); }

void ReplaceConfirmDialog::keyPressEvent(QKeyEvent* event) {
    // The dialog has no cancel button: Esc does nothing rather than count as a choice.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace torvic
