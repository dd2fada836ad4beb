// The call tree: header names, the call index of a document, the callees of a body, and the
// root, selected, expanded and collapsed rows of the tree table.
#include "analysis/CallTree.h"

#include <algorithm>
#include <cstdlib>

#include "analysis/CScanner.h"
#include "document/CleanLine.h"
#include "document/ShiftJis.h"
#include "document/SourceFile.h"
#include "document/WordLists.h"

namespace torvic {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool AllWordBytes(std::string_view s) { return std::all_of(s.begin(), s.end(), IsIdentByte); }

bool OneByteRepeated(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [&](char c) { return c == s[0]; });
}

// A line a call counts on: inside a body, and not the body's first line.
bool CallLine(const DocumentState& doc, int i) {
    // i > 0 keeps the look at the line before in range. A line whose previous line has depth 0 is
    // the body's first line and gets no calls. A LineCommentState of 1 marks a line wholly inside
    // a comment.
    const auto at = static_cast<size_t>(i);
    return i > 0 && doc.LineCommentState[at] != 1 && doc.LineNestDepth[at] > 0 &&
           doc.LineNestDepth[at - 1] > 0;
}

// The search of one cleaned line for the name as a call: an occurrence with no word byte
// before it and "(" as the next byte after blanks. One that does not count is blotted out and
// the search starts again; the blank it leaves is no word byte.
bool CallsIn(std::string line, std::string_view name) {
    // Each pass searches from the start again. The occurrence just rejected has lost its first
    // byte, so every pass removes one match and the loop ends. Example, name "f" in "xf(1); f
    // (2)": the match at 1 follows 'x' and is blotted. The match at 7 follows a blank, and "("
    // comes after the blank, so the result is true.
    for (size_t p = line.find(name); p != std::string::npos; p = line.find(name)) {
        size_t after = p + name.size();
        while (after < line.size() && IsBlank(line[after])) ++after;
        if ((p == 0 || !IsIdentByte(line[p - 1])) && after < line.size() && line[after] == '(') {
            return true;
        }
        line[p] = ' ';
    }
    return false;
}

// Each "(" of a cleaned line with the word right before it (blanks between allowed), empty
// when there is none: f(paren, word).
template <class F>
void ForEachParenWord(const std::string& s, F&& f) {
    // The word is empty when the "(" follows another "(", an operator or the start of the line, as
    // in "= (" or "((".
    for (size_t q = s.find('('); q != std::string::npos; q = s.find('(', q + 1)) {
        size_t end = q;
        while (end > 0 && IsBlank(s[end - 1])) --end;
        size_t begin = end;
        while (begin > 0 && IsIdentByte(s[begin - 1])) --begin;
        f(q, std::string_view(s).substr(begin, end - begin));
    }
}

bool IsReservedCall(const DocumentState& doc, const std::string& word) {
    // Words whose first byte is at or below 'Z', such as capitalised names and digits, are never
    // taken as reserved, so the list lookup is skipped for them. The caller has already dropped
    // empty words, so word[0] exists.
    if (static_cast<unsigned char>(word[0]) <= 'Z') return false;
    const WordLists& words = SharedWordLists();
    // No word is in these lists more than twice, so the near-find sees every equal entry.
    return words.ReservedWordsC.ContainsExactNearFind(word) ||
           (doc.FileType == kTypeCpp && words.ReservedWordsCpp.ContainsExactNearFind(word));
}

void AddCall(CalleeList& out, std::unordered_map<std::string, size_t>& seen, std::string name,
             int line) {
    name += "()";
    const std::string number = std::to_string(line + 1);
    auto [it, added] = seen.try_emplace(name, out.Callees.size());
    if (added) {
        out.Callees.push_back({std::move(name), number});
    } else {
        out.Callees[it->second].Lines += " (" + number;
    }
}

}  // namespace

