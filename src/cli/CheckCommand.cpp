// torvic-cli check: what opening each file in the editor would change or cut, one line per
// finding, so that a commit hook or a build can refuse files the editor would not keep whole.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/CommandTable.h"
#include "document/SourceCheck.h"
#include "platform/FileSystem.h"

namespace {

// Why a file cannot be checked, or empty when its bytes were read.
std::string ReadWholeFile(const std::string& path, std::string& bytes) {
    errno = 0;
    const platform::FileAttributes attrs = platform::GetFileAttributes(path);
    if (!attrs.Exists) return std::strerror(errno != 0 ? errno : ENOENT);
    if (attrs.IsDirectory) return std::strerror(EISDIR);
    // A pipe or a device could keep the check waiting for ever.
    if (!attrs.IsRegular) return "not a plain file";
    errno = 0;
    if (!platform::ReadFileHead(path, std::string::npos, bytes))
        return errno != 0 ? std::strerror(errno) : "read error";
    return {};
}

int RunCheck(const cli::Args& args) {
    std::vector<std::string> paths;
    bool optionsEnded = false;
    for (const std::string& a : args) {
        if (!optionsEnded && a == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && !a.empty() && a[0] == '-') {
            std::fprintf(stderr, "torvic-cli check: unknown option \"%s\"\n", a.c_str());
            return 2;
        } else {
            paths.push_back(a);
        }
    }
    if (paths.empty()) {
        std::fprintf(stderr, "usage: torvic-cli check [--] FILE...\n");
        return 2;
    }
    bool found = false;
    bool unreadable = false;
    for (const std::string& path : paths) {
        std::string bytes;
        const std::string reason = ReadWholeFile(path, bytes);
        if (!reason.empty()) {
            std::fprintf(stderr, "torvic-cli check: cannot read \"%s\": %s\n", path.c_str(),
                         reason.c_str());
            unreadable = true;
            continue;
        }
        for (const torvic::SourceFinding& f : torvic::CheckSourceBytes(bytes)) {
            std::printf("%s:%d:%d: %s\n", path.c_str(), f.Line, f.Column, f.What.c_str());
            found = true;
        }
    }
    if (std::fflush(stdout) != 0) {
        std::fprintf(stderr, "torvic-cli check: cannot write the output\n");
        return 2;
    }
    return unreadable ? 2 : found ? 1 : 0;
}

cli::RegisterCommand reg({"check",
                          "check [--] FILE...   FILE:LINE:COLUMN: what opening the file would "
                          "change or cut",
                          &RunCheck});

}  // namespace
