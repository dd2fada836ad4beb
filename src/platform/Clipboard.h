// The desktop clipboard: Unicode text (UTF-8) for every program, and beside it the exact
// CP932 bytes for the copies of this program, so text moved inside the editor keeps every byte.
#pragma once

#include <optional>
#include <string>

namespace platform {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Whether the clipboard holds text in either form.
    virtual bool HasText() const = 0;
    // The Unicode text, in UTF-8.
    virtual std::string Text() const = 0;
    // The CP932 bytes a copy of this program put beside the text; none when the clipboard
    // holds only another program's text.
    virtual std::optional<std::string> Cp932Bytes() const = 0;
    // Replaces whatever the clipboard held with one text in both forms: `utf8` for other
    // programs, `cp932` its exact bytes for this one.
    virtual void SetText(const std::string& utf8, const std::string& cp932) = 0;
};

}  // namespace platform
