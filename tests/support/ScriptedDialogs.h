// A dialog service that records what was shown and answers questions from a script.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/DialogService.h"

namespace testsupport {

struct ShownDialog {
    std::string Kind;  // "error", "message" or "question"
    std::string Text;
    std::string Caption;
};

class ScriptedDialogs : public platform::DialogService {
public:
    void ShowError(const std::string& text) override { Shown.push_back({"error", text, ""}); }
    void ShowMessage(const std::string& text, const std::string& caption) override {
        Shown.push_back({"message", text, caption});
    }
    bool AskOkCancel(const std::string& text, const std::string& caption) override {
        Shown.push_back({"question", text, caption});
        if (Answers.empty()) return false;
        const bool answer = Answers.front();
        Answers.pop_front();
        return answer;
    }

    std::vector<ShownDialog> Shown;
    std::deque<bool> Answers;
};

}  // namespace testsupport
