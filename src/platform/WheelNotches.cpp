// Adding up wheel angle deltas into whole notches.
#include "platform/WheelNotches.h"

namespace platform {

int WheelNotches::Add(int angleDelta) {
    rest_ += angleDelta;
    // Division truncates towards zero, so the part of a notch left over keeps its direction.
    const int notches = rest_ / kNotch;
    rest_ -= notches * kNotch;
    return -notches;
}

}  // namespace platform
