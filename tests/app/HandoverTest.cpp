// The hand-over message and its ring.
#include <gtest/gtest.h>

#include "app/Handover.h"

namespace {

using namespace torvic;
using State = HandoverReading::State;
using Names = std::vector<std::string>;

// This builds 200 names of about 240 bytes each, so the message runs to tens of kilobytes.
Names ManyLongNames() {
    Names names;
    const std::string deep = "/home/user/" + std::string(120, 'd') + "/src/";
    for (int i = 0; i < 200; ++i)
        names.push_back(deep + std::string(100, 'n') + std::to_string(i) + ".c");
    return names;
}

TEST(Handover, EveryArgumentArrivesWhole) {
    const std::vector<Names> cases = {
        {"/a.c", "/b.h"},
        {},
        {""},
        ManyLongNames(),                                     // far past any fixed buffer
        {std::string(5000, 'x')},                            // one name longer than a buffer
        {"/d/a\rb.c", "/d/l=3\n.c", "/d/x.c+12"},            // CR and LF belong to the name
        {"/d/\x95\x5c\x8e\xa6.c", "/d/\x83\x41\x83\x5c.c"},  // Shift-JIS bytes, ASCII trail bytes
    };
    for (const Names& names : cases) {
        // Each list is built and read back: the reading must be Complete and give the same names,
        // empty ones and CR or LF bytes included.
        const HandoverReading r = ReadHandoverMessage(BuildHandoverMessage(names));
        EXPECT_EQ(r.Result, State::Complete) << names.size();
        EXPECT_EQ(r.Names, names);
    }
    // A header gives the length of the name part, then each name ends with a NUL. Here 10 is 4 + 1
    // + 4 + 1, and the 19-byte header brings the total to 29.
    EXPECT_EQ(BuildHandoverMessage({"/a.c", "/b.h"}),
              std::string("torvic-handover 10\n/a.c\0/b.h\0", 29));
}

TEST(Handover, AMessageCutAnywhereWaitsForTheRest) {
    const std::string message = BuildHandoverMessage({"/a.c", "/b b.c"});
    // Every proper prefix, from the empty string up to one byte short, must read as Incomplete and
    // never as Refused.
    for (size_t n = 0; n < message.size(); ++n)
        EXPECT_EQ(ReadHandoverMessage(message.substr(0, n)).Result, State::Incomplete) << n;
    const std::string big = BuildHandoverMessage(ManyLongNames());
    EXPECT_EQ(ReadHandoverMessage(big.substr(0, big.size() - 1)).Result, State::Incomplete);
}

TEST(Handover, WhatIsNoMessageIsRefused) {
    const std::string limit = std::to_string(kHandoverMessageLimit);
    const std::string overLimit = std::to_string(kHandoverMessageLimit + 1);
    struct Case {
        const char* Why;
        std::string Bytes;
        State Result;
    };
    const std::vector<Case> cases = {
        {"the old CR text", "plain.c\r\n", State::Refused},
        {"no length", "torvic-handover \n", State::Refused},
        {"a length that is no number", "torvic-handover 1x\n", State::Refused},
        {"a length without end", "torvic-handover " + std::string(13, '1'), State::Refused},
        {"bytes past the length", std::string("torvic-handover 2\na\0b", 21), State::Refused},
        {"a name without its zero byte", "torvic-handover 3\nabc", State::Refused},
        {"at the limit: waits for the rest", "torvic-handover " + limit + "\nab",
         State::Incomplete},
        {"over the limit", "torvic-handover " + overLimit + "\nab", State::Refused},
    };
    // Length 2 covers "a\0", so the trailing "b" is refused. A length equal to
    // kHandoverMessageLimit still waits for the rest, and one more is refused.
    for (const Case& c : cases) EXPECT_EQ(ReadHandoverMessage(c.Bytes).Result, c.Result) << c.Why;
}

TEST(Handover, RingReusesTheOldestSlotAfterTwenty) {
    HandoverRing ring;
    // Store returns the slot it used, counting up and wrapping at kHandoverSlots, so the 21st
    // store lands back in slot 0.
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(ring.Store({"t" + std::to_string(i)}), i % kHandoverSlots);
    EXPECT_EQ(ring.Take(0), Names{"t20"});  // the 21st hand-over overwrote the first
    EXPECT_EQ(ring.Take(1), Names{"t1"});
    EXPECT_EQ(ring.Take(19), Names{"t19"});
    // Indexes outside 0 to 19 give an empty list.
    EXPECT_TRUE(ring.Take(20).empty());
    EXPECT_TRUE(ring.Take(-1).empty());
}

}  // namespace
