// Messages and questions to the user. All texts are UTF-8; callers convert Shift-JIS parts
// (document text, search strings) with the encoding functions first.
#pragma once

#include <string>

namespace platform {

class DialogService {
public:
    virtual ~DialogService() = default;
    // Error icon and an OK button ("保存できません", "行数がいっぱいです").
    virtual void ShowError(const std::string& text) = 0;
    // A text with a caption and an OK button ("ファイルを開けません" / "ファイルオープン").
    virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
    // OK and Cancel; true for OK.
    virtual bool AskOkCancel(const std::string& text, const std::string& caption) = 0;
};

// Writes messages to the standard error stream and answers every question with Cancel:
// batch use, where nobody is there to answer.
class ConsoleDialogs : public DialogService {
public:
    void ShowError(const std::string& text) override;
    void ShowMessage(const std::string& text, const std::string& caption) override;
    bool AskOkCancel(const std::string& text, const std::string& caption) override;
};

}  // namespace platform
