// The program's read-only files (document icons, help files): found beside the executable,
// then in the installed share directory; and the program's version.
#pragma once

#include <string>
#include <vector>

namespace torvic {

// "TorviC-LT" and the version the build was made with, e.g. "0.1".
const char* ProgramName();
const char* ProgramVersion();

// The folders searched, in order, for the files of a program in `appDir` (ending in "/"):
// `appDir` itself, then `appDir`/../share/torvic/ (a relocated install), then the share
// directory the build was configured to install into. Each ends in "/"; none is repeated.
std::vector<std::string> ResourceFolders(const std::string& appDir);

// The path of the first existing regular file `name` in those folders, or "" when none has it.
std::string FindResourceFile(const std::string& appDir, const std::string& name);

// What the help command opens: the user's own "vuvodore.dev" when there is one, else the
// manual; "" when neither exists.
std::string HelpFileToOpen(const std::string& appDir);

}  // namespace torvic