bool operator==(const CallTreeNode& a, const CallTreeNode& b) {
    return a.Name == b.Name && a.File == b.File && a.Lines == b.Lines && a.Level == b.Level &&
           a.HasChildren == b.HasChildren && a.Expanded == b.Expanded && a.Defined == b.Defined;
}

std::string HeaderName(std::string_view header, std::string_view stops) {
    std::string s;
    for (size_t i = 0; i < header.size();) {
        if (header.compare(i, 2, "//") == 0) break;
        if (header.compare(i, 2, "/*") == 0) {
            const size_t end = header.find("*/", i + 2);
            if (end == std::string_view::npos) break;
            i = end + 2;
            continue;
        }
        s += header[i++];
    }
    const size_t paren = s.find('(');
    // A text with no "(" defines no name, and an empty name is never found called.
    if (paren == std::string::npos) return {};
    if (const ParenthesisedName named = FindParenthesisedName(s, paren); !named.Name.empty())
        return std::string(named.Name);
    // Example, "static int *foo (void)": paren is 16. end backs over the blank to 15, and begin
    // stops after the '*' at 11, giving "foo".
    size_t end = paren;
    while (end > 0 && IsBlank(s[end - 1])) --end;
    size_t begin = end;
    while (begin > 0 && !Contains(stops, std::string_view(&s[begin - 1], 1))) --begin;
    return s.substr(begin, end - begin);
}

bool IsRepeatedEntry(std::string_view entry) { return !entry.empty() && entry[0] == '\\'; }

std::string EntryText(std::string_view entry) {
    return std::string(IsRepeatedEntry(entry) ? entry.substr(1) : entry);
}

std::string FileNamePart(std::string_view caption) {
    const size_t slash = caption.rfind('/');
    // A caption with no "/" is returned whole.
    return std::string(slash == std::string_view::npos ? caption : caption.substr(slash + 1));
}

bool LoadCallTreeDocument(DocumentState& doc, const std::string& path) {
    doc.FilePath = path;
    const size_t slash = path.rfind('/');
    // A path with no "/" gets the current directory "./".
    doc.FileDir = slash == std::string::npos ? "./" : path.substr(0, slash + 1);
    doc.FileType = ClassifyFileName(path);
    // On failure FilePath, FileDir and FileType are already set, but the function list is not
    // built.
    if (!ReadDocument(doc, path)) return false;
    // The function list is built from the text just read, and NeedsRescan is cleared before
    // FinishLoading runs.
    BuildFunctionList(doc);
    doc.NeedsRescan = false;
    FinishLoading(doc);
    return true;
}

// ---- CallIndex

void CallIndex::Build(const DocumentState& doc) {
    // All three tables are emptied, so a rebuild after RefreshAnalysis keeps nothing from the old
    // text.
    words_.clear();
    runs_.clear();
    lines_.clear();
    for (int i = 1; i <= doc.LastLine; ++i) {
        if (!CallLine(doc, i)) continue;
        // lines_ takes every call line, even one with no "(", for the search of names that are not
        // plain words.
        lines_.push_back(i);
        const std::string& raw = doc.Lines[static_cast<size_t>(i)];
        // Cleaning only drops bytes or turns literals into digits: no "(" appears.
        if (raw.find('(') == std::string::npos) continue;
        const std::string s =
            CleanLine(raw, doc.LineCommentState[static_cast<size_t>(i)] != 0, true);
        ForEachParenWord(s, [&](size_t, std::string_view word) {
            if (word.empty()) return;
            std::vector<int>& lines = words_[std::string(word)];
            // Lines arrive in increasing order, so checking the last entry is enough to list a
            // line once when a word stands before several "(" on it.
            if (lines.empty() || lines.back() != i) lines.push_back(i);
            const char last = word.back();
            int run = 1;
            while (static_cast<size_t>(run) < word.size() &&
                   word[word.size() - 1 - static_cast<size_t>(run)] == last) {
                ++run;
            }
            if (run > 1) runs_[last].push_back({i, run});
        });
    }
}

