// The clipboard of the Qt application (QClipboard): plain text for other programs and the
// CP932 bytes under this program's own MIME type.
#pragma once

#include "platform/Clipboard.h"

namespace platform {

// The MIME type that carries the exact CP932 bytes of a copy.
inline constexpr char kCp932MimeType[] = "application/x-torvic-cp932";

class QtClipboard : public Clipboard {
public:
    bool HasText() const override;
    std::string Text() const override;
    std::optional<std::string> Cp932Bytes() const override;
    void SetText(const std::string& utf8, const std::string& cp932) override;
};

// The one clipboard every window of the program copies to and pastes from.
Clipboard& DesktopClipboard();

}  // namespace platform
