// Arbitrary bytes as an error log: the list holds at most 100 lines with no line break left
// in them except after a lead byte, a line written in UTF-8 (whole, or after a file name in
// other bytes) is one without a break, and a click on every column of every line finds its
// target.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "document/ShiftJis.h"
#include "platform/Encoding.h"
#include "tools/ErrorList.h"
#include "tools/ErrorListPane.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    torvic::ErrorListState list;
    torvic::SplitErrorLog(list, std::string_view(reinterpret_cast<const char*>(data), size));
    if (list.ErrorLastIndex < 0 || list.ErrorLastIndex > torvic::kErrorListLastRead) std::abort();
    for (int k = 0; k < torvic::kErrorListSlots; ++k) {
        const std::string& line = list.ErrorLines[static_cast<size_t>(k)];
        const std::string& written = list.Utf8Lines[static_cast<size_t>(k)];
        if (k > list.ErrorLastIndex && (!line.empty() || !written.empty())) std::abort();
        if (!written.empty()) {
            // UTF-8 as a whole, or from its words on after a name in other bytes.
            const size_t words = torvic::WordsAfterFileName(written);
            const bool utf8 =
                platform::IsUtf8WithMultibyte(written) ||
                (words > 0 &&
                 platform::IsUtf8WithMultibyte(std::string_view(written).substr(words)));
            if (!utf8 ||
                written.find_first_of(std::string_view("\r\n\x1A\0", 4)) != std::string::npos)
                std::abort();
        }
        // A lead byte takes the byte after it whatever it is; no other byte may be a line
        // break, an end-of-file mark or a NUL.
        for (size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (torvic::IsLeadByte(static_cast<unsigned char>(c))) {
                ++i;
                continue;
            }
            if (c == '\r' || c == '\n' || c == '\0' || c == 0x1A) std::abort();
        }
        for (int column = 0; column <= static_cast<int>(line.size()) + 1; ++column) {
            const torvic::ErrorClickTarget t = torvic::ClickTargetInList(list, k, column);
            if (!t.Clicked && (t.LineNumber != 0 || !t.FileName.empty())) std::abort();
            if (t.LineNumber < 0) std::abort();
        }
    }
    const torvic::ErrorListScroll s = torvic::FitErrorList(list, static_cast<int>(size % 400), 17);
    torvic::ErrorListScrolled(list, static_cast<int>(size % 128));
    if (list.ErrorListTop < 0 || list.ErrorListTop > list.ErrorLastIndex) std::abort();
    if (torvic::ErrorListWheelPosition(0, 1000, s) > s.Maximum) std::abort();
    return 0;
}
