// The state of one open document, in parts: the text with its undo, its file, its view,
// what the analysis found and its search.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "document/SortedWordList.h"
#include "document/TextPlace.h"

namespace platform {
class DialogService;
}

namespace torvic {

class DocumentView;
class IncludeCache;
class OpenDocuments;

inline constexpr int kMaxLines = 10000;       // lines a document can hold
inline constexpr int kMaxHeaderLines = 2000;  // lines read from an auxiliary header
inline constexpr int kUndoRecords = 1000;     // size of the undo ring
// Empty slots kept after the last line, so that a look at the line below the last one reads
// an empty line.
inline constexpr int kSpareLineSlots = 1;

enum FileTypeValue : int { kTypeTxt = 0, kTypeC = 1, kTypeAsm = 2, kTypeCpp = 3, kTypeHeader = 4 };

// The line end a save writes between lines.
enum NewlineValue : int { kNewlineCrLf = 0, kNewlineCr = 1, kNewlineLf = 2 };

// The bytes of the line end `newlineMode` names.
inline const char* LineTerminator(int newlineMode) {
    return newlineMode == kNewlineCr ? "\r" : newlineMode == kNewlineLf ? "\n" : "\r\n";
}

// How a file's text came into the document. A UTF-8 file is either converted to CP932 (the
// first save keeps the original bytes in the backup) or kept as it is for reading only, so
// the two encodings never meet in one file.
enum class TextOrigin { Cp932, ConvertedFromUtf8, Utf8ForReading };

// One version of a file on disk: which file (device and inode) and how it stood (size and
// modification time). Another program's write or replacement gives a different version.
struct FileVersion {
    std::string Path;  // empty: no version known (a document not read from or saved to disk)
    bool Exists = false;
    long long Size = 0;
    long long ModifiedSeconds = 0;
    long ModifiedNanoseconds = 0;
    unsigned long long Device = 0;
    unsigned long long Inode = 0;
    bool operator==(const FileVersion&) const = default;
};

// One line-level undo record. Positions are the seven before-values followed by the seven
// after-values: TopLine, Caret.Row, Caret.Col, Selection.Start.Line, Selection.End.Line,
// Selection.Start.Col, Selection.End.Col.
// They are full ints: a caret column on a long line does not fit in 16 bits.
struct UndoRecord {
    std::uint32_t UndoGroup = 0;
    char UndoKind = 0;  // 'E' changed, 'I' inserted, 'D' deleted
    std::uint16_t UndoLine = 0;
    std::uint8_t UndoState = 0;  // 0 empty, 1 can be undone, 2 undone (can be redone)
    std::string UndoText;
    std::array<int, 14> UndoPos{};
    // The text versions (DocumentText::TextVersion) before and after the record's change.
    std::uint64_t VersionBefore = 0;
    std::uint64_t VersionAfter = 0;
};

// The text with its undo: the line table and its per-line arrays, the change flags and the
// undo ring.
struct DocumentText {
    // One empty line and its spare slot.
    DocumentText();

    // Line table. It grows with the document: lines 0..LastLine and kSpareLineSlots empty
    // slots after them, never more than kMaxLines + kSpareLineSlots, so that a short document
    // costs little. Slots beyond LastLine are kept empty; the three per-line byte arrays are
    // at least as long and move together with Lines.
    std::vector<std::string> Lines;
    int LastLine = 0;
    std::vector<std::uint8_t> LineCommentState;
    std::vector<std::uint8_t> LineChanged;
    std::vector<std::int8_t> LineNestDepth;

    bool Modified = false;
    bool NeedsRescan = false;
    // Which text the lines hold: every recorded change gives a new number, undo and redo
    // give back the number of the text they return to. SavedVersion is the number of the
    // text the file holds, so an undo back to it leaves the document unmodified.
    std::uint64_t TextVersion = 0;
    std::uint64_t SavedVersion = 0;
    std::uint64_t LastVersionGiven = 0;

