// The files of one folder as the file-open browser lists them.
#include "browser/FolderListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "platform/Encoding.h"

namespace torvic {

namespace {

std::string Upper(std::string s) {
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
}

std::string Lower(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

bool OneOf(const std::string& ext, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return ext == n; });
}

}  // namespace

std::string ExtensionOf(const std::string& name) {
    const size_t dot = name.find('.');
    if (dot == std::string::npos || dot + 1 == name.size()) return {};
    return name.substr(dot + 1);
}

std::string SizeText(std::uint64_t bytes) { return std::to_string(bytes / 1000 + 1) + " KB"; }

std::string DateText(std::time_t when) {
    std::tm local{};
    if (!::localtime_r(&when, &local)) return {};
    char text[40];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d  %02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
    return text;
}

FileEntry MakeEntry(const std::string& name, std::uint64_t size, std::time_t modified) {
    FileEntry f;
    f.Name = name;
    f.NameKey = Lower(name);
    f.Extension = Upper(ExtensionOf(name));
    f.Size = size;
    f.SizeText = SizeText(size);
    f.DateText = DateText(modified);
    return f;
}

bool ExtensionAccepted(const ExtensionFilter& filter, const std::string& extension) {
    const auto& on = filter.Checked;
    if (on[kBoxAll]) return true;
    const std::string ext = Upper(extension);
    return (on[kBoxC] && OneOf(ext, {"C", "CS", "H"})) ||
           (on[kBoxCpp] && OneOf(ext, {"CPP", "HPP"})) ||
           (on[kBoxAsm] && OneOf(ext, {"ASM", "MAC", "AS"})) ||
           (on[kBoxBat] && OneOf(ext, {"BAT", "SYS"})) ||
           (on[kBoxCombo] && ext == Upper(filter.ComboText)) ||
           (on[kBoxHtml] && OneOf(ext, {"HTM", "HTML"})) ||
           (on[kBoxText] && (ext.empty() || OneOf(ext, {"ERR", "TXT"})));
}

std::string ContinueQuestionText(int listed) {
    return "遅くて済みません" + std::to_string(listed) + "個です、まだ続けますか？";
}

FolderListing ListFolder(const std::string& dir, const ExtensionFilter& filter,
                         const ContinueQuestion& goOn, const ListingClock& clock) {
    // The question is there for a slow folder (a network share, a crowded disk): a folder
    // that lists quickly is shown whole without it.
    auto since = clock();
    FolderListing listing;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return listing;
    listing.Readable = true;
    const int fd = ::dirfd(d);
    // Every name first, in the list's name order, so that the runs of 50 (and the run kept
    // when the user stops) follow the names, not the order the file system hands them out.
    struct Found {
        std::string Key;
        std::string Name;
        unsigned char Type;
    };
    std::vector<Found> found;
    while (const dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        found.push_back({Lower(name), std::move(name), e->d_type});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.Key != b.Key ? a.Key < b.Key : a.Name < b.Name;
    });
    for (const Found& f : found) {
        // Once stopped, only what may be a folder still needs a look.
        if (listing.Stopped && f.Type != DT_DIR && f.Type != DT_LNK && f.Type != DT_UNKNOWN)
            continue;
        // A link is taken for what it points to; a broken one is listed as the link itself.
        struct stat st {};
        if (::fstatat(fd, f.Name.c_str(), &st, 0) != 0 &&
            ::fstatat(fd, f.Name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            listing.Folders.push_back(f.Name);
            continue;
        }
        if (listing.Stopped) continue;
        if (!ExtensionAccepted(filter, ExtensionOf(f.Name))) continue;
        const int listed = static_cast<int>(listing.Files.size());
        // Asked only when a further file is there to list, so a folder of exactly 50 is
        // shown without a question.
        if (listed > 0 && listed % kFilesPerQuestion == 0 && clock() - since > kSlowListing) {
            if (!goOn || !goOn(listed)) {
                listing.Stopped = true;
                continue;
            }
            // The time the user took to answer is not the listing's.
            since = clock();
        }
        listing.Files.push_back(
            MakeEntry(f.Name, static_cast<std::uint64_t>(st.st_size), st.st_mtime));
    }
    ::closedir(d);
    return listing;
}

std::vector<std::string> SubFolders(const std::string& dir) {
    std::vector<std::string> folders;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return folders;
    const int fd = ::dirfd(d);
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        if (e->d_type != DT_DIR && e->d_type != DT_LNK && e->d_type != DT_UNKNOWN) continue;
        struct stat st {};
        if (::fstatat(fd, e->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode)) folders.push_back(name);
    }
    ::closedir(d);
    return folders;
}

std::vector<std::string> PreviewLines(const std::string& head) {
    std::vector<std::string> lines;
    size_t i = 0;
    while (i < head.size() && static_cast<int>(lines.size()) < kPreviewLines) {
        size_t end = head.find_first_of("\r\n", i);
        if (end == std::string::npos) end = head.size();
        size_t length = end - i;
        if (length > kPreviewLineBytes) {
            // Cut between characters: a double-byte character across the limit is left out.
            size_t p = i;
            while (p < i + kPreviewLineBytes)
                p += platform::IsCp932Lead(static_cast<unsigned char>(head[p])) ? 2 : 1;
            length = p > i + kPreviewLineBytes ? kPreviewLineBytes - 1 : kPreviewLineBytes;
        }
        lines.push_back(head.substr(i, length));
        i = end;
        if (i < head.size() && head[i] == '\r') ++i;
        if (i < head.size() && head[i] == '\n') ++i;
    }
    return lines;
}

}  // namespace torvic
