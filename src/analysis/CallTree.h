// The function call tree over the open documents: the names of headers, which functions are
// called where, the root rows, the callees of one body and the expanding and collapsing rows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "document/DocumentState.h"

namespace torvic {

inline constexpr int kTreeNodeCapacity = 2000;  // rows of the tree table
inline constexpr int kTreeLevelLimit = 10;      // deepest level an expansion reaches
inline constexpr std::string_view kSelectedRowName = "SELECTED_";
// "バッファーオーバー：展開を中止します" (UTF-8), shown when the table would overflow.
inline constexpr std::string_view kTreeOverflowMessage =
    "\xe3\x83\x90\xe3\x83\x83\xe3\x83\x95\xe3\x82\xa1\xe3\x83\xbc\xe3\x82\xaa\xe3\x83\xbc"
    "\xe3\x83\x90\xe3\x83\xbc\xef\xbc\x9a\xe5\xb1\x95\xe9\x96\x8b\xe3\x82\x92\xe4\xb8\xad"
    "\xe6\xad\xa2\xe3\x81\x97\xe3\x81\xbe\xe3\x81\x99";

struct CallTreeNode {
    std::string Name;   // the function name and "()", Shift-JIS
    std::string File;   // a root's window caption; a child's file name part of one
    std::string Lines;  // "12" or "12 (15 (20": 1-based lines
    std::int8_t Level = 0;
    std::uint8_t HasChildren = 0;
    std::uint8_t Expanded = 0;
    std::uint8_t Defined = 0;
};

bool operator==(const CallTreeNode& a, const CallTreeNode& b);

// An open document window as the tree sees it, in activation order.
struct CallTreeDocument {
    DocumentState* Doc = nullptr;
    std::string Caption;
};

// One callee of a body: its name with "()" and the lines that call it.
struct Callee {
    std::string Name;
    std::string Lines;
};

struct CalleeList {
    std::string Caption;  // the window whose body was scanned
    std::vector<Callee> Callees;
};

// The name a function-list entry defines: the word before its first "(", comments removed,
// starting after the last of `stops` (the completion lists also stop at "!"); for a header
// written "T *(name) (args)", the name in the parentheses.
inline constexpr std::string_view kHeaderNameStops = " \t*:&";
std::string HeaderName(std::string_view header, std::string_view stops = kHeaderNameStops);
// A function-list entry that repeats an earlier header (letter case aside) is stored with a
// leading backslash and stands for the second line with its text. EntryText: the header's
// text without that backslash.
bool IsRepeatedEntry(std::string_view entry);
std::string EntryText(std::string_view entry);
// The file name part of a caption: the text after the last "/".
std::string FileNamePart(std::string_view caption);

// Opens the file at path for the tree alone, as the editor loads it: the text, its comment
// states and brace depths, and the function list made on loading. The list is made before any
// name table is known, and nothing else the tree reads comes from the tables, so the name
// tables and the include list are left empty. False when nothing could be read.
bool LoadCallTreeDocument(DocumentState& doc, const std::string& path);

// Where each name is called in one document: for the lines a call counts on (inside a body,
// not the first line of it), the words that stand before a "(". Built from the document's
// current analysis; rebuild it whenever RefreshAnalysis has run.
class CallIndex {
public:
    void Build(const DocumentState& doc);
    // IsCalledIn: whether the function of this header is called anywhere in the document.
    bool IsCalledIn(const DocumentState& doc, std::string_view header) const;
    bool IsNameCalled(const DocumentState& doc, std::string_view name) const;

private:
    // A word that ends in a run of one letter ("xaa(") also counts as a call of the shorter
    // runs of that letter; those are kept as runs instead of every length as a word.
    struct Run {
        int Line;
        int Length;
    };
    std::unordered_map<std::string, std::vector<int>> words_;
    std::unordered_map<char, std::vector<Run>> runs_;
    std::vector<int> lines_;  // the lines a call counts on
};

// The open documents with what the tree looks up in them, made once per rebuild or expansion
// (the tree reads each document's current function list and text).
class CallTreeSources {
public:
    explicit CallTreeSources(std::vector<CallTreeDocument> docs);
    ~CallTreeSources();
    CallTreeSources(const CallTreeSources&) = delete;
    CallTreeSources& operator=(const CallTreeSources&) = delete;

    int Count() const { return static_cast<int>(docs_.size()); }
    DocumentState& Doc(int i) const { return *docs_[static_cast<size_t>(i)].Doc; }
    const std::string& Caption(int i) const { return docs_[static_cast<size_t>(i)].Caption; }
    const CallIndex& Index(int i);
    // The first line (not wholly inside a comment) equal to the entry, for a repeated entry
    // the second line equal to its text; -1 when there is none.
    int HeaderLineOf(int i, const std::string& entry);
    // The entry defining the name (its HeaderName equal to it), or -1; with skipStatic,
    // entries containing "static" are passed over.
    int DefinitionEntry(int i, const std::string& name, bool skipStatic);

private:
    struct Cache;
    Cache& CacheOf(int i);
    std::vector<CallTreeDocument> docs_;
    std::vector<std::unique_ptr<Cache>> caches_;
};

// CollectCallees: the calls in the body of the function `name` defined in document i. False
// when the document does not define it.
bool CollectCallees(CallTreeSources& sources, int i, const std::string& name, bool staticRule,
                    CalleeList& out);

class CallTree {
public:
    std::vector<CallTreeNode> Nodes;

    // The roots: the functions of the open documents that no open document calls.
    void BuildRootTree(CallTreeSources& sources);
    // The name called on `line` of the document of that caption, under a "SELECTED_" row.
    void BuildSelectedTree(const std::string& caption, const std::string& name, int line);
    // Expands node k by `levels` levels. False when the table would overflow: the rows
    // inserted up to then stay.
    bool ExpandNode(CallTreeSources& sources, int k, int levels);
    void CollapseNode(int k);
    // A click on node k's box: "SELECTED_" never toggles. False on overflow.
    bool ToggleNode(CallTreeSources& sources, int k, int levels);

    // The document a left click on node k's text leads to (-1 for none) and the 0-based line.
    int CallPositionDocument(const std::vector<std::string>& captions, int k) const;
    int CallPositionLine(int k) const;
    // Whether a document of this caption is the node's own file (static functions count
    // there only).
    static bool CaptionHasFile(const std::string& caption, const std::string& file);
    static bool CaptionIsFile(const std::string& caption, const std::string& file);

private:
    bool LookUpCallees(CallTreeSources& sources, const CallTreeNode& node, CalleeList& out) const;
    bool InsertChildren(int k, const CalleeList& callees);
};

}  // namespace torvic
