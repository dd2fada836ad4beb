// Symbol tables built in one sort hold exactly what adding each name in turn gives.
#include <gtest/gtest.h>

#include <memory>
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

TEST(WordListBuilder, GroupedSourcesMergeAsTheirWordsAddedInTurn) {
    // An included file's names come grouped and are merged with the document's own and
    // other files' names: the result is the list that adding every word in turn gives.
    // Runs of words below, between and above the other sources' words, and equal ones across
    // sources, reach every branch of the merge.
    const std::vector<std::string> words = {"ab", "Ab",       "aB",       "AB", "abc", "ABC",
                                            "b",  "B",        "_x",       "a",  "zz",  "Zz",
                                            "m",  "\x83\x41", "\x83\x61", "000"};
    std::mt19937 rng(23);
    for (int round = 0; round < 40; ++round) {
        torvic::SortedWordList stepwise;
        torvic::WordListBuilder builder;
        const int sources = 1 + static_cast<int>(rng() % 5);
        for (int s = 0; s < sources; ++s) {
            // A source draws from a window of the words, so that sources overlap in part.
            const size_t from = rng() % words.size();
            const size_t span = 1 + rng() % 6;
            std::vector<std::string> source;
            for (int k = static_cast<int>(rng() % 12); k > 0; --k)
                source.push_back(words[(from + rng() % span) % words.size()]);
            for (const std::string& w : source) {
                if (!stepwise.ContainsExactNearFind(w)) stepwise.Add(w);
            }
            if (rng() % 2) {
                builder.AddGroups(
                    std::make_shared<const torvic::WordGroups>(torvic::GroupWords(source)));
            } else {
                for (const std::string& w : source) builder.AddUnlessNear(w);
            }
        }
        EXPECT_EQ(builder.Take().Words(), stepwise.Words()) << "round " << round;
    }
}

}  // namespace
