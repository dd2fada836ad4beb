// The completion pop-up's logic without pixels: the five lists gathered from the open
// documents, the item text of a function header, narrowing by the typed text and placement.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "document/SortedWordList.h"

namespace torvic {

class OpenDocuments;

// The tabs by their tag, in the order they stand.
enum CompletionTab : int {
    kFunctionTab = 0,
    kReservedTab = 1,
    kMacroTab = 2,
    kExternTab = 3,
    kTypeTab = 4,
    kCompletionTabCount = 5,
};

// The fixed reserved words, ready to continue (trailing blank, "(" or ";" included).
const std::vector<std::string>& CompletionReservedWords();

// The list item of a function header: its name and the text from the first "(" up to the
// matching ")" (to the end when there is none), tabs dropped.
std::string FunctionItemText(std::string_view header);

// The five lists, each in case-blind order. The reserved words are always there. They are
// filled by Clear, AddDocument for each document, then Finish.
class CompletionLists {
public:
    CompletionLists();
    const SortedWordList& List(int tab) const { return lists_[static_cast<size_t>(tab)]; }
    // Empties every list but the reserved words.
    void Clear();
    // Adds the function items and the macro, external and type names of one document; the
    // lists show them after Finish.
    void AddDocument(const std::vector<std::string>& funcList, const SortedWordList& macros,
                     const SortedWordList& externs, const SortedWordList& types);
    // Sorts in what was added, in one merge. No name stands twice in a list: a function
    // declared or defined in several places keeps the item that came first (the most
    // recently active document's), and each other name is kept once, as spelt, unless it is
    // "000", "{" or empty. Spellings that differ in letter case are names of their own.
    void Finish();

private:
    void AddName(int tab, std::string_view name);

    // The names of one tab as they come: those kept, in the order they came.
    struct NamesComing {
        std::vector<std::string> Kept;
        std::unordered_set<std::string> Seen;
    };

    std::array<SortedWordList, kCompletionTabCount> lists_;
    std::array<NamesComing, kCompletionTabCount> coming_;
    std::vector<std::string> pendingFunctions_;
};

// The name a function item is listed by: its text before the "(".
std::string_view FunctionItemName(std::string_view item);

// The tab an opening shows for the typed text: the one that holds items beginning with it.
// The current tab while it holds one; else the first in tab order that holds one as typed,
// then one that holds one in another letter case; `current` when none does or the text is
// empty.
int CandidateTab(const CompletionLists& lists, std::string_view text, int current);

// Gathers the lists from every open document.
void RebuildCompletionLists(CompletionLists& lists, OpenDocuments& documents);

// The item to select for the typed text: the first that begins with it, letter case aside
// (of the spellings of that one word, the one that begins with the text as typed); with no
// such item, the first not less than the text in the list's case-blind order, or `current`
// when every item is less.
int NarrowedIndex(const SortedWordList& list, std::string_view text, int current);

// The typed text after one byte typed into the pop-up: Backspace (0x08) removes the last
// character (both bytes of a double-byte one), other bytes are appended.
void TypeIntoCompletionText(std::string& text, unsigned char byte);

// The pop-up's top edge: under the caret row, or above it when it would reach below the
// screen.
int CompletionPopupTop(int belowCaretRow, int popupHeight, int lineHeight, int screenBottom);

// One opening of the pop-up: the typed text, the active tab and each list's selection.
struct CompletionChooser {
    explicit CompletionChooser(const CompletionLists& lists) : Lists(&lists) {}
    const CompletionLists* Lists;
    std::string Text;
    int ActiveTab = kReservedTab;
    std::array<int, kCompletionTabCount> Selected{-1, -1, -1, -1, -1};

    // A new opening with the prefix before the caret, on the tab that holds its candidates.
    void Begin(std::string_view prefix);
    // A typed byte (0x08 for Backspace), then the active list narrowed.
    void Type(unsigned char byte);
    // Left (-1) or Right (+1): the previous or next tab, around the ends.
    void MoveTab(int step);
    // Selects in the active list as the typed text asks.
    void Narrow();
    // Enter: the selected item (the first when none is), empty when the list is empty.
    std::string Choose();
};

}  // namespace torvic
