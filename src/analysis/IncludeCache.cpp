// The cache of included files' names: one read and one scan per version of a file, checked
// against the file system at every use.
#include "analysis/IncludeCache.h"

#include <chrono>

#include "analysis/SymbolTables.h"
#include "document/CommentStates.h"
#include "document/DiskChanges.h"
#include "document/SourceFile.h"
#include "platform/FileSystem.h"

namespace torvic {

namespace {

// A file modified less than this long before it was read may still be written again within
// the same timestamp (coarse file-system clocks, 2-second FAT times): its bytes are compared
// at each use until it is older.
constexpr long long kSettleSeconds = 3;

class NameRecorder final : public NameSink {
public:
    explicit NameRecorder(IncludedNames& names) : names_(names) {}
    void Macro(std::string_view name) override { Keep(names_.Macros, name); }
    void Type(std::string_view name) override { Keep(names_.Types, name); }
    void Extern(std::string_view name) override { Keep(names_.Externs, name); }

private:
    // An empty name is never added to a table.
    static void Keep(std::vector<std::string>& list, std::string_view name) {
        if (!name.empty()) list.emplace_back(name);
    }
    IncludedNames& names_;
};

long long NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

void IncludeCache::Scan(std::string_view bytes, IncludedNames& names) {
    names = {};
    const int last = SplitIntoLines(bytes, lines_, kMaxHeaderLines - 1, NulBytes::EndTheirBlock,
                                    kHeaderBlockSize)
                         .LastLine;
    const std::vector<std::uint8_t> states = FreshCommentStates(lines_, last);
    const LineTable table{lines_, states, last};
    NameRecorder out(names);
    ScanMacroNames(out, table);
    ScanTypeNames(out, table);
    ScanExternNames(out, table);
    names.MacroGroups = std::make_shared<const WordGroups>(GroupWords(names.Macros));
    names.TypeGroups = std::make_shared<const WordGroups>(GroupWords(names.Types));
    names.ExternGroups = std::make_shared<const WordGroups>(GroupWords(names.Externs));
}

const IncludedNames* IncludeCache::NamesOf(const std::string& path) {
    const long long now = NowSeconds();
    const platform::FileAttributes attrs = platform::GetFileAttributes(path);
    const auto found = entries_.find(path);
    const FileVersion version = VersionOf(path, attrs);
    const bool sameVersion = found != entries_.end() && found->second.Version == version;
    if (sameVersion && !found->second.Recent) {
        ++reuses_;
        return &found->second.Names;
    }
    std::string bytes;
    if (!attrs.IsRegular ||
        !platform::ReadFileHead(path, kMaxHeaderBlocks * kHeaderBlockSize, bytes)) {
        if (found != entries_.end()) entries_.erase(found);
        return nullptr;
    }
    const bool recent = attrs.ModifiedSeconds + kSettleSeconds >= now;
    Entry& entry = entries_[path];
    if (sameVersion && entry.RecentBytes == bytes) {
        ++reuses_;
    } else {
        ++scans_;
        entry.Version = version;
        Scan(bytes, entry.Names);
    }
    entry.Recent = recent;
    if (recent) {
        entry.RecentBytes = std::move(bytes);
    } else {
        std::string().swap(entry.RecentBytes);
    }
    return &entry.Names;
}

void AddIncludedNames(NameSink& out, const IncludedNames& names) {
    for (const std::string& name : names.Macros) out.Macro(name);
    for (const std::string& name : names.Types) out.Type(name);
    for (const std::string& name : names.Externs) out.Extern(name);
}

void MergeIncludedNames(SymbolTableBuilder& out, const IncludedNames& names) {
    out.AddGroups(names.MacroGroups, names.TypeGroups, names.ExternGroups);
}

}  // namespace torvic
