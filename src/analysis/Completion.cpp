// The completion pop-up's lists, item texts, narrowing and placement, without pixels.
#include "analysis/Completion.h"

#include <algorithm>

#include "analysis/CScanner.h"
#include "analysis/CallTree.h"
#include "document/DocumentState.h"
#include "document/OpenDocuments.h"
#include "document/ShiftJis.h"

namespace torvic {

const std::vector<std::string>& CompletionReservedWords() {
    static const std::vector<std::string> words = {
        "#define ",  "#elif",     "#else",     "#endif",    "#error",   "#if ",      "#ifdef ",
        "#ifndef ",  "#include ", "#line",     "#pragma ",  "#undef ",  "auto ",     "break;",
        "case ",     "char",      "const ",    "continue;", "default:", "do",        "double",
        "else",      "enum",      "extern ",   "float",     "for(",     "goto ",     "if(",
        "int",       "long",      "register ", "return",    "short",    "signed ",   "sizeof(",
        "static ",   "struct",    "switch(",   "typedef ",  "union",    "unsigned ", "void",
        "volatile ", "while(",
    };
    return words;
}

std::string FunctionItemText(std::string_view header) {
    std::string item = HeaderName(header, " \t*:&!");
    size_t open = header.find('(');
    if (open == std::string_view::npos) return item;
    // "T *(name) (args)": the item is the name and the argument list.
    if (const ParenthesisedName named = FindParenthesisedName(header, open); !named.Name.empty())
        open = named.ArgumentsOpen;
    int depth = 0;
    for (size_t i = open; i < header.size(); ++i) {
        const char c = header[i];
        if (IsLeadByte(static_cast<unsigned char>(c)) && i + 1 < header.size()) {
            item += header.substr(i, 2);
            ++i;
            continue;
        }
        if (c == '\t') continue;
        item += c;
        if (c == '(') ++depth;
        if (c == ')' && --depth == 0) break;
    }
    return item;
}

CompletionLists::CompletionLists() {
    lists_[kReservedTab] = SortedWordList(CompletionReservedWords());
}

void CompletionLists::Clear() {
    for (int tab = 0; tab < kCompletionTabCount; ++tab) {
        if (tab == kReservedTab) continue;
        lists_[static_cast<size_t>(tab)].Clear();
        coming_[static_cast<size_t>(tab)] = {};
    }
    pendingFunctions_.clear();
}

void CompletionLists::AddName(int tab, std::string_view name) {
    if (name.empty() || name == "000" || name == "{") return;
    NamesComing& coming = coming_[static_cast<size_t>(tab)];
    if (coming.Seen.emplace(name).second) coming.Kept.emplace_back(name);
}

void CompletionLists::AddDocument(const std::vector<std::string>& funcList,
                                  const SortedWordList& macros, const SortedWordList& externs,
                                  const SortedWordList& types) {
    for (const std::string& header : funcList)
        pendingFunctions_.push_back(FunctionItemText(header));
    for (const std::string& name : macros.Words()) AddName(kMacroTab, name);
    for (const std::string& name : externs.Words()) AddName(kExternTab, name);
    for (const std::string& name : types.Words()) AddName(kTypeTab, name);
}

void CompletionLists::Finish() {
    for (int tab = 0; tab < kCompletionTabCount; ++tab) {
        NamesComing& coming = coming_[static_cast<size_t>(tab)];
        if (coming.Kept.empty()) continue;
        // A stable sort keeps case-blind equals in the order they came.
        lists_[static_cast<size_t>(tab)] = SortedWordList(coming.Kept);
        coming = {};
    }
    std::vector<std::string> all = lists_[kFunctionTab].Words();
    // Names of their own: the items move into `all` as they are kept.
    std::unordered_set<std::string> names;
    for (const std::string& item : all) names.emplace(FunctionItemName(item));
    for (std::string& item : pendingFunctions_) {
        if (names.emplace(FunctionItemName(item)).second) all.push_back(std::move(item));
    }
    pendingFunctions_.clear();
    lists_[kFunctionTab] = SortedWordList(all);
}

std::string_view FunctionItemName(std::string_view item) {
    return item.substr(0, item.find('('));
}

namespace {

// 2 when an item begins with the text as typed, 1 when only in another letter case, else 0.
int CandidateMatch(const SortedWordList& list, std::string_view text) {
    // The items that begin with the text in any case stand together from the first that is
    // not less than it, in the list's case-blind order.
    const std::vector<std::string>& words = list.Words();
    auto it = std::lower_bound(
        words.begin(), words.end(), text,
        [](const std::string& word, std::string_view t) { return CompareCaseBlind(word, t) < 0; });
    int match = 0;
    for (; it != words.end(); ++it) {
        const std::string_view head = std::string_view(*it).substr(0, text.size());
        if (CompareCaseBlind(head, text) != 0) break;
        if (head == text) return 2;
        match = 1;
    }
    return match;
}

}  // namespace

int CandidateTab(const CompletionLists& lists, std::string_view text, int current) {
    if (text.empty()) return current;
    if (CandidateMatch(lists.List(current), text) == 2) return current;
    for (int want = 2; want >= 1; --want) {
        if (want == 1 && CandidateMatch(lists.List(current), text) == 1) return current;
        for (int tab = 0; tab < kCompletionTabCount; ++tab) {
            if (CandidateMatch(lists.List(tab), text) == want) return tab;
        }
    }
    return current;
}

void RebuildCompletionLists(CompletionLists& lists, OpenDocuments& documents) {
    lists.Clear();
    for (int i = 0; i < documents.Count(); ++i) {
        const DocumentState& d = documents.At(i);
        lists.AddDocument(d.FuncList, d.MacroNames, d.ExternNames, d.TypeNames);
    }
    lists.Finish();
}

int NarrowedIndex(const SortedWordList& list, std::string_view text, int current) {
    // The lists stand in case-blind order, so the words that begin with the text in any case
    // follow one another from the first that is not less than it in that order.
    const std::vector<std::string>& words = list.Words();
    const auto first = std::lower_bound(
        words.begin(), words.end(), text,
        [](const std::string& word, std::string_view t) { return CompareCaseBlind(word, t) < 0; });
    if (first == words.end()) return current;
    const int at = static_cast<int>(first - words.begin());
    const std::string_view head = std::string_view(*first).substr(0, text.size());
    if (CompareCaseBlind(head, text) != 0) return at;
    // Among the spellings of that word, the one that begins with the text as typed.
    for (auto it = first; it != words.end() && CompareCaseBlind(*it, *first) == 0; ++it) {
        if (std::string_view(*it).substr(0, text.size()) == text)
            return static_cast<int>(it - words.begin());
    }
    return at;
}

void TypeIntoCompletionText(std::string& text, unsigned char byte) {
    if (byte != 0x08) {
        text += static_cast<char>(byte);
        return;
    }
    if (text.empty()) return;
    // The last character starts after the last single byte or complete pair.
    size_t at = 0, last = 0;
    while (at < text.size()) {
        last = at;
        at += IsLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
    }
    text.erase(last);
}

int CompletionPopupTop(int belowCaretRow, int popupHeight, int lineHeight, int screenBottom) {
    if (belowCaretRow + popupHeight > screenBottom) return belowCaretRow - popupHeight - lineHeight;
    return belowCaretRow;
}

void CompletionChooser::Begin(std::string_view prefix) {
    Text = prefix;
    ActiveTab = CandidateTab(*Lists, Text, ActiveTab);
    Narrow();
}

void CompletionChooser::Type(unsigned char byte) {
    TypeIntoCompletionText(Text, byte);
    Narrow();
}

void CompletionChooser::MoveTab(int step) {
    ActiveTab = (ActiveTab + step + kCompletionTabCount) % kCompletionTabCount;
    Narrow();
}

void CompletionChooser::Narrow() {
    int& selected = Selected[static_cast<size_t>(ActiveTab)];
    const SortedWordList& list = Lists->List(ActiveTab);
    if (selected >= list.Count()) selected = -1;
    selected = NarrowedIndex(list, Text, selected);
}

std::string CompletionChooser::Choose() {
    const SortedWordList& list = Lists->List(ActiveTab);
    if (list.Count() == 0) return {};
    int selected = Selected[static_cast<size_t>(ActiveTab)];
    if (selected < 0 || selected >= list.Count()) selected = 0;
    return list[selected];
}

}  // namespace torvic
