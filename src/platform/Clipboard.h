// The desktop clipboard's plain text, in UTF-8. The editing commands convert the document's
// CP932 bytes at this boundary.
#pragma once

#include <string>

namespace platform {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual bool HasText() const = 0;
    virtual std::string Text() const = 0;
    // Replaces whatever the clipboard held.
    virtual void SetText(const std::string& utf8) = 0;
};

}  // namespace platform
