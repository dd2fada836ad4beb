// Symbol tables built in one sort hold exactly what adding each name in turn gives.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "document/SortedWordList.h"

namespace {

TEST(WordListBuilder, SameListAsAddingEachWordUnlessNearFound) {
    // Spellings of a few words equal ignoring case (more than three of one word, so that
    // a repeat past the third is added again), and a Shift-JIS word whose trail byte is "A".
    const std::vector<std::string> words = {"ab", "Ab", "aB", "AB",       "abc",      "ABC", "b",
                                            "B",  "_x", "a",  "\x83\x41", "\x83\x61", "000"};
    std::mt19937 rng(11);
    for (int round = 0; round < 20; ++round) {
        torvic::SortedWordList stepwise;
        torvic::WordListBuilder builder;
        for (int k = 0; k < 60; ++k) {
            const std::string& w = words[rng() % words.size()];
            if (!stepwise.ContainsExactNearFind(w)) stepwise.Add(w);
            builder.AddUnlessNear(w);
        }
        EXPECT_EQ(builder.Take().Words(), stepwise.Words()) << "round " << round;
    }
}

}  // namespace
