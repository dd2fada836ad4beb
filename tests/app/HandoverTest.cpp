// The hand-over text and its ring.
#include <gtest/gtest.h>

#include "app/Handover.h"

namespace {

using namespace torvic;

TEST(Handover, TextIsCutTo510ThenLf) {
    EXPECT_EQ(BuildHandoverText({"/a.c", "/b.h"}), "/a.c\r/b.h\r\n");
    const std::string longName(600, 'x');
    const std::string text = BuildHandoverText({longName});
    ASSERT_EQ(text.size(), 511u);
    EXPECT_EQ(text.substr(0, 510), std::string(510, 'x'));
    EXPECT_EQ(text.back(), '\n');
    // A name cut in the middle arrives as the cut name; the LF after it is no name.
    EXPECT_EQ(SplitHandoverText(BuildHandoverText({std::string(300, 'a'), std::string(300, 'b')})),
              (std::vector<std::string>{std::string(300, 'a')}));
    const auto buffer = BuildHandoverBuffer({"/a.c"});
    EXPECT_EQ(buffer.size(), 512u);
    EXPECT_EQ(buffer[5], '\n');
    EXPECT_EQ(buffer[6], '\0');
    EXPECT_EQ(buffer[511], '\0');
}

TEST(Handover, ReceivedTextAndSplitting) {
    EXPECT_EQ(ReceivedHandoverText(std::string("/a.c\r\n\0\0\0", 9)), "/a.c\r\n");
    EXPECT_EQ(ReceivedHandoverText(std::string(600, 'y')).size(), 511u);
    EXPECT_EQ(SplitHandoverText("/a.c\r/b.c\r\n"), (std::vector<std::string>{"/a.c", "/b.c"}));
    EXPECT_TRUE(SplitHandoverText("\n").empty());
}

TEST(Handover, RingReusesTheOldestSlotAfterTwenty) {
    HandoverRing ring;
    for (int i = 0; i < 21; ++i) EXPECT_EQ(ring.Store("t" + std::to_string(i)), i % kHandoverSlots);
    EXPECT_EQ(ring.Take(0), "t20");  // the 21st text overwrote the first
    EXPECT_EQ(ring.Take(1), "t1");
    EXPECT_EQ(ring.Take(19), "t19");
    EXPECT_EQ(ring.Take(20), "");
    EXPECT_EQ(ring.Take(-1), "");
}

}  // namespace
