// The dialog service on Qt message boxes.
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

private:
    QWidget* parent_;
};

}  // namespace platform
