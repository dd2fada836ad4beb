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
    CaptionLabel = new QLabel(this);
    CaptionLabel->setGeometry(0, 6, 241, 18);
    CaptionLabel->setAlignment(Qt::AlignCenter);
    CaptionLabel->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
    LineNumberLabel = new QLabel(QStringLiteral("行番号："), this);
    LineNumberLabel->setGeometry(24, 36, 64, 22);
    LineNumberEdit = new QLineEdit(this);
    LineNumberEdit->setGeometry(96, 34, 80, 24);
    // The field accepts at most kLineFieldDigits characters, and only digits survive the filter
    // below.
    LineNumberEdit->setMaxLength(static_cast<int>(kLineFieldDigits));
    QFont bold = LineNumberEdit->font();
    bold.setBold(true);
    LineNumberEdit->setFont(bold);
    LineNumberEdit->setStyleSheet(QStringLiteral("color: blue;"));
    JumpButton = new QPushButton(QStringLiteral("ジャンプ"), this);
    JumpButton->setGeometry(32, 70, 81, 25);
    CancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelButton->setGeometry(128, 70, 81, 25);
    // With no default button, Enter in the field reaches JumpButtonClick only through
    // returnPressed, and so only once.
    JumpButton->setAutoDefault(false);
    CancelButton->setAutoDefault(false);

    // Every character but a digit is dropped as it is typed.
    connect(LineNumberEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        // textEdited is not emitted by setText, so writing back the filtered digits does not call
        // this lambda again.
        const QByteArray utf8 = text.toUtf8();
        const QString digits = QString::fromStdString(FilterLineDigits(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size()))));
        if (digits != text) LineNumberEdit->setText(digits);
    });
    connect(LineNumberEdit, &QLineEdit::returnPressed, this, &LineJumpDialog::JumpButtonClick);
    connect(JumpButton, &QPushButton::clicked, this, &LineJumpDialog::JumpButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &LineJumpDialog::CancelButtonClick);
}

// The text is all digits, so Latin-1 keeps it byte for byte; LineNumberOfField turns it into
// JumpLineNumber before the dialog accepts.
void LineJumpDialog::JumpButtonClick() {
    const QByteArray text = LineNumberEdit->text().toLatin1();
    JumpLineNumber = LineNumberOfField(std::string_view(text.constData(), static_cast<size_t>(text.size())));
    accept();
}

void LineJumpDialog::CancelButtonClick() { reject(); }

// Cancel and Esc both leave 0, which the caller takes as no jump.
void LineJumpDialog::reject() {
    JumpLineNumber = 0;
    QDialog::reject();
}

// Each showing starts with an empty field that has the focus, so a number from the last jump is
// never reused.
void LineJumpDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    LineNumberEdit->clear();
    LineNumberEdit->setFocus();
}

}  // namespace torvic