bool CallIndex::IsCalledIn(const DocumentState& doc, std::string_view header) const {
    // The name is taken with the default stops.
    return IsNameCalled(doc, HeaderName(header));
}

bool CallIndex::IsNameCalled(const DocumentState& doc, std::string_view name) const {
    if (name.empty()) return false;
    // The raw-text check keeps out a name that only appears once the line is cleaned.
    auto rawHas = [&](int line) { return Contains(doc.Lines[static_cast<size_t>(line)], name); };
    if (AllWordBytes(name)) {
        if (const auto it = words_.find(std::string(name)); it != words_.end()) {
            if (std::any_of(it->second.begin(), it->second.end(), rawHas)) return true;
        }
        // A name not in words_ can still be met as the tail of a longer word, but only if it is
        // one byte repeated.
        if (!OneByteRepeated(name)) return false;
        const auto it = runs_.find(name[0]);
        if (it == runs_.end()) return false;
        return std::any_of(it->second.begin(), it->second.end(), [&](const Run& r) {
            // The run must be longer than the name. With "xaaa(" (run 3), the names "a" and "aa"
            // count as called, but "aaa" does not, since 3 is not above 3.
            return r.Length > static_cast<int>(name.size()) && rawHas(r.Line);
        });
    }
    // Names with other bytes (operators, destructors) are rare: their lines are searched.
    return std::any_of(lines_.begin(), lines_.end(), [&](int line) {
        const auto at = static_cast<size_t>(line);
        return rawHas(line) &&
               CallsIn(CleanLine(doc.Lines[at], doc.LineCommentState[at] != 0, true), name);
    });
}

// ---- CallTreeSources

struct CallTreeSources::Cache {
    // Each part is built on its first use and then kept for the life of this CallTreeSources, so
    // it shows the document as it was at that moment.
    bool IndexBuilt = false;
    CallIndex Index;
    bool HeadersBuilt = false;
    struct EqualLines {
        int First = -1;
        int Second = -1;
    };
    // An entry's text (a repeat's without its backslash) -> the first two lines equal to it.
    std::unordered_map<std::string, EqualLines> HeaderLines;
    bool DefinitionsBuilt = false;
    struct Definition {
        // Any is the first entry defining the name. NotStatic is the first such entry whose text
        // has no "static". Both are indices into FuncList, or -1.
        int Any = -1;
        int NotStatic = -1;
    };
    std::unordered_map<std::string, Definition> Definitions;
};

CallTreeSources::CallTreeSources(std::vector<CallTreeDocument> docs) : docs_(std::move(docs)) {
    // The caches start out null and are made by CacheOf when first needed.
    caches_.resize(docs_.size());
}

CallTreeSources::~CallTreeSources() = default;

CallTreeSources::Cache& CallTreeSources::CacheOf(int i) {
    auto& c = caches_[static_cast<size_t>(i)];
    if (!c) c = std::make_unique<Cache>();
    return *c;
}

const CallIndex& CallTreeSources::Index(int i) {
    Cache& c = CacheOf(i);
    if (!c.IndexBuilt) {
        c.Index.Build(Doc(i));
        c.IndexBuilt = true;
    }
    return c.Index;
}

int CallTreeSources::HeaderLineOf(int i, const std::string& entry) {
    Cache& c = CacheOf(i);
    const DocumentState& doc = Doc(i);
    if (!c.HeadersBuilt) {
        // A repeated entry and the entry it repeats share one key. Lines are matched on exact
        // text, and only the first two equal lines are kept.
        for (const std::string& e : doc.FuncList) c.HeaderLines.try_emplace(EntryText(e));
        for (int line = 0; line <= doc.LastLine; ++line) {
            const auto at = static_cast<size_t>(line);
            if (doc.LineCommentState[at] == 1) continue;
            const auto it = c.HeaderLines.find(doc.Lines[at]);
            if (it == c.HeaderLines.end()) continue;
            if (it->second.First < 0) {
                it->second.First = line;
            } else if (it->second.Second < 0) {
                it->second.Second = line;
            }
        }
        c.HeadersBuilt = true;
    }
    const auto it = c.HeaderLines.find(EntryText(entry));
    if (it == c.HeaderLines.end()) return -1;
    // A repeated header stands for the second line with its text, where the jump lands.
    return IsRepeatedEntry(entry) ? it->second.Second : it->second.First;
}

