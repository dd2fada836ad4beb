// Handing the file names of a second start over to the running copy: the message that goes
// over the wire, and the ring the receiving side keeps the names in until its event is processed.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace torvic {

// A message opens with this tag, then the length of what follows in decimal, then LF.
inline constexpr std::string_view kHandoverTag = "torvic-handover ";
// A longer message is refused whole; the kernel's limit on one start's arguments is far below.
inline constexpr size_t kHandoverMessageLimit = size_t{64} << 20;
// The byte the running copy answers with once it holds every name of a message.
inline constexpr char kHandoverTaken = '\x06';
inline constexpr int kHandoverSlots = 20;

// The tag, the length, LF, then every argument whole, each followed by a zero byte (a
// program's argument never holds one, so any name, however long, arrives as it was given).
std::string BuildHandoverMessage(const std::vector<std::string>& args);

// What the bytes received so far on one connection come to.
struct HandoverReading {
    enum class State {
        Incomplete,  // a message so far; more bytes are to come
        Complete,    // a whole message: Names holds its arguments
        Refused,     // no message of this program, or one longer than the limit
    };
    State Result = State::Incomplete;
    std::vector<std::string> Names;
};
HandoverReading ReadHandoverMessage(std::string_view bytes);

// Received names wait here for their event. A slot is reused after 20 more hand-overs, so
// the 21st hand-over arriving before the first is processed overwrites the first.
class HandoverRing {
public:
    // Stores the names at the current index and returns that index.
    int Store(std::vector<std::string> names);
    // The names of slot k; none when k is outside the ring.
    std::vector<std::string> Take(int k) const;

private:
    std::array<std::vector<std::string>, kHandoverSlots> slots_;
    int next_ = 0;
};

}  // namespace torvic
