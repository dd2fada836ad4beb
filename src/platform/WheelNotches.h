// Whole wheel notches from angle deltas: fine-step wheels and touchpads send less than a
// notch per event, so the deltas are added up and each full notch (120) counts once.
#pragma once

namespace platform {

class WheelNotches {
public:
    static constexpr int kNotch = 120;  // angle delta of one notch

    // Adds an event's vertical angle delta (positive: away from the user) and returns the
    // notches completed by it, positive towards the user (scrolling down).
    int Add(int angleDelta);

private:
    int rest_ = 0;
};

}  // namespace platform
