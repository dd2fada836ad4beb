// The find and replace histories ("find.txt", "replase.txt"), newest first, at most 20.
#include "search/SearchHistory.h"

#include <filesystem>
#include <system_error>

#include "platform/FileSystem.h"
#include "search/LineMatcher.h"

namespace torvic {

SearchHistory::SearchHistory(std::string directory, std::string fileName)
    : directory_(std::move(directory)), fileName_(std::move(fileName)) {}

std::string SearchHistory::Path() const {
    // An empty directory gives the bare file name, and a directory ending in "/" gets no second
    // separator: "data/" and "find.txt" give "data/find.txt".
    if (directory_.empty() || directory_.back() == '/') return directory_ + fileName_;
    return directory_ + "/" + fileName_;
}

void SearchHistory::Load() {
    entries_.clear();
    std::string bytes;
    if (!platform::ReadFileHead(Path(), std::string::npos, bytes)) return;
    size_t p = 0;
    // Splits on CR LF, a lone CR or a lone LF. Empty lines add no entry because end equals p, so
    // "a\r\n\r\nb" gives "a" and "b".
    while (p < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", p);
        if (end == std::string::npos) end = bytes.size();
        if (end > p) entries_.push_back(bytes.substr(p, end - p));
        p = end;
        if (p < bytes.size() && bytes[p] == '\r') ++p;
        if (p < bytes.size() && bytes[p] == '\n') ++p;
    }
}

void SearchHistory::MoveToTop(const std::string& text) {
    if (text.empty()) return;
    // Entries are compared lowered, but the new text goes in with its own case.
    const std::string key = AnsiLowerCase(text);
    std::erase_if(entries_, [&](const std::string& e) { return AnsiLowerCase(e) == key; });
    entries_.insert(entries_.begin(), text);
}

bool SearchHistory::Save(std::string& reason) {
    // Keeps the first 20 entries, which are the newest. This also shortens the list in memory.
    if (entries_.size() > kMaxHistoryEntries) entries_.resize(kMaxHistoryEntries);
    std::string bytes;
    for (const std::string& e : entries_) {
        bytes += e;
        bytes += "\r\n";
    }
    std::error_code ec;
    if (!directory_.empty()) std::filesystem::create_directories(directory_, ec);
    // ec can be set only when a directory was given and creating it failed.
    if (ec) {
        reason = ec.message();
        return false;
    }
    return platform::ReplaceFile(Path(), bytes, reason);
}

}  // namespace torvic
