// The dialog service on Qt message boxes and the print and page setup dialogs.
#pragma once

#include "platform/DialogService.h"

class QWidget;

namespace platform {

class QtDialogs : public DialogService {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void ShowError(const std::string& text) override;
    void ShowMessage(const std::string& text, const std::string& caption) override;
    bool AskOkCancel(const std::string& text, const std::string& caption) override;
    bool AskBetween(const std::string& text, const std::string& caption, const std::string& first,
                    const std::string& second) override;
    bool RunPrintDialog(PrinterSurface& printer) override;
    void RunPrinterSetupDialog(PrinterSurface& printer) override;

private:
    QWidget* parent_;
};

}  // namespace platform
