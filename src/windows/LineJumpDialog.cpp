// The line jump dialog (ジャンプ, Ctrl+J).
#include "windows/LineJumpDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "view/LineJumpInput.h"

namespace torvic {

LineJumpDialog::LineJumpDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("ジャンプ"));
    setFixedSize(241, 104);
    Label2 = new QLabel(this);
    Label2->setGeometry(0, 6, 241, 18);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
    Label1 = new QLabel(QStringLiteral("行番号："), this);
    Label1->setGeometry(24, 36, 64, 22);
    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(96, 34, 80, 24);
    Edit1->setMaxLength(static_cast<int>(kLineFieldDigits));
    QFont bold = Edit1->font();
    bold.setBold(true);
    Edit1->setFont(bold);
    Edit1->setStyleSheet(QStringLiteral("color: blue;"));
    Button1 = new QPushButton(QStringLiteral("ジャンプ"), this);
    Button1->setGeometry(32, 70, 81, 25);
    Button2 = new QPushButton(QStringLiteral("キャンセル"), this);
    Button2->setGeometry(128, 70, 81, 25);
    Button1->setAutoDefault(false);
    Button2->setAutoDefault(false);

    // Every character but a digit is dropped as it is typed.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        const QString digits = QString::fromStdString(FilterLineDigits(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size()))));
        if (digits != text) Edit1->setText(digits);
    });
    connect(Edit1, &QLineEdit::returnPressed, this, &LineJumpDialog::Button1Click);
    connect(Button1, &QPushButton::clicked, this, &LineJumpDialog::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &LineJumpDialog::Button2Click);
}

void LineJumpDialog::Button1Click() {
    const QByteArray text = Edit1->text().toLatin1();
    JumpLineNumber = LineNumberOfField(std::string_view(text.constData(), static_cast<size_t>(text.size())));
    accept();
}

void LineJumpDialog::Button2Click() { reject(); }

void LineJumpDialog::reject() {
    JumpLineNumber = 0;
    QDialog::reject();
}

void LineJumpDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Edit1->clear();
    Edit1->setFocus();
}

}  // namespace torvic
