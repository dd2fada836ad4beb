// The histories of the find and replace dialogs: "find.txt" (search strings, shared by both
// dialogs) and "replase.txt" (replacement strings). Plain Shift-JIS text, one entry per line
// with CR LF, newest first, at most 20 entries, kept in the per-user data directory.
#pragma once

#include <string>
#include <vector>

namespace torvic {

inline constexpr size_t kMaxHistoryEntries = 20;
inline constexpr char kFindHistoryFile[] = "find.txt";
inline constexpr char kReplaceHistoryFile[] = "replase.txt";

class SearchHistory {
public:
    SearchHistory(std::string directory, std::string fileName);

    // Replaces the entries with those of the file. A missing or unreadable file leaves the
    // list empty: a history never stops a search.
    void Load();
    const std::vector<std::string>& Entries() const { return entries_; }
    // Takes the entries as a dialog's list holds them, duplicates and all.
    void Assign(std::vector<std::string> entries) { entries_ = std::move(entries); }

    // Puts text at the top; an entry equal to it when letter case is ignored is taken out
    // first, so a string entered again moves up instead of being listed twice. Empty text
    // changes nothing.
    void MoveToTop(const std::string& text);

    // Cuts the list to its newest 20 entries and writes it, creating the directory when
    // needed. The file is replaced whole or not at all; on failure `reason` tells why.
    bool Save(std::string& reason);

    std::string Path() const;

private:
    std::string directory_;
    std::string fileName_;
    std::vector<std::string> entries_;
};

}  // namespace torvic
