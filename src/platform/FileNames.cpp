// File names as bytes and as shown: the UTF-8, CP932 and escaped readings of a name, the way
// back from a dialog's text to the bytes of an existing entry, the working folder and file
// identity.
#include "platform/FileNames.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/Encoding.h"

namespace platform {

namespace {

// CP932 bytes as UTF-8 when every character converts; empty otherwise.
std::string CleanCp932ToUtf8(std::string_view s) {
    // A lone lead byte at the end has no character to make.
    for (size_t i = 0; i < s.size(); ++i) {
        if (IsCp932Lead(static_cast<unsigned char>(s[i]))) {
            if (++i == s.size()) return {};
        }
    }
    std::string utf8 = Cp932ToUtf8(s);
    if (utf8.find("\xEF\xBF\xBD") != std::string::npos) return {};
    return utf8;
}

std::vector<std::string> EntriesOf(const std::string& folder) {
    std::vector<std::string> names;
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!d) return names;
    while (const dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
    ::closedir(d);
    return names;
}

// One part of a path (no "/" in it) for showing; `readAsCp932` tells whether its bytes were
// read as CP932.
std::string ShownPathPart(std::string_view bytes, bool& readAsCp932) {
    readAsCp932 = false;
    if (IsValidUtf8(bytes)) return std::string(bytes);
    if (std::string cp932 = CleanCp932ToUtf8(bytes); !cp932.empty()) {
        readAsCp932 = true;
        return cp932;
    }
    std::string out;
    for (size_t i = 0; i < bytes.size();) {
        const size_t len = Utf8SequenceAt(bytes, i);
        if (len > 0) {
            out.append(bytes.substr(i, len));
            i += len;
            continue;
        }
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(bytes[i]));
        out += escaped;
        ++i;
    }
    return out;
}

// Part by part: a name brought in CP932 bytes often sits in a folder named in UTF-8, and
// each reads by its own encoding. A "/" is never a CP932 trail byte.
std::string ShownPath(std::string_view bytes, bool& anyCp932) {
    anyCp932 = false;
    std::string out;
    for (size_t at = 0;;) {
        const size_t slash = bytes.find('/', at);
        bool cp932 = false;
        out += ShownPathPart(bytes.substr(at, slash == std::string_view::npos ? slash : slash - at),
                             cp932);
        anyCp932 = anyCp932 || cp932;
        if (slash == std::string_view::npos) return out;
        out += '/';
        at = slash + 1;
    }
}

}  // namespace

std::string ShownFileName(std::string_view bytes) {
    bool anyCp932 = false;
    return ShownPath(bytes, anyCp932);
}

std::string ShownFileNameCp932(std::string_view bytes) { return Utf8ToCp932(ShownFileName(bytes)); }

std::string MarkedFileName(std::string_view bytes) {
    bool anyCp932 = false;
    std::string shown = ShownPath(bytes, anyCp932);
    if (anyCp932) shown += " [SJIS]";
    return shown;
}

std::string MarkedFileNameCp932(std::string_view bytes) { return Utf8ToCp932(MarkedFileName(bytes)); }

std::string PathBytesOfShown(std::string_view shown,
                             const std::function<std::string(std::string_view)>& otherShownForm) {
    std::string path;
    if (!shown.empty() && shown.front() == '/') path.push_back('/');
    size_t at = 0;
    while (at <= shown.size()) {
        size_t slash = shown.find('/', at);
        if (slash == std::string_view::npos) slash = shown.size();
        const std::string_view part = shown.substr(at, slash - at);
        at = slash + 1;
        if (part.empty()) continue;
        const std::string folder = path.empty() || path.back() == '/' ? path : path + "/";
        std::string name(part);
        struct stat st {};
        if (::lstat((folder + name).c_str(), &st) != 0) {
            std::string found;
            int matches = 0;
            for (const std::string& entry : EntriesOf(folder)) {
                if (ShownFileName(entry) == part || (otherShownForm && otherShownForm(entry) == part)) {
                    found = entry;
                    ++matches;
                }
            }
            if (matches == 1) name = found;
            // Several names that read alike (hiragana names in Shift-JIS all blur to the same
            // replacement characters): no guess, and no new file named in those characters.
            if (matches > 1) return {};
        }
        path = folder + name;
    }
    return path;
}

std::string CurrentFolder() {
    std::vector<char> buffer(4096);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return ".";
        buffer.resize(buffer.size() * 2);
    }
    return std::string(buffer.data());
}

bool SameFileOnDisk(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace platform
