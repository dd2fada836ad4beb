// A clipboard held in memory, for tests of cut, copy and paste.
#pragma once

#include <string>

#include "platform/Clipboard.h"

namespace testsupport {

class MemoryClipboard : public platform::Clipboard {
public:
    bool HasText() const override { return Holds; }
    std::string Text() const override { return Content; }
    void SetText(const std::string& utf8) override {
        Content = utf8;
        Holds = true;
        ++Sets;
    }

    std::string Content;
    bool Holds = false;
    int Sets = 0;
};

}  // namespace testsupport
