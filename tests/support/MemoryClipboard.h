// A clipboard held in memory, for tests of cut, copy and paste: a copy of this program
// fills both forms; SetForeignText stands for another program's Unicode-only text.
#pragma once

#include <optional>
#include <string>

#include "platform/Clipboard.h"

namespace testsupport {

class MemoryClipboard : public platform::Clipboard {
public:
    bool HasText() const override { return Holds; }
    std::string Text() const override { return Content; }
    std::optional<std::string> Cp932Bytes() const override { return Bytes; }
    void SetText(const std::string& utf8, const std::string& cp932) override {
        Content = utf8;
        Bytes = cp932;
        Holds = true;
        ++Sets;
    }
    void SetForeignText(const std::string& utf8) {
        Content = utf8;
        Bytes.reset();
        Holds = true;
    }

    std::string Content;               // the Unicode form, UTF-8
    std::optional<std::string> Bytes;  // the CP932 form
    bool Holds = false;
    int Sets = 0;
};

}  // namespace testsupport
