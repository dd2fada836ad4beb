// A word list kept in case-blind order: the reserved-word lists and a document's symbol
// tables.
#include "document/SortedWordList.h"

#include <algorithm>

namespace torvic {

namespace {
unsigned char FoldCase(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

bool LessCaseBlind(std::string_view a, std::string_view b) { return CompareCaseBlind(a, b) < 0; }
}  // namespace

int CompareCaseBlind(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = FoldCase(static_cast<unsigned char>(a[i]));
        const unsigned char y = FoldCase(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

SortedWordList::SortedWordList(const std::vector<std::string>& words) : words_(words) {
    std::stable_sort(words_.begin(), words_.end(), [](const std::string& a, const std::string& b) {
        return LessCaseBlind(a, b);
    });
}

void SortedWordList::Add(std::string word) {
    auto at = std::upper_bound(
        words_.begin(), words_.end(), word,
        [](const std::string& a, const std::string& b) { return LessCaseBlind(a, b); });
    words_.insert(at, std::move(word));
}

int SortedWordList::Find(std::string_view word) const {
    auto at = std::lower_bound(
        words_.begin(), words_.end(), word,
        [](const std::string& a, std::string_view w) { return LessCaseBlind(a, w); });
    if (at == words_.end() || CompareCaseBlind(*at, word) != 0) return -1;
    return static_cast<int>(at - words_.begin());
}

bool SortedWordList::ContainsExactNearFind(std::string_view word) const {
    const int first = Find(word);
    if (first < 0) return false;
    for (int i = first; i < first + 3 && i < Count(); ++i) {
        if (words_[static_cast<size_t>(i)] == word) return true;
    }
    return false;
}

void WordListBuilder::AddUnlessNear(std::string_view word) {
    std::string key(word);
    for (char& c : key) c = static_cast<char>(FoldCase(static_cast<unsigned char>(c)));
    std::vector<std::string>& group = groups_[std::move(key)];
    const size_t near = std::min<size_t>(group.size(), 3);
    if (std::find(group.begin(), group.begin() + static_cast<std::ptrdiff_t>(near), word) !=
        group.begin() + static_cast<std::ptrdiff_t>(near)) {
        return;
    }
    group.emplace_back(word);
}

SortedWordList WordListBuilder::Take() {
    std::vector<std::pair<const std::string, std::vector<std::string>>*> order;
    order.reserve(groups_.size());
    size_t count = 0;
    for (auto& g : groups_) {
        order.push_back(&g);
        count += g.second.size();
    }
    // Folded keys compare byte by byte as unsigned, as CompareCaseBlind does.
    std::sort(order.begin(), order.end(),
              [](const auto* a, const auto* b) { return a->first < b->first; });
    SortedWordList list;
    list.words_.reserve(count);
    for (auto* g : order) {
        for (std::string& w : g->second) list.words_.push_back(std::move(w));
    }
    groups_.clear();
    return list;
}

}  // namespace torvic
