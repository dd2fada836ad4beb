// Reading a source file into a document's line table and writing it back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "document/DocumentState.h"

namespace torvic {

// Lines a file may have; a longer one is read up to there and marked cut. The break after a
// file's last line starts no line of its own: a file of this many lines ending in a break is
// whole.
inline constexpr int kMaxFileLines = 9999;
inline constexpr size_t kReadBlockSize = 1000;
inline constexpr size_t kMaxReadBlocks = 9998;
inline constexpr int kBusyNoticeLines = 800;  // longer documents show the notice while analysed

// What a NUL byte does in a file's text: a document shows it as a space; an auxiliary header
// that is only scanned for names drops the rest of the read block it stands in.
enum class NulBytes { BecomeSpaces, EndTheirBlock };

// Whether a line of the file starts at `at`, just after a line break: only when bytes
// follow the break. The one rule by which loading, checking and every command count a file's
// lines against the limit.
inline bool LineStartsAt(std::string_view bytes, size_t at) { return at < bytes.size(); }

struct SplitLinesResult {
    int LastLine = 0;
    bool Full = false;         // a line break past lastIndex was met; nothing after it was taken
    bool NulReplaced = false;  // a NUL became a space
    bool LfBreaksOnly = false;  // there were line breaks, and every one was a lone LF
};

// Splits a file's bytes into lines[0..]: CR, LF and CR LF end a line, 0x1A is dropped, and the
// byte after a lead byte belongs to it unless it is a line break. Lines past lines[lastIndex]
// are not taken (Full), though a break that ends the file after it still leaves the empty
// line it ends with. `blockSize` is the size of the blocks the file is read in (what a NUL
// ends, with EndTheirBlock). `lines` is left holding exactly the lines read and
// kSpareLineSlots empty slots after them.
SplitLinesResult SplitIntoLines(std::string_view bytes, std::vector<std::string>& lines,
                                int lastIndex, NulBytes nul, size_t blockSize);

// A spot of a line that loading makes blank: a byte the pane cannot show (a control
// character other than TAB and form feed, DEL, 0xFD to 0xFF), or a lead byte without its
// trail byte, blanked together with the byte after it (alone at the line's end).
struct UndisplayableSpot {
    size_t At = 0;
    bool StrayLead = false;
};
// Every such spot of a line as loading reads it, in order.
std::vector<UndisplayableSpot> UndisplayableSpots(std::string_view line);

// Type of a document from its file name: the name after the last "/" decides.
int ClassifyFileName(std::string_view path);
// The name table itself, applied to a file name exactly as given (no lower-casing, no
// trimming); -1 when no rule holds.
int FileNameRuleType(std::string_view name);
// The document window's type label for a resolved type: "TXT", "C", "ASM" or "C++".
const char* TypeLabel(int fileType);

// Reads the file at path into a new document, as far as the model goes: lines, repairs,
// type, comment states and brace depths (the analysis pass runs above it; FinishLoading then
// ends the load). False when nothing could be read. A UTF-8 file asks whether it is
// converted to CP932 or kept as it is for reading only.
bool ReadDocument(DocumentState& doc, const std::string& path);
// The part of reading after the bytes are read: splitting, repair, type resolution, comment
// states, brace depths and messages; a long document's busy notice goes up.
// `moreAfterLimit` tells that the file went on past the read limit. A file whose breaks are
// all LF keeps LF; any other leaves NewlineMode as the setting made it.
void FillDocument(DocumentState& doc, std::string_view bytes, bool moreAfterLimit);
// After the analysis pass of a load: the busy notice goes, and a cut file says so.
void FinishLoading(DocumentState& doc);
// The status bar's type label: the type, and for a document that takes no edits, why.
std::string StatusTypeLabel(const DocumentState& doc);
// Why a truncated document holds only the head of its file: the line limit or the byte limit
// the read stopped at.
std::string CutReason(const DocumentState& doc);

// Writes the document to FilePath if it is modified; false when it could not be saved.
bool SaveDocument(DocumentState& doc, bool makeBackup);
// The file's bytes as SaveDocument writes them.
std::string DocumentBytes(const DocumentState& doc);

// The backup's name of a file: ".bak" added to its whole name.
std::string BackupName(std::string_view path);

}  // namespace torvic
