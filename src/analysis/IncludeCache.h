// The names each included file yields, read and scanned once per version of the file on disk
// and shared by every document that includes it, within one rebuild and across rebuilds.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/DocumentState.h"
#include "document/SortedWordList.h"

namespace torvic {

class NameSink;
class SymbolTableBuilder;

// What the scans of one included file found, each name in the order found, repeats kept, so
// that adding them to a document's tables gives exactly what scanning the file there gives.
struct IncludedNames {
    std::vector<std::string> Macros;
    std::vector<std::string> Types;
    std::vector<std::string> Externs;
    // The same names grouped once, for merging into each including document's tables.
    std::shared_ptr<const WordGroups> MacroGroups, TypeGroups, ExternGroups;
};

// Owned by whoever runs the analysis of several documents (the main window, a command of
// torvic-cli) and handed to each document through DocumentState::SharedIncludes.
class IncludeCache {
public:
    // The names of the file at `path` as it stands on disk now; null when it cannot be read
    // (the analysis then skips it). A file whose device, inode, size or modification time
    // differ from the version scanned last is read and scanned again; one modified so
    // recently that a write in the same clock tick could still go unnoticed is read again
    // each time and compared byte for byte with what was scanned.
    const IncludedNames* NamesOf(const std::string& path);

    // For tests and measurements: how often a file was scanned, and answered from memory.
    long long Scans() const { return scans_; }
    long long Reuses() const { return reuses_; }
    size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        FileVersion Version;
        // The bytes scanned, kept only while the file's modification time is too close to
        // now to tell a later write from this one.
        std::string RecentBytes;
        bool Recent = false;
        IncludedNames Names;
    };
    void Scan(std::string_view bytes, IncludedNames& names);

    std::unordered_map<std::string, Entry> entries_;
    std::vector<std::string> lines_;  // the line table a scan splits a file into
    long long scans_ = 0;
    long long reuses_ = 0;
};

// Hands an included file's names on in the order its scan found them.
void AddIncludedNames(NameSink& out, const IncludedNames& names);
// The same for the tables of an analysis pass, through the names' groups.
void MergeIncludedNames(SymbolTableBuilder& out, const IncludedNames& names);

}  // namespace torvic
