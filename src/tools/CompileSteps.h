// The steps of a compile run that need no window: where a tool runs, which paths name a
// program, filter 1 over every open document, and the tool histories' file names.
#pragma once

#include <string>
#include <string_view>

namespace platform {
class DialogService;
}

namespace torvic {

class OpenDocuments;

inline constexpr char kFilterHistoryFile[] = "filter.txt";
inline constexpr char kCompileHistoryFile[] = "compile.txt";

// The tool a path typed in the dialog names: a path that does not start with "/" is taken
// from the editor's working directory `workDir` (ending in "/"); "" stays "".
std::string ToolPath(std::string_view typed, std::string_view workDir);

// The folder a tool runs in: its path up to and including the last "/" ("" when there is
// none).
std::string DirectoryPart(std::string_view path);

// True when the path is not empty and names an existing file: a step with any other path is
// passed over silently.
bool NamesExistingFile(const std::string& path);

// Filter 1 over every open document, in activation order. A copy that cannot be written is
// reported by name with the reason, and the others are still written. A document that was
// cut at the line limit when read is reported by name and gets no copy; false then: the run
// must not go on to compile what it would have replaced. When a copy would be written over
// a file open in a window (by its name or through a link), or would be made of a document
// read as UTF-8, each such document is reported and no copy at all is written; false.
bool FilterOpenDocuments(OpenDocuments& documents, bool strip, platform::DialogService& dialogs);

// The report of a tool that could not be started.
std::string CannotRunMessage(const std::string& path, const std::string& reason);

}  // namespace torvic
