// A word list kept in case-blind order, duplicates accepted: the reserved-word lists and the
// symbol tables of a document.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace torvic {

class WordListBuilder;

// Orders two byte strings ignoring the case of ASCII letters; other bytes compare as unsigned.
int CompareCaseBlind(std::string_view a, std::string_view b);

class SortedWordList {
public:
    SortedWordList() = default;
    explicit SortedWordList(const std::vector<std::string>& words);

    // Inserts keeping the order; an equal word goes after those already there.
    void Add(std::string word);
    // Index of the first entry equal to word ignoring case, or -1.
    int Find(std::string_view word) const;
    // True when the first case-blind match or one of the two entries after it equals word
    // exactly.
    bool ContainsExactNearFind(std::string_view word) const;
    bool ContainsCaseBlind(std::string_view word) const { return Find(word) >= 0; }

    void Clear() { words_.clear(); }
    int Count() const { return static_cast<int>(words_.size()); }
    const std::string& operator[](int i) const { return words_[static_cast<size_t>(i)]; }
    const std::vector<std::string>& Words() const { return words_; }

private:
    friend class WordListBuilder;
    std::vector<std::string> words_;
};

// Words grouped by their case-folded form: the groups in the order of that form, each
// group's words in the order they came, repeats kept. One file's names, grouped once and
// merged into the tables of every document that includes it.
struct WordGroups {
    struct Group {
        std::string Folded;
        std::vector<std::string> Words;
    };
    std::vector<Group> Groups;
    size_t WordCount = 0;
};
WordGroups GroupWords(const std::vector<std::string>& words);

// Builds the list that adding each word in turn would give, a word left out when
// ContainsExactNearFind finds it in the list so far, without moving the entries already in
// place at every insertion: a symbol table of thousands of names is built in one merge of
// sorted groups.
class WordListBuilder {
public:
    void AddUnlessNear(std::string_view word);
    // As AddUnlessNear for each word of the groups, in the order they came.
    void AddGroups(std::shared_ptr<const WordGroups> groups);
    // The list; the builder is empty afterwards.
    SortedWordList Take();

private:
    // The words added one by one since the last groups, made into groups of their own.
    void GroupPending();

    // Only a word's first three equals in its group decide whether it is kept, so the words
    // of every source wait, in the order added, for the one merge that keeps or drops them.
    std::vector<std::string> pending_;
    std::vector<std::shared_ptr<const WordGroups>> sources_;
};

}  // namespace torvic