int CallTreeSources::DefinitionEntry(int i, const std::string& name, bool skipStatic) {
    Cache& c = CacheOf(i);
    if (!c.DefinitionsBuilt) {
        const std::vector<std::string>& list = Doc(i).FuncList;
        for (size_t e = 0; e < list.size(); ++e) {
            std::string n = HeaderName(EntryText(list[e]));
            // A name made up across a comment is not in the entry's text: it defines nothing.
            if (!ContainsAscii(list[e], n)) continue;
            Cache::Definition& d = c.Definitions[std::move(n)];
            if (d.Any < 0) d.Any = static_cast<int>(e);
            // An entry with "static" anywhere in its text counts as static.
            if (d.NotStatic < 0 && !ContainsAscii(list[e], "static"))
                d.NotStatic = static_cast<int>(e);
        }
        c.DefinitionsBuilt = true;
    }
    const auto it = c.Definitions.find(name);
    if (it == c.Definitions.end()) return -1;
    // With skipStatic, a name defined only by static entries gives -1.
    return skipStatic ? it->second.NotStatic : it->second.Any;
}

bool CollectCallees(CallTreeSources& sources, int i, const std::string& name, bool staticRule,
                    CalleeList& out) {
    // staticRule is passed on as skipStatic. The definition is looked up first, then its header
    // line, and only then is out touched; on either failure out is left as it was.
    const int entry = sources.DefinitionEntry(i, name, staticRule);
    if (entry < 0) return false;
    const DocumentState& doc = sources.Doc(i);
    const int header = sources.HeaderLineOf(i, doc.FuncList[static_cast<size_t>(entry)]);
    if (header < 0) return false;
    out.Caption = sources.Caption(i);
    out.Callees.clear();
    std::unordered_map<std::string, size_t> seen;
    int line = header;
    while (line <= doc.LastLine && doc.LineNestDepth[static_cast<size_t>(line)] == 0) ++line;
    if (line <= doc.LastLine && ContainsAscii(doc.Lines[static_cast<size_t>(line)], "{")) ++line;
    // The body ends at the first line whose depth is back to 0.
    for (; line <= doc.LastLine && doc.LineNestDepth[static_cast<size_t>(line)] != 0; ++line) {
        const auto at = static_cast<size_t>(line);
        // Lines with no "(" are skipped before the cost of cleaning.
        if (doc.LineCommentState[at] == 1 || !Contains(doc.Lines[at], "(")) continue;
        const std::string s = CleanLine(doc.Lines[at], doc.LineCommentState[at] != 0, true);
        // A "(" right after another "(" or with no word before it adds nothing, and neither do
        // reserved words.
        ForEachParenWord(s, [&](size_t paren, std::string_view found) {
            if (paren > 0 && s[paren - 1] == '(') return;
            // A word that starts with a digit is a number.
            if (found.empty() || (found[0] >= '0' && found[0] <= '9')) return;
            std::string word(found);
            if (IsReservedCall(doc, word)) return;
            AddCall(out, seen, std::move(word), line);
        });
    }
    return true;
}

// ---- CallTree

bool CallTree::CaptionHasFile(const std::string& caption, const std::string& file) {
    // A bare file name is matched with a "/" in front, so "a.c" matches "src/a.c" but not
    // "src/ba.c". A name that already has a "/" is matched as any substring.
    return Contains(caption, Contains(file, "/") ? file : "/" + file);
}

