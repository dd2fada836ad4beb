// The symbol tables of a document: include files, macro, type and external names, from the
// document's lines and from the files it includes with #include "...".
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/DocumentState.h"

namespace torvic {

// The lines a scanner runs over: the document's or the header table's.
struct LineTable {
    const std::vector<std::string>& Lines;
    const std::vector<std::uint8_t>& CommentState;
    int LastLine;
};
LineTable DocumentLines(const DocumentState& doc);
LineTable HeaderTable(const DocumentState& doc);

// The names of the `#include "..."` lines of a table, in line order.
std::vector<std::string> IncludeNames(const LineTable& table);
// Fills IncludeFiles; an included file open with unsaved changes may be saved first.
void CollectIncludes(DocumentState& doc);
// Fills IncludeFiles from the text as it is now, comment states of an edit left aside, and
// asks nothing: for lists that show what a document includes.
void RefreshIncludeFiles(DocumentState& doc);

// Lines taken from an included file.
inline constexpr size_t kHeaderBlockSize = 1000;
inline constexpr size_t kMaxHeaderBlocks = 2000;
// Reads FileDir + name into HeaderLines and computes its comment states; false (and nothing
// read) when the file cannot be opened.
bool ReadIncludeFile(DocumentState& doc, const std::string& name);
// The splitting part of ReadIncludeFile, for bytes already read.
void SplitHeaderBytes(DocumentState& doc, std::string_view bytes);

// The path ReadIncludeFile reads for an include name: the document's folder and the name in
// UTF-8, or in the source's own bytes when only a file of those is there.
std::string IncludePath(const DocumentState& doc, const std::string& name);

// Where a scan puts each name it finds, in the order it finds them, a name met twice given
// twice: the scans never look at what a table already holds.
class NameSink {
public:
    virtual ~NameSink() = default;
    virtual void Macro(std::string_view name) = 0;
    virtual void Type(std::string_view name) = 0;
    virtual void Extern(std::string_view name) = 0;
};

void ScanMacroNames(NameSink& out, const LineTable& table);
void ScanTypeNames(NameSink& out, const LineTable& table);
void ScanExternNames(NameSink& out, const LineTable& table);
// Collects the names of a whole analysis pass and then makes the document's three tables of
// them, as adding each name in turn to its table would.
class SymbolTableBuilder final : public NameSink {
public:
    void Macro(std::string_view name) override;
    void Type(std::string_view name) override;
    void Extern(std::string_view name) override;
    // Names grouped beforehand (an included file's), as if each were given in turn.
    void AddGroups(std::shared_ptr<const WordGroups> macros,
                   std::shared_ptr<const WordGroups> types,
                   std::shared_ptr<const WordGroups> externs);
    void StoreInto(DocumentState& doc);

private:
    WordListBuilder macros_, types_, externs_;
};

// The same scans into the document's own tables.
void ScanMacroNames(DocumentState& doc, const LineTable& table);
void ScanTypeNames(DocumentState& doc, const LineTable& table);
void ScanExternNames(DocumentState& doc, const LineTable& table);

// Insertion that holds each spelling once: names differing only in case are all kept.
void AddMacroName(DocumentState& doc, std::string_view name);
void AddTypeName(DocumentState& doc, std::string_view name);
void AddExternName(DocumentState& doc, std::string_view name);

// 0-based index just after the keyword's first occurrence when it stands as a word there
// (start of text or after a blank or tab; then a blank, tab, "{" or the end), else 0.
size_t FindKeyword(std::string_view text, std::string_view keyword);

}  // namespace torvic
