// The error list's lines: reading the compile script's log "error.err" into at most 100 lines,
// and the click rule that finds a line number and a source file name in a message.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace torvic {

class OpenDocuments;
struct DocumentState;

inline constexpr int kErrorListSlots = 100;    // ErrorLines[0..99]
inline constexpr int kErrorListLastRead = 99;  // reading stops when this line is reached
inline constexpr size_t kErrorLogBlockSize = 1000;
inline constexpr size_t kErrorLogMaxBlocks = 99;
inline constexpr char kErrorLogName[] = "error.err";

struct ErrorListState {
    std::array<std::string, kErrorListSlots> ErrorLines;  // Shift-JIS bytes as read
    // A line the log wrote in UTF-8, as written (it shows converted in ErrorLines), or whose
    // words after a file name in Shift-JIS bytes are UTF-8; empty for the other lines. Its
    // file names are the names the files have on disk.
    std::array<std::string, kErrorListSlots> Utf8Lines;
    int ErrorLastIndex = 0;
    int ErrorListTop = 0;
    int ErrorListRows = 0;
    int CurrentRow = -1;  // the line F4 / Shift+F4 went to last, drawn highlighted; -1 none
};

// Fills the lines from a log's bytes: CR LF, a lone CR and a lone LF each end a line, 0x1A is
// dropped, a NUL ends its block of 1000 bytes, the byte after a lead byte is taken whatever it
// is, and only the first 99 blocks and 99 line breaks count. A line that is valid UTF-8 with
// multi-byte characters ends at its line break and shows converted to Shift-JIS (a character
// without a Shift-JIS form as "?").
void SplitErrorLog(ErrorListState& list, std::string_view bytes);

// Loads the log at `path` (a file-system path). A log that cannot be read becomes three lines
// that say so and what the script should do.
void LoadErrorList(ErrorListState& list, const std::string& path);

// After a run stopped with "中止" the list says so and nothing else: a log the stopped script
// left is half written or one of an earlier run, and would point at lines that are not wrong.
void ShowRunStopped(ErrorListState& list);
// A run whose compile step did not run: the log left by an older compile would pass for
// this run's, so the list says only that nothing was compiled.
void ShowRunWithoutCompile(ErrorListState& list);

// What a click at column `column` (1-based) of a log line points at: the number made of the
// digits around that column, and the source file name in the line (found from its ".c", ".h",
// ".a" or ".m" in any letter case, kept as written). Clicked is false when the column holds no
// digit.
struct ErrorClickTarget {
    bool Clicked = false;
    int LineNumber = 0;
    std::string FileName;
    // The name with the folders the log wrote before it (`src/x.c`), for opening the file.
    std::string FilePath;
    // gcc's column after the line number (`x.c:63:9`), as gcc counts it; 0 for none.
    int Column = 0;
};
ErrorClickTarget ClickTargetAt(std::string_view line, int column);

// The 1-based column of the line number that follows a message's source file name
// (`main.c(123)`, `src/main.c:123:5: error`), 0 when the line gives none; a click there is a
// click on that number.
int LineNumberColumn(std::string_view line);

// Where the words of a message start that follow its source file name: at its line number
// (`x.c:63:9: error`), or right after the name on a row that gives none (`x.c: In function`);
// 0 when the line names no file.
size_t WordsAfterFileName(std::string_view line);

// The next line after `from` (step 1) or the one before it (step -1) that gives a line
// number, -1 when there is none that way. From -1 the first such line (step 1) or the last.
int NextMessageRow(const ErrorListState& list, int from, int step);

// The source file name in a line written in UTF-8, as written: found as ClickTargetAt finds
// it, the name also taking in the line's non-ASCII characters other than punctuation.
std::string FileNameInUtf8Line(std::string_view line);

// ClickTargetAt for the list's line k; a line the log wrote in UTF-8 gives its file name in
// the log's own bytes, which name the file on disk.
ErrorClickTarget ClickTargetInList(const ErrorListState& list, int k, int column);

// The file a click target names, on disk: its path as written, under `logDir` (the folder the
// log was written in, ending in "/") unless it is absolute; empty when no such file exists.
std::string FileOfClickTarget(const ErrorClickTarget& target, const std::string& logDir);

// The byte column (1-based) of gcc's column `column` on `line`: gcc counts a byte of a
// Shift-JIS source as one column, and a tab as far as the next multiple of 8 (its default
// tab stops), whatever the editor's tab width.
int ByteColumnOfGccColumn(std::string_view line, int column);

// Line `line` (0-based) shown with the caret at gcc's column `column` (0 or 1 for the line's
// start), kept inside the line and off a double-byte character's second byte, scrolled
// sideways into view.
void GoToLineAndColumn(DocumentState& doc, int line, int column);

// The open document the name means: the first, in activation order, whose caption contains
// the name and whose part after the last "/" is the name, byte for byte; -1 for none.
int FindDocumentNamed(OpenDocuments& documents, std::string_view name);

}  // namespace torvic