    std::uint32_t UndoGroupCounter = 0;
    // Set between one undo step of its own and the next record: that record folds into none.
    bool UndoSealed = false;
    std::uint16_t UndoTop = 0;
    std::uint16_t UndoNext = 0;
    // Grows as records are made, up to kUndoRecords; a slot not reached yet reads as empty
    // (UndoRecordAt).
    std::vector<UndoRecord> UndoRing;
};

// The file behind the text: its name, its type, how it was read and how it is written back.
struct DocumentFile {
    int FileType = kTypeTxt;
    std::string FilePath;
    std::string FileDir;
    bool ReadOnlyFile = false;
    bool Truncated = false;
    // Truncated at the read's byte limit rather than at the line limit.
    bool CutAtSize = false;
    // The file as this document last read or saved it, and the later version of it the user
    // was last told about (so a window coming to the front tells each change once).
    FileVersion VersionOnDisk;
    FileVersion VersionReported;
    int NewlineMode = kNewlineCrLf;
    // The file's line breaks were all LF when it was read: it keeps them whatever the setting.
    bool KeepsLfBreaks = false;
    // While KeepsLfBreaks: the setting's line end, taken back when the file is read again
    // with other breaks (another program rewrote it).
    int NewlineModeOfSetting = kNewlineCrLf;
    TextOrigin Origin = TextOrigin::Cp932;
};

// Whether the text takes edits: a UTF-8 file kept for reading takes none, so that nothing is
// typed into it only to be refused at the save.
inline bool TakesEdits(const DocumentFile& file) { return file.Origin != TextOrigin::Utf8ForReading; }

// The view of the text: what is scrolled into sight, the caret, the selection, the cell
// sizes and the options the panes paint with.
struct DocumentViewState {
    int TopLine = 0;
    CaretPlace Caret;
    TextSelection Selection;
    int LeftCol = 0;
    int VisibleRows = 0;
    int TabWidth = 4;
    int CharWidth = 8;
    int LineHeight = 16;

    int FontSizeIndex = 0;
    bool KanjiCheck = true;
    bool NumberHighlight = true;
    int PendingJumpLine = 0;
    int PendingJumpColumn = 0;  // a compiler's column on that line, 0 for its start
    bool Initialised = false;
    int FuncPaneWidth = 200;
    int FuncListTop = 0;
    int FuncListRows = 0;
    bool IsActive = false;

    int CaretLine() const { return TopLine + Caret.Row; }
    bool HasSelection() const { return !Selection.Empty(); }
};

// What the analysis found in the text: the auxiliary header it last read, the function list,
// the name tables the colours come from, and the included files.
struct AnalysisResults {
    // The auxiliary header last read: HeaderLastLine + 1 lines and the spare slots.
    std::vector<std::string> HeaderLines;
    int HeaderLastLine = 0;
    std::vector<std::uint8_t> HeaderCommentState;

    std::vector<std::string> FuncList;

    SortedWordList TypeNames;
    SortedWordList MacroNames;
    SortedWordList ExternNames;
    std::vector<std::string> IncludeFiles;
};

// The find and replace state of one document and the matches of the line last searched.
struct DocumentSearchState {
    std::string SearchText;
    std::string ReplaceText;
    bool SearchBackward = false;
    int SearchLine = 0;
    bool SearchCaseSensitive = false;
    bool SearchWholeWord = false;

    // The matches of one line, kept so that repeated finds on that line (F3, the replace
    // confirmations) do not scan it again. The columns are valid for the line text, search
    // string and options recorded beside them, and only for searches from MatchCacheFrom on
    // (a replacement keeps the columns after it but not those before).
    int MatchCacheLine = -1;
    std::vector<int> MatchColumns;
    std::string MatchCacheText;
    std::string MatchCachePattern;
    bool MatchCacheCaseSensitive = false;
    bool MatchCacheWholeWord = false;
    int MatchCacheFrom = 1;
};

// The whole state of one open document, put together from its parts; an operation that needs
// only one part may take that part.
struct DocumentState : DocumentText,
                       DocumentFile,
                       DocumentViewState,
                       AnalysisResults,
                       DocumentSearchState {
    // Where the document shows itself and asks or tells the user. Both may be null (batch
    // use): then nothing is drawn and messages go to the standard error stream.
    DocumentView* View = nullptr;
    platform::DialogService* Dialogs = nullptr;
    // The other open documents, for the analysis steps that look at them (the save question
    // for included files). Null when the document stands alone.
    OpenDocuments* Documents = nullptr;
    // The names of included files, read once for all the documents that include them. Null:
    // each analysis reads and scans its includes itself.
    IncludeCache* SharedIncludes = nullptr;
};

// The dialog service a document reports through: its own, or the console one.
platform::DialogService& DialogsOf(DocumentState& doc);

}  // namespace torvic
