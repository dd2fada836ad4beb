// Telling a UTF-8 source from a Shift-JIS (CP932) one by its bytes, before it becomes a
// document.
#pragma once

#include <string_view>

namespace torvic {

// Whether `bytes` read as believable CP932 text: every byte above 0x7F is a half-width
// katakana or the lead byte of an assigned double-byte row followed by a trail byte, and no
// half-width katakana touches a double-byte character. Japanese UTF-8 read as CP932 turns
// into exactly that mix (日本 gives 譌･譛ｬ) or into broken pairs.
bool IsPlausibleCp932(std::string_view bytes);

// A file to name as UTF-8 when it opens: UTF-8 with multi-byte characters that is not
// believable CP932. Pure ASCII, and Shift-JIS text that is valid UTF-8 only in places, is
// not.
bool IsUtf8Source(std::string_view bytes);

}  // namespace torvic