bool CallTree::CaptionIsFile(const std::string& caption, const std::string& file) {
    // Either an exact match or a "/" followed by the file name anywhere in the caption.
    return caption == file || Contains(caption, "/" + file);
}

void CallTree::BuildRootTree(CallTreeSources& sources) {
    Nodes.clear();
    for (int d = 0; d < sources.Count(); ++d) {
        const DocumentState& doc = sources.Doc(d);
        for (const std::string& entry : doc.FuncList) {
            const std::string name = HeaderName(EntryText(entry));
            // An entry called in its own document is not a root. This check also covers static
            // functions, which are never looked for elsewhere.
            if (sources.Index(d).IsNameCalled(doc, name)) continue;
            // A header no longer in the text (or a repeat with no second line) gives no root;
            // the entries after it still do.
            const int header = sources.HeaderLineOf(d, entry);
            if (header < 0) continue;
            if (!ContainsAscii(entry, "static")) {
                bool elsewhere = false;
                // A non-static function called from any other open document is not a root.
                for (int e = 0; e < sources.Count() && !elsewhere; ++e) {
                    elsewhere = e != d && sources.Index(e).IsNameCalled(sources.Doc(e), name);
                }
                if (elsewhere) continue;
            }
            CallTreeNode root;
            root.Name = name + "()";
            root.File = sources.Caption(d);
            root.Lines = std::to_string(header + 1);
            // Every root gets a box before its callees are looked up. ExpandNode later sets
            // Defined from the lookup it makes.
            root.HasChildren = 1;
            root.Defined = 1;
            Nodes.push_back(std::move(root));
        }
    }
}

void CallTree::BuildSelectedTree(const std::string& caption, const std::string& name, int line) {
    Nodes.clear();
    CallTreeNode selected;
    // The top row keeps "SELECTED_" as its Name, which ToggleNode refuses to toggle. The called
    // name sits in its File column.
    selected.Name = std::string(kSelectedRowName);
    selected.File = name + "()";
    selected.Lines = std::to_string(line + 1);
    selected.HasChildren = 1;
    Nodes.push_back(selected);
    CallTreeNode function;
    function.Name = name + "()";
    function.File = caption;
    function.Lines = std::to_string(line + 1);
    // The function row sits under the top row at level 1 and carries the document's caption, so
    // the lookup in LookUpCallees is not limited to its own window.
    function.Level = 1;
    function.HasChildren = 1;
    function.Defined = 1;
    Nodes.push_back(function);
}

bool CallTree::LookUpCallees(CallTreeSources& sources, const CallTreeNode& node,
                             CalleeList& out) const {
    std::string name = node.Name;
    // The trailing "()" that Name carries is dropped, giving the name that DefinitionEntry
    // compares.
    if (name.size() >= 2 && name.compare(name.size() - 2, 2, "()") == 0)
        name.resize(name.size() - 2);
    for (int i = 0; i < sources.Count(); ++i) {
        // A root is looked up in its own window only; a static function counts only in the
        // file it was called from.
        const bool own = CaptionHasFile(sources.Caption(i), node.File);
        if (!own && node.Level == 0) continue;
        // Documents are tried in order, and the first one that defines the name gives the callees.
        // Outside the node's own file, static definitions are passed over.
        if (CollectCallees(sources, i, name, !own, out)) return true;
    }
    return false;
}

bool CallTree::InsertChildren(int k, const CalleeList& callees) {
    // The whole batch is checked before anything is inserted, so a refusal leaves the table
    // unchanged. Example: 1990 rows plus 11 callees is more than 2000, so the result is false.
    if (Nodes.size() + callees.Callees.size() > static_cast<size_t>(kTreeNodeCapacity)) {
        return false;
    }
    std::vector<CallTreeNode> children;
    const std::string file = FileNamePart(callees.Caption);
    for (const Callee& c : callees.Callees) {
        CallTreeNode child;
        child.Name = c.Name;
        child.File = file;
        child.Lines = c.Lines;
        child.Level = static_cast<std::int8_t>(Nodes[static_cast<size_t>(k)].Level + 1);
        children.push_back(std::move(child));
    }
    // The children go right after row k in callee order, one level deeper.
    Nodes.insert(Nodes.begin() + k + 1, children.begin(), children.end());
    Nodes[static_cast<size_t>(k)].HasChildren = 1;
    return true;
}

