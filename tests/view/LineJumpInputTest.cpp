// The line jump dialog's number field.
#include <gtest/gtest.h>

#include "view/LineJumpInput.h"

namespace {

// Non-digits are dropped and the field is cut to four digits. An empty field reads as 0, and
// leading zeros are ignored.
TEST(LineJumpInput, DigitsOnlyAtMostFour) {
    EXPECT_EQ(torvic::FilterLineDigits("12a3"), "123");
    EXPECT_EQ(torvic::FilterLineDigits("123456"), "1234");
    EXPECT_EQ(torvic::FilterLineDigits("-x"), "");
    EXPECT_EQ(torvic::LineNumberOfField(""), 0);
    EXPECT_EQ(torvic::LineNumberOfField("0042"), 42);
}

}  // namespace
