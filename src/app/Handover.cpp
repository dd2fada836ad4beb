// The hand-over text of a second start (names cut to 510 bytes, then LF) and the ring of
// 20 texts the running copy keeps.
#include "app/Handover.h"

#include <algorithm>
#include <cstring>

namespace torvic {

std::string BuildHandoverText(const std::vector<std::string>& args) {
    std::string text;
    for (const auto& a : args) {
        text += a;
        text += '\r';
    }
    if (text.size() > kHandoverTextLimit) text.resize(kHandoverTextLimit);
    text += '\n';
    return text;
}

std::array<char, kHandoverBufferSize> BuildHandoverBuffer(const std::vector<std::string>& args) {
    std::array<char, kHandoverBufferSize> buffer{};
    const std::string text = BuildHandoverText(args);
    std::memcpy(buffer.data(), text.data(), text.size());
    return buffer;
}

std::string ReceivedHandoverText(std::string_view bytes) {
    bytes = bytes.substr(0, std::min(bytes.size(), kHandoverReceiveLimit));
    const size_t zero = bytes.find('\0');
    return std::string(zero == std::string_view::npos ? bytes : bytes.substr(0, zero));
}

std::vector<std::string> SplitHandoverText(std::string_view text) {
    std::vector<std::string> names;
    size_t cr;
    while ((cr = text.find('\r')) != std::string_view::npos) {
        names.emplace_back(text.substr(0, cr));
        text.remove_prefix(cr + 1);
    }
    return names;
}

int HandoverRing::Store(std::string text) {
    const int at = next_;
    slots_[static_cast<size_t>(at)] = std::move(text);
    next_ = (next_ + 1) % kHandoverSlots;
    return at;
}

std::string HandoverRing::Take(int k) const {
    if (k < 0 || k >= kHandoverSlots) return {};
    return slots_[static_cast<size_t>(k)];
}

}  // namespace torvic
