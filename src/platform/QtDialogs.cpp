// The dialog service on Qt message boxes and the print and page setup dialogs.
#include "platform/QtDialogs.h"

#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QString>

#include "platform/QtPrinterSurface.h"

namespace platform {

namespace {
// The explicit size keeps embedded zero bytes and does not rely on a terminator.
QString FromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

void QtDialogs::ShowError(const std::string& text) {
    // exec() is modal and returns only after the box is closed.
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
    // The result is true only when OK ends the box; Cancel, Escape or closing the window give
    // false.
    return box.exec() == QMessageBox::Ok;
}

bool QtDialogs::AskBetween(const std::string& text, const std::string& caption, const std::string& first,
                           const std::string& second) {
    QMessageBox box(QMessageBox::Question, FromUtf8(caption), FromUtf8(text), QMessageBox::NoButton, parent_);
    QPushButton* firstButton = box.addButton(FromUtf8(first), QMessageBox::AcceptRole);
    QPushButton* secondButton = box.addButton(FromUtf8(second), QMessageBox::RejectRole);
    // The second choice is both the default and the escape button, so Enter, Escape or closing the
    // box all pick it. True means the first button was clicked.
    box.setDefaultButton(secondButton);
    box.setEscapeButton(secondButton);
    box.exec();
    return box.clickedButton() == firstButton;
}

bool QtDialogs::RunPrintDialog(PrinterSurface& printer) {
    // Only the Qt surface has a QPrinter to configure; any other surface returns false without
    // showing a dialog.
    auto* qt = dynamic_cast<QtPrinterSurface*>(&printer);
    if (!qt) return false;
    QPrinter& device = qt->Printer();
    // Without a printer the dialog still prints: to a PDF file, offered from the start.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        // This is set before the dialog is built, so the dialog opens on PDF output.
        device.setOutputFormat(QPrinter::PdfFormat);
    }
    QPrintDialog dialog(&device, parent_);
    dialog.setWindowTitle(QStringLiteral("印刷"));
    // The dialog writes the user's choices into the shared QPrinter, where the later job reads
    // them.
    return dialog.exec() == QDialog::Accepted;
}

void QtDialogs::RunPrinterSetupDialog(PrinterSurface& printer) {
    auto* qt = dynamic_cast<QtPrinterSurface*>(&printer);
    if (!qt) return;
    // The page setup edits the same QPrinter in place; its result is not used.
    QPageSetupDialog dialog(&qt->Printer(), parent_);
    dialog.setWindowTitle(QStringLiteral("印刷設定"));
    dialog.exec();
}

}  // namespace platform
