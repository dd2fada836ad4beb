// A dialog service for the fuzz targets: shows nothing and answers every question the same.
#pragma once

#include <string>

#include "platform/DialogService.h"

class QuietDialogs : public platform::DialogService {
public:
    explicit QuietDialogs(bool answer = false) : answer_(answer) {}
    void ShowError(const std::string&) override {}
    void ShowMessage(const std::string&, const std::string&) override {}
    bool AskOkCancel(const std::string&, const std::string&) override { return answer_; }

private:
    bool answer_;
};
