// Refusing UTF-8 input where the file check finds it, for the commands that take Shift-JIS only.
#include "cli/Utf8Input.h"

#include <cstdio>

#include "document/SourceCheck.h"
#include "platform/FileSystem.h"

namespace cli {

bool RefuseUtf8Input(const std::string& path, const char* command, const char* why) {
    std::string bytes;
    if (!platform::ReadFileHead(path, std::string::npos, bytes)) return false;
    for (const torvic::SourceFinding& f : torvic::CheckSourceBytes(bytes)) {
        if (f.What != torvic::kUtf8LineFinding) continue;
        std::fprintf(stderr, "torvic-cli %s: %s:%d:%d: %s; %s\n", command, path.c_str(), f.Line,
                     f.Column, f.What.c_str(), why);
        return true;
    }
    return false;
}

}  // namespace cli
