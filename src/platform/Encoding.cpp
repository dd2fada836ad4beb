// Conversion between Shift-JIS (code page 932) and UTF-8 through iconv.
#include "platform/Encoding.h"

#include <cerrno>
#include <iconv.h>

namespace platform {

namespace {

// Owns one iconv descriptor. Copying is deleted because two copies would close the same descriptor
// twice.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    // iconv_open reports failure as (iconv_t)-1; callers check Ok before Run and fall back to
    // replacement characters.
    bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as it can; returns false on the first sequence it cannot convert
    // (in, inLeft point at it) and true when all was converted.
    bool Run(const char*& in, size_t& inLeft, std::string& out) {
        // Output goes through a 4096-byte buffer. E2BIG only means the buffer filled, so the loop
        // appends it and continues.
        char buf[4096];
        while (inLeft > 0) {
            char* outPtr = buf;
            size_t outLeft = sizeof buf;
            const size_t r = iconv(cd_, const_cast<char**>(&in), &inLeft, &outPtr, &outLeft);
            out.append(buf, static_cast<size_t>(outPtr - buf));
            // The converted prefix is already appended, so on failure `out` holds everything
            // before the bad sequence. The reset clears the descriptor's state for the next call.
            if (r == static_cast<size_t>(-1) && errno != E2BIG) {
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
                return false;
            }
        }
        return true;
    }

private:
    iconv_t cd_;
};

// The descriptors keep state between calls, so each thread opens its own pair on first use.
thread_local Converter g_toUtf8("UTF-8", "CP932");
thread_local Converter g_toCp932("CP932", "UTF-8");

// Reads only the lead byte and does not validate. A continuation byte or an invalid lead gives 1,
// so the caller skips one byte.
size_t Utf8SequenceLength(unsigned char b) {
    if (b < 0x80) return 1;
    if ((b & 0xE0) == 0xC0) return 2;
    if ((b & 0xF0) == 0xE0) return 3;
    if ((b & 0xF8) == 0xF0) return 4;
    return 1;
}

// The mask keeps the lead's payload bits: for len 2 it is 0xFF >> 3 = 0x1F. Example: C3 A9 gives
// (0x03 << 6) | 0x29 = 0xE9.
char32_t DecodeUtf8(std::string_view s, size_t len) {
    const auto b0 = static_cast<unsigned char>(s[0]);
    if (len == 1) return b0;
    char32_t cp = b0 & (0xFF >> (len + 1));
    for (size_t i = 1; i < len; ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return cp;
}

// Characters that Japanese input methods and other programs commonly produce in a form that
// differs from the one CP932 maps: take them to the CP932 character users mean.
std::string JisVariant(char32_t cp) {
    // Any other code point gives empty, and callers then fall back to iconv or "?".
    switch (cp) {
        case U'\u301C': return "\x81\x60";  // wave dash
        case U'\u2016': return "\x81\x61";  // double vertical line
        case U'\u2212': return "\x81\x7C";  // minus sign
        case U'\u00A2': return "\x81\x91";  // cent sign
        case U'\u00A3': return "\x81\x92";  // pound sign
        case U'\u00AC': return "\x81\xCA";  // not sign
        case U'\u2014': return "\x81\x5C";  // em dash
        default: return {};
    }
}

}  // namespace

size_t Utf8SequenceAt(std::string_view s, size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) return 1;
    size_t len = 0;
    char32_t cp = 0;
    // C0 and C1 could only start overlong two-byte forms, and leads from F5 up would pass
    // U+10FFFF.
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
        cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        cp = b & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of `s` counts as invalid.
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // E0 80 80 decodes to 0, below 0x800, so it is an overlong form. ED A0 80 decodes to 0xD800, a
    // surrogate.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    return len;
}

// Empty input counts as valid.
bool IsValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const size_t len = Utf8SequenceAt(s, i);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

bool IsUtf8WithMultibyte(std::string_view s) {
    bool multibyte = false;
    for (size_t i = 0; i < s.size();) {
        // Most of a source is ASCII: passed over here, without the sequence check.
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        const size_t len = Utf8SequenceAt(s, i);
        if (len == 0) return false;
        multibyte = multibyte || len > 1;
        i += len;
    }
    // Empty or all-ASCII input gives false.
    return multibyte;
}

std::string Cp932ToUtf8(std::string_view cp932) {
    std::string out;
    // A double-byte CP932 character becomes three UTF-8 bytes, hence the 1.5 factor.
    out.reserve(cp932.size() * 3 / 2);
    const char* in = cp932.data();
    size_t left = cp932.size();
    while (left > 0) {
        // When Run fails, `in` and `left` point at the bad character. One replacement is written,
        // the character is skipped, and conversion resumes. Without a converter, every character
        // is replaced.
        if (g_toUtf8.Ok() && g_toUtf8.Run(in, left, out)) break;
        // One character that has no Unicode form (or no converter): a replacement glyph.
        const size_t skip = (IsCp932Lead(static_cast<unsigned char>(*in)) && left >= 2) ? 2 : 1;
        out += "\xEF\xBF\xBD";
        in += skip;
        left -= skip;
    }
    return out;
}

std::string CodePointToCp932(char32_t cp) {
    // The variants are checked first, so these code points always get the listed bytes whatever
    // iconv does with them.
    std::string variant = JisVariant(cp);
    if (!variant.empty()) return variant;
    std::string utf8;
    // The code point is encoded to UTF-8 by hand, because the converter takes UTF-8 in.
    if (cp < 0x80) {
        utf8 += static_cast<char>(cp);
    } else if (cp < 0x800) {
        utf8 += static_cast<char>(0xC0 | (cp >> 6));
        utf8 += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        utf8 += static_cast<char>(0xE0 | (cp >> 12));
        utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        utf8 += static_cast<char>(0xF0 | (cp >> 18));
        utf8 += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (cp & 0x3F));
    }
    std::string out;
    const char* in = utf8.data();
    size_t left = utf8.size();
    // Any failure returns empty, the "none" of the header; partial output is dropped.
    if (!g_toCp932.Ok() || !g_toCp932.Run(in, left, out)) return {};
    return out;
}

std::string Utf8ToCp932(std::string_view utf8, int* replaced) {
    std::string out;
    out.reserve(utf8.size());
    int count = 0;
    const char* in = utf8.data();
    size_t left = utf8.size();
    while (left > 0) {
        if (g_toCp932.Ok() && g_toCp932.Run(in, left, out)) break;
        // The length comes from the lead byte and is clamped to what is left, so a truncated tail
        // does not read past the end.
        size_t len = Utf8SequenceLength(static_cast<unsigned char>(*in));
        if (len > left) len = left;
        std::string variant = JisVariant(DecodeUtf8(std::string_view(in, len), len));
        if (!variant.empty()) {
            out += variant;
        } else {
            // Each unconvertible sequence adds one "?" and one count.
            out += '?';
            ++count;
        }
        in += len;
        left -= len;
    }
    // The count is written even when it is zero.
    if (replaced) *replaced = count;
    return out;
}

}  // namespace platform