bool CallTree::ExpandNode(CallTreeSources& sources, int k, int levels) {
    const auto at = static_cast<size_t>(k);
    const int base = Nodes[at].Level;
    CalleeList callees;
    // Defined shows whether any document defines the function. A node at the level limit or with
    // no callees is still marked Expanded.
    Nodes[at].Defined = LookUpCallees(sources, Nodes[at], callees) ? 1 : 0;
    // Rows deeper than the level limit are never made.
    if (base < kTreeLevelLimit && !callees.Callees.empty()) {
        if (!InsertChildren(k, callees)) return false;
        // Example: base 0 and levels 2 give limit 3. Level-1 rows get their children inserted and
        // open. Level-2 rows, where level + 1 equals the limit, only get a closed box when they
        // have callees.
        const int limit = std::min(base + levels + 1, kTreeLevelLimit);
        for (int level = base + 1; level < limit; ++level) {
            // Rows inserted during this pass are one level deeper, so this level's check skips
            // them, and later rows of the same level are still reached after the shift.
            for (size_t i = at + 1; i < Nodes.size() && Nodes[i].Level > base; ++i) {
                if (Nodes[i].Level != level) continue;
                CalleeList more;
                const bool found = LookUpCallees(sources, Nodes[i], more);
                Nodes[i].Defined = found ? 1 : 0;
                if (!found) continue;
                if (level + 1 == limit) {
                    // The deepest rows get a box to expand later.
                    if (!more.Callees.empty()) {
                        Nodes[i].HasChildren = 1;
                        Nodes[i].Expanded = 0;
                    }
                    continue;
                }
                if (!more.Callees.empty() && !InsertChildren(static_cast<int>(i), more)) {
                    // The rows inserted so far stay, under an open box.
                    Nodes[at].Expanded = 1;
                    return false;
                }
                Nodes[i].Expanded = 1;
            }
        }
    }
    Nodes[at].Expanded = 1;
    return true;
}

void CallTree::CollapseNode(int k) {
    const auto at = static_cast<size_t>(k);
    // The rows right after k that are deeper than k form its subtree, and all of them are removed.
    size_t end = at + 1;
    while (end < Nodes.size() && Nodes[end].Level > Nodes[at].Level) ++end;
    Nodes.erase(Nodes.begin() + static_cast<std::ptrdiff_t>(at + 1),
                Nodes.begin() + static_cast<std::ptrdiff_t>(end));
    Nodes[at].Expanded = 0;
}

bool CallTree::ToggleNode(CallTreeSources& sources, int k, int levels) {
    CallTreeNode& node = Nodes[static_cast<size_t>(k)];
    // Any row whose Name contains "SELECTED" is left as it is.
    if (Contains(node.Name, "SELECTED")) return true;
    if (node.Expanded) {
        CollapseNode(k);
        return true;
    }
    return ExpandNode(sources, k, levels);
}

int CallTree::CallPositionDocument(const std::vector<std::string>& captions, int k) const {
    const std::string& file = Nodes[static_cast<size_t>(k)].File;
    for (size_t i = 0; i < captions.size(); ++i) {
        // The first caption that matches wins, in the given order.
        if (CaptionIsFile(captions[i], file)) return static_cast<int>(i);
    }
    return -1;
}

int CallTree::CallPositionLine(int k) const {
    return std::atoi(Nodes[static_cast<size_t>(k)].Lines.c_str()) - 1;
}

}  // namespace torvic
