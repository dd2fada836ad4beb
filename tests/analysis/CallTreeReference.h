// The call tree worked out the slow, plain way, step by step as the tree's rules read: every
// body line of every document searched for every function. The differential tests hold the
// indexed tree to it.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "analysis/CallTree.h"
#include "document/CleanLine.h"
#include "document/WordLists.h"

namespace reference {

using torvic::CallTreeDocument;
using torvic::CallTreeNode;
using torvic::DocumentState;

// Read by characters: a trail byte never stands for an ASCII character.
inline bool Has(const std::string& s, const std::string& part) {
    return torvic::ContainsAscii(s, part);
}

// Only ASCII letters, digits and '_'; no byte of 0x80 or above counts, so a double-byte character
// ends a name.
inline bool WordByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// True when a body line of `doc` holds the header's name as a call: the line start or a non-word
// byte before it, then blanks and '('.
inline bool IsCalledIn(const DocumentState& doc, const std::string& header) {
    const std::string n = torvic::HeaderName(header);
    // A header without a name is never called.
    if (n.empty()) return false;
    for (int i = 0; i <= doc.LastLine; ++i) {
        const auto at = static_cast<size_t>(i);
        // Skipped: lines with comment state 1, lines outside a body, the first line, and a line
        // whose previous line is outside a body, such as the brace that opens one; Has is a quick
        // test before the costlier CleanLine.
        if (doc.LineCommentState[at] == 1 || doc.LineNestDepth[at] <= 0 || i == 0 ||
            doc.LineNestDepth[at - 1] <= 0 || !Has(doc.Lines[at], n)) {
            continue;
        }
        std::string s = torvic::CleanLine(doc.Lines[at], doc.LineCommentState[at] != 0, true);
        // Each find starts again from the line start; a match that is no call has its first byte
        // blotted so the next find gets past it. For "aa" in "xaa(1)" the 'x' before it is a word
        // byte, the line becomes "x a(1)" and the search ends.
        for (size_t p = s.find(n); p != std::string::npos; p = s.find(n)) {
            size_t a = p + n.size();
            while (a < s.size() && (s[a] == ' ' || s[a] == '\t')) ++a;
            if ((p == 0 || !WordByte(s[p - 1])) && a < s.size() && s[a] == '(') return true;
            s[p] = ' ';  // blotted out
        }
    }
    return false;
}

// A repeated entry ("\\" + text) stands for the second line with its text.
inline std::string Text(const std::string& entry) {
    return !entry.empty() && entry[0] == '\\' ? entry.substr(1) : entry;
}

inline int HeaderLine(const DocumentState& doc, const std::string& entry) {
    // A repeated entry wants the second line with its text, a plain one the first; lines in
    // comment state 1 never count, and the whole line must equal the text.
    int wanted = !entry.empty() && entry[0] == '\\' ? 2 : 1;
    for (int i = 0; i <= doc.LastLine; ++i) {
        if (doc.LineCommentState[static_cast<size_t>(i)] != 1 &&
            doc.Lines[static_cast<size_t>(i)] == Text(entry) && --wanted == 0) {
            return i;
        }
    }
    // No such line: the caller drops the entry.
    return -1;
}

inline bool Reserved(const DocumentState& doc, const std::string& word) {
    // A word starting with 'Z' or any byte below it, such as an upper-case letter or a digit, is
    // no reserved word, so "If(" is a call; the C++ list counts only in C++ files. The caller
    // passes no empty word.
    if (static_cast<unsigned char>(word[0]) <= 'Z') return false;
    const auto& lists = torvic::SharedWordLists();
    auto in = [&](const torvic::SortedWordList& l) {
        return std::find(l.Words().begin(), l.Words().end(), word) != l.Words().end();
    };
    return in(lists.ReservedWordsC) ||
           (doc.FileType == torvic::kTypeCpp && in(lists.ReservedWordsCpp));
}

inline bool CollectCallees(const CallTreeDocument& d, const std::string& name, bool staticRule,
                           torvic::CalleeList& out) {
    const DocumentState& doc = *d.Doc;
    // The first entry whose header name is `name` decides; under the static rule an entry holding
    // "static" anywhere is passed over. A header line not found leaves -2 or -1, and `out` is not
    // touched.
    int header = -2;
    for (const std::string& entry : doc.FuncList) {
        if (!Has(entry, name)) continue;
        if (staticRule && Has(entry, "static")) continue;
        if (torvic::HeaderName(Text(entry)) != name) continue;
        header = HeaderLine(doc, entry);
        break;
    }
    if (header < 0) return false;
    out.Caption = d.Caption;
    out.Callees.clear();
    int i = header;
    while (i <= doc.LastLine && doc.LineNestDepth[static_cast<size_t>(i)] == 0) ++i;
    if (i <= doc.LastLine && Has(doc.Lines[static_cast<size_t>(i)], "{")) ++i;
    for (; i <= doc.LastLine && doc.LineNestDepth[static_cast<size_t>(i)] != 0; ++i) {
        const auto at = static_cast<size_t>(i);
        if (doc.LineCommentState[at] == 1 || !Has(doc.Lines[at], "(")) continue;
        const std::string s = torvic::CleanLine(doc.Lines[at], doc.LineCommentState[at] != 0, true);
        for (size_t q = 0; q < s.size(); ++q) {
            // A '(' right after another starts no call, so "f((a))" lists f once.
            if (s[q] != '(' || (q > 0 && s[q - 1] == '(')) continue;
            size_t e = q;
            while (e > 0 && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
            // Back over blanks, then over word bytes; no word, or one starting with a digit, is no
            // name, as in "3(1)" or "a[2](0)".
            size_t b = e;
            while (b > 0 && WordByte(s[b - 1])) --b;
            if (b == e || (s[b] >= '0' && s[b] <= '9')) continue;
            const std::string word = s.substr(b, e - b);
            if (Reserved(doc, word)) continue;
            const std::string callee = word + "()";
            // Line numbers are one-based.
            const std::string number = std::to_string(i + 1);
            auto it = std::find_if(out.Callees.begin(), out.Callees.end(),
                                   [&](const torvic::Callee& c) { return c.Name == callee; });
            if (it == out.Callees.end()) {
                out.Callees.push_back({callee, number});
            } else {
                it->Lines += " (" + number;
            }
        }
    }
    return true;
}

// A function is a root when it is not called in its own document and, unless its entry holds
// "static", in no other; an entry with no header line gives no row. Roots are marked defined and
// with children without their callees being looked at.
inline std::vector<CallTreeNode> BuildRootTree(const std::vector<CallTreeDocument>& docs) {
    std::vector<CallTreeNode> nodes;
    for (size_t d = 0; d < docs.size(); ++d) {
        const DocumentState& doc = *docs[d].Doc;
        for (const std::string& entry : doc.FuncList) {
            if (IsCalledIn(doc, Text(entry))) continue;
            const int header = HeaderLine(doc, entry);
            if (header < 0) continue;
            bool skip = false;
            if (!Has(entry, "static")) {
                for (size_t e = 0; e < docs.size(); ++e) {
                    if (e != d && IsCalledIn(*docs[e].Doc, Text(entry))) skip = true;
                }
            }
            if (skip) continue;
            CallTreeNode n;
            n.Name = torvic::HeaderName(Text(entry)) + "()";
            n.File = docs[d].Caption;
            n.Lines = std::to_string(header + 1);
            n.HasChildren = 1;
            n.Defined = 1;
            nodes.push_back(n);
        }
    }
    return nodes;
}

inline bool LookUp(const std::vector<CallTreeDocument>& docs, const CallTreeNode& node,
                   torvic::CalleeList& out) {
    // The name without "()".
    const std::string name = node.Name.substr(0, node.Name.size() - 2);
    // A bare file name gets a '/' before it, so "m.c" matches "/src/m.c" but not "/src/xm.c".
    const std::string pattern = Has(node.File, "/") ? node.File : "/" + node.File;
    for (const CallTreeDocument& d : docs) {
        // Documents in list order; the first that has the function wins. The node's own file is
        // searched with static functions included, the others only for rows below the roots and
        // without them.
        if (Has(d.Caption, pattern)) {
            if (CollectCallees(d, name, false, out)) return true;
        } else if (node.Level > 0) {
            if (CollectCallees(d, name, true, out)) return true;
        }
    }
    return false;
}

inline bool Insert(std::vector<CallTreeNode>& nodes, size_t k, const torvic::CalleeList& c) {
    // Checked before any row goes in, so an insert that would pass the capacity adds nothing.
    if (nodes.size() + c.Callees.size() > static_cast<size_t>(torvic::kTreeNodeCapacity)) {
        return false;
    }
    const size_t slash = c.Caption.rfind('/');
    // Rows show the caption after its last '/'.
    const std::string file = slash == std::string::npos ? c.Caption : c.Caption.substr(slash + 1);
    // The callees go right after row k, in their order, one level deeper.
    for (size_t j = 0; j < c.Callees.size(); ++j) {
        CallTreeNode n;
        n.Name = c.Callees[j].Name;
        n.File = file;
        n.Lines = c.Callees[j].Lines;
        n.Level = static_cast<std::int8_t>(nodes[k].Level + 1);
        nodes.insert(nodes.begin() + static_cast<std::ptrdiff_t>(k + 1 + j), n);
    }
    nodes[k].HasChildren = 1;
    return true;
}

inline bool Expand(std::vector<CallTreeNode>& nodes, const std::vector<CallTreeDocument>& docs,
                   size_t k, int levels) {
    torvic::CalleeList c;
    // A row already at the level limit, or with no callees, gets no rows.
    nodes[k].Defined = LookUp(docs, nodes[k], c) ? 1 : 0;
    const int base = nodes[k].Level;
    if (base < torvic::kTreeLevelLimit && !c.Callees.empty()) {
        if (!Insert(nodes, k, c)) return false;
        // `levels` levels below the row, fewer near the limit: base 0 and levels 1 give limit 2
        // and a single pass, at level 1.
        const int limit = std::min(base + levels + 1, torvic::kTreeLevelLimit);
        for (int L = base + 1; L < limit; ++L) {
            // Walks only the rows under k, ending at the first row no deeper than k; rows inserted
            // in this pass are one level deeper and wait for the next pass.
            for (size_t i = k + 1; i < nodes.size() && nodes[i].Level > base; ++i) {
                if (nodes[i].Level != L) continue;
                torvic::CalleeList m;
                const bool found = LookUp(docs, nodes[i], m);
                nodes[i].Defined = found ? 1 : 0;
                if (!found) continue;
                // On the last level a row with callees is marked as having children but left
                // closed.
                if (L + 1 == limit) {
                    if (!m.Callees.empty()) {
                        nodes[i].HasChildren = 1;
                        nodes[i].Expanded = 0;
                    }
                } else {
                    // When the table is full, the rows inserted so far stay and k is still marked
                    // expanded.
                    if (!m.Callees.empty() && !Insert(nodes, i, m)) {
                        nodes[k].Expanded = 1;
                        return false;
                    }
                    // Marked expanded even when it had no callees to insert.
                    nodes[i].Expanded = 1;
                }
            }
        }
    }
    nodes[k].Expanded = 1;
    return true;
}

}  // namespace reference
