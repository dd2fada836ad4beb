// Wheel angle deltas added up into whole notches.
#include <gtest/gtest.h>

#include <vector>

#include "platform/WheelNotches.h"

namespace {

// Feeds each case's deltas to a fresh WheelNotches and compares the notch counts Add returns. At
// 120 per notch, a negative delta counts as a positive notch. A part notch is carried to the next
// call and cancelled by turning back. The rest past a whole notch is kept: -150 gives 1 and leaves
// -30, so the next -90 makes -120 and another 1.
TEST(WheelNotches, StepsAtEachFullNotch) {
    struct Case {
        const char* Name;
        std::vector<int> Deltas;
        std::vector<int> Notches;
    };
    const Case cases[] = {
        {"a classic wheel", {-120, -120, 120}, {1, 1, -1}},
        {"two notches in one event", {-240}, {2}},
        {"a touchpad in small steps", {-40, -40, -40, -40}, {0, 0, 1, 0}},
        {"a fine-step wheel upwards", {90, 90, 60}, {0, -1, -1}},
        {"a part notch turned back", {-60, 60, -60}, {0, 0, 0}},
        {"a step past a notch keeps the rest", {-150, -90}, {1, 1}},
    };
    for (const Case& c : cases) {
        // A new object per case, so no remainder carries from one case into the next.
        platform::WheelNotches wheel;
        std::vector<int> got;
        for (int d : c.Deltas) got.push_back(wheel.Add(d));
        EXPECT_EQ(got, c.Notches) << c.Name;
    }
}

}  // namespace
