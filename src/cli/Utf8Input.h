// A file that holds UTF-8 text, refused by the commands that work on Shift-JIS text: read as
// Shift-JIS, its characters would come out cut and blanked while the command reports success.
#pragma once

#include <string>

namespace cli {

// True, after a message on the standard error stream naming the file, line and column as
// `check` finds them, when the file holds a line of UTF-8 text. A file that cannot be read is
// left to the command's own reading, which says so.
bool RefuseUtf8Input(const std::string& path, const char* command, const char* why);

}  // namespace cli
