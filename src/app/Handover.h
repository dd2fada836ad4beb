// Handing the file names of a second start over to the running copy: the text that goes over
// the wire, and the ring the receiving side keeps it in until its event is processed.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace torvic {

inline constexpr size_t kHandoverBufferSize = 512;  // bytes sent, zero-filled
inline constexpr size_t kHandoverTextLimit = 510;   // text kept before the LF is added
inline constexpr size_t kHandoverReceiveLimit = 511;  // so the received text stays zero-terminated
inline constexpr int kHandoverSlots = 20;

// The arguments, each followed by CR, cut to 510 bytes, then LF.
std::string BuildHandoverText(const std::vector<std::string>& args);
// The 512-byte buffer that carries the text.
std::array<char, kHandoverBufferSize> BuildHandoverBuffer(const std::vector<std::string>& args);
// What the receiver keeps of the bytes it got: at most 511, up to the first zero byte.
std::string ReceivedHandoverText(std::string_view bytes);
// The names in a received text: each piece up to a CR; what follows the last CR is dropped.
std::vector<std::string> SplitHandoverText(std::string_view text);

// Received texts wait here for their event. A slot is reused after 20 more hand-overs, so
// the 21st text arriving before the first is processed overwrites the first.
class HandoverRing {
public:
    // Stores the text at the current index and returns that index.
    int Store(std::string text);
    // The text of slot k; empty when k is outside the ring.
    std::string Take(int k) const;

private:
    std::array<std::string, kHandoverSlots> slots_;
    int next_ = 0;
};

}  // namespace torvic
