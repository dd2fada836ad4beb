// The clipboard of the Qt application (QClipboard, plain text).
#pragma once

#include "platform/Clipboard.h"

namespace platform {

class QtClipboard : public Clipboard {
public:
    bool HasText() const override;
    std::string Text() const override;
    void SetText(const std::string& utf8) override;
};

}  // namespace platform
