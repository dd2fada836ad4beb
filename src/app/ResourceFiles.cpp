// Looking up the program's read-only files beside the executable and in the share directory.
#include "app/ResourceFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#ifndef TORVIC_VERSION
#define TORVIC_VERSION "0"
#endif
#ifndef TORVIC_SHARE_DIR
#define TORVIC_SHARE_DIR ""
#endif

namespace torvic {

namespace {

// Appends '/' unless the text is empty or already ends in one, e.g. "/opt/t" becomes "/opt/t/"; an
// empty folder stays empty, so the add lambda drops it.
std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

const char* ProgramName() { return "TorviC-LT"; }

const char* ProgramVersion() { return TORVIC_VERSION; }

std::vector<std::string> ResourceFolders(const std::string& appDir) {
    std::vector<std::string> folders;
    auto add = [&folders](const std::string& folder) {
        if (folder.empty()) return;
        // The lexically normal form plus a trailing slash lets two spellings of one folder compare
        // equal, e.g. "/usr/bin/../share/torvic/" becomes "/usr/share/torvic/" and is kept once
        // when the configured share directory names it too.
        const std::string normal =
            WithSlash(std::filesystem::path(folder).lexically_normal().string());
        if (std::find(folders.begin(), folders.end(), normal) == folders.end())
            folders.push_back(normal);
    };
    const std::string dir = WithSlash(appDir);
    add(dir);
    // Only with a known program folder; otherwise "../share/torvic/" would be taken relative to
    // the current directory.
    if (!dir.empty()) add(dir + "../share/torvic/");
    add(TORVIC_SHARE_DIR);
    return folders;
}

std::string FindResourceFile(const std::string& appDir, const std::string& name) {
    for (const std::string& folder : ResourceFolders(appDir)) {
        // The error_code overload turns a missing or unreadable folder into "not found" instead of
        // an exception, so the search goes on to the next folder.
        std::error_code ec;
        const std::string path = folder + name;
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    return {};
}

std::string HelpFileToOpen(const std::string& appDir) {
    std::string path = FindResourceFile(appDir, "vuvodore.dev");
    if (path.empty()) path = FindResourceFile(appDir, "manual.html");
    return path;
}

}  // namespace torvic
