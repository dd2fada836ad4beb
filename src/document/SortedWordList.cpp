// A word list kept in case-blind order: the reserved-word lists and a document's symbol
// tables.
#include "document/SortedWordList.h"

#include <algorithm>

namespace torvic {

namespace {
// Only ASCII letters fold; Shift-JIS lead and trail bytes compare as they are.
unsigned char FoldCase(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

bool LessCaseBlind(std::string_view a, std::string_view b) { return CompareCaseBlind(a, b) < 0; }
}  // namespace

// For "abc" and "ABD", c < d gives -1; for "ab" and "ABC" the common part is equal, so the shorter
// comes first; "Foo" and "foo" give 0.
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
    // Stable, so words equal ignoring case keep the order they came in.
    std::stable_sort(words_.begin(), words_.end(), [](const std::string& a, const std::string& b) {
        return LessCaseBlind(a, b);
    });
}

void SortedWordList::Add(std::string word) {
    // upper_bound puts the word after its equals: adding "FOO" to [Foo, foo] gives [Foo, foo,
    // FOO].
    auto at = std::upper_bound(
        words_.begin(), words_.end(), word,
        [](const std::string& a, const std::string& b) { return LessCaseBlind(a, b); });
    words_.insert(at, std::move(word));
}

int SortedWordList::Find(std::string_view word) const {
    auto at = std::lower_bound(
        words_.begin(), words_.end(), word,
        [](const std::string& a, std::string_view w) { return LessCaseBlind(a, w); });
    // lower_bound stops at the first entry not below the word, which is the first case-blind equal
    // if there is one.
    if (at == words_.end() || CompareCaseBlind(*at, word) != 0) return -1;
    return static_cast<int>(at - words_.begin());
}

bool SortedWordList::ContainsExactNearFind(std::string_view word) const {
    const int first = Find(word);
    if (first < 0) return false;
    // Only three entries are looked at: in [Foo, FOO, fOo, foo], "foo" is not found, because it
    // stands fourth.
    for (int i = first; i < first + 3 && i < Count(); ++i) {
        if (words_[static_cast<size_t>(i)] == word) return true;
    }
    return false;
}

WordGroups GroupWords(const std::vector<std::string>& words) {
    std::vector<std::string> folded(words.size());
    std::vector<size_t> order(words.size());
    for (size_t i = 0; i < words.size(); ++i) {
        folded[i] = words[i];
        for (char& c : folded[i]) c = static_cast<char>(FoldCase(static_cast<unsigned char>(c)));
        order[i] = i;
    }
    // Folded forms compare byte by byte as unsigned, as CompareCaseBlind does; equal ones
    // keep the order the words came in.
    std::stable_sort(order.begin(), order.end(),
                     [&folded](size_t a, size_t b) { return folded[a] < folded[b]; });
    WordGroups out;
    out.WordCount = words.size();
    for (const size_t i : order) {
        // After the sort, equal folded forms are adjacent, so a group starts only where the form
        // changes.
        if (out.Groups.empty() || out.Groups.back().Folded != folded[i])
            out.Groups.push_back({std::move(folded[i]), {}});
        out.Groups.back().Words.push_back(words[i]);
    }
    return out;
}

// The nearness test is put off until Take, where the merge applies it.
void WordListBuilder::AddUnlessNear(std::string_view word) { pending_.emplace_back(word); }

void WordListBuilder::AddGroups(std::shared_ptr<const WordGroups> groups) {
    // Pending words become a source before the groups do, so the sources stay in the order the
    // words were added.
    GroupPending();
    sources_.push_back(std::move(groups));
}

void WordListBuilder::GroupPending() {
    if (pending_.empty()) return;
    sources_.push_back(std::make_shared<const WordGroups>(GroupWords(pending_)));
    pending_.clear();
}

SortedWordList WordListBuilder::Take() {
    GroupPending();
    struct Cursor {
        const WordGroups::Group* At;
        const WordGroups::Group* End;
    };
    std::vector<Cursor> cursors;
    size_t count = 0;
    for (const auto& source : sources_) {
        cursors.push_back({source->Groups.data(), source->Groups.data() + source->Groups.size()});
        count += source->WordCount;
    }
    SortedWordList list;
    // The merge appends in final order, so the list is filled directly without a sort.
    std::vector<std::string>& out = list.words_;
    out.reserve(count);
    // Keeps a word unless it is one of the first three of its group as kept so far.
    auto keep = [&out](size_t groupStart, const std::string& word) {
        const auto begin = out.begin() + static_cast<std::ptrdiff_t>(groupStart);
        const auto near =
            begin + static_cast<std::ptrdiff_t>(std::min<size_t>(out.size() - groupStart, 3));
        // The group start is where Find would land, so this repeats ContainsExactNearFind: with
        // [foo, Foo, FOO] kept, a further "foo" is dropped, but "fOO" is kept, and a second "fOO"
        // at the fourth place is kept too.
        if (std::find(begin, near, word) == near) out.push_back(word);
    };
    for (;;) {
        Cursor* least = nullptr;
        const std::string* next = nullptr;  // the least folded form of the other sources
        for (Cursor& c : cursors) {
            if (c.At == c.End) continue;
            // One pass finds the source with the least front group, and in `next` the least front
            // form among all the others.
            if (!least || c.At->Folded < least->At->Folded) {
                if (least && (!next || least->At->Folded < *next)) next = &least->At->Folded;
                least = &c;
            } else if (!next || c.At->Folded < *next) {
                next = &c.At->Folded;
            }
        }
        if (!least) break;
        if (!next || least->At->Folded < *next) {
            // The groups below every other source's are this source's alone.
            for (; least->At != least->End && (!next || least->At->Folded < *next); ++least->At) {
                const size_t first = out.size();
                for (const std::string& word : least->At->Words) keep(first, word);
            }
            continue;
        }
        // The group of this folded form from every source, in the order the sources came.
        const std::string* folded = &least->At->Folded;
        const size_t first = out.size();
        // Equal folded forms from several sources make one group, taken source by source in the
        // order the sources came, as adding the words one by one would.
        for (Cursor& c : cursors) {
            if (c.At == c.End || c.At->Folded != *folded) continue;
            for (const std::string& word : c.At->Words) keep(first, word);
            ++c.At;
        }
    }
    // Pending words were cleared by GroupPending, so the builder is now empty and can be used
    // again.
    sources_.clear();
    return list;
}

}  // namespace torvic
