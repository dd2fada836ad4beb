// The dialog service on Qt message boxes.
#include "platform/QtDialogs.h"

#include <QMessageBox>
#include <QString>

namespace platform {

namespace {
QString FromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

void QtDialogs::ShowError(const std::string& text) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("TorviC-LT"), FromUtf8(text), QMessageBox::Ok,
                    parent_);
    box.exec();
}

void QtDialogs::ShowMessage(const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::NoIcon, FromUtf8(caption), FromUtf8(text), QMessageBox::Ok, parent_);
    box.exec();
}

bool QtDialogs::AskOkCancel(const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::Question, FromUtf8(caption), FromUtf8(text),
                    QMessageBox::Ok | QMessageBox::Cancel, parent_);
    return box.exec() == QMessageBox::Ok;
}

}  // namespace platform
