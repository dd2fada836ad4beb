// The hand-over message of a second start (every argument whole, its length in front) and
// the ring of 20 hand-overs the running copy keeps.
#include "app/Handover.h"

#include <charconv>

namespace torvic {

namespace {

// More digits than any length within the limit has.
constexpr size_t kHandoverLengthDigits = 12;

}  // namespace

std::string BuildHandoverMessage(const std::vector<std::string>& args) {
    std::string names;
    for (const std::string& a : args) {
        names += a;
        names += '\0';
    }
    return std::string(kHandoverTag) + std::to_string(names.size()) + '\n' + names;
}

HandoverReading ReadHandoverMessage(std::string_view bytes) {
    using State = HandoverReading::State;
    HandoverReading r;
    const std::string_view tag = kHandoverTag;
    if (bytes.size() < tag.size()) {
        r.Result = tag.substr(0, bytes.size()) == bytes ? State::Incomplete : State::Refused;
        return r;
    }
    if (bytes.substr(0, tag.size()) != tag) {
        r.Result = State::Refused;
        return r;
    }
    bytes.remove_prefix(tag.size());
    const size_t lf = bytes.find('\n');
    const std::string_view digits = bytes.substr(0, lf);
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            r.Result = State::Refused;
            return r;
        }
    }
    if (digits.size() > kHandoverLengthDigits || lf == 0) {
        r.Result = State::Refused;
        return r;
    }
    if (lf == std::string_view::npos) return r;
    size_t length = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), length);
    const std::string_view names = bytes.substr(lf + 1);
    if (length > kHandoverMessageLimit || names.size() > length) {
        r.Result = State::Refused;
        return r;
    }
    if (names.size() < length) return r;
    // Every argument ends in its zero byte; a message cut inside one is no message.
    if (!names.empty() && names.back() != '\0') {
        r.Result = State::Refused;
        return r;
    }
    size_t from = 0;
    for (size_t zero; (zero = names.find('\0', from)) != std::string_view::npos; from = zero + 1)
        r.Names.emplace_back(names.substr(from, zero - from));
    r.Result = State::Complete;
    return r;
}

int HandoverRing::Store(std::vector<std::string> names) {
    const int at = next_;
    slots_[static_cast<size_t>(at)] = std::move(names);
    next_ = (next_ + 1) % kHandoverSlots;
    return at;
}

std::vector<std::string> HandoverRing::Take(int k) const {
    if (k < 0 || k >= kHandoverSlots) return {};
    return slots_[static_cast<size_t>(k)];
}

}  // namespace torvic
