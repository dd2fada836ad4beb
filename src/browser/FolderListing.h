// The files of one folder as the file-open browser lists them: the extension rule, the
// extension boxes, the size and date texts, and reading the folder itself.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace torvic {

struct FileEntry {
    std::string Name;       // the file system's bytes
    std::string NameKey;    // the name in lower case, for sorting
    std::string Extension;  // upper case, empty for none
    std::uint64_t Size = 0;
    std::string SizeText;  // "(bytes / 1000 + 1) KB"
    std::string DateText;  // "yyyy/mm/dd  hh:mm", local time
};

// The text after the first "." of the name, when that "." is not the name's last byte;
// otherwise empty. Not yet upper-cased.
std::string ExtensionOf(const std::string& name);
std::string SizeText(std::uint64_t bytes);
std::string DateText(std::time_t when);
// A list entry with its extension, size text and date text.
FileEntry MakeEntry(const std::string& name, std::uint64_t size, std::time_t modified);

// The eight boxes of "拡張子指定", in the window's order, and the text of the combo beside
// the "▽" box.
enum ExtensionBox {
    kBoxC,      // "C ; CS ; .H"
    kBoxCpp,    // "CPP ; HPP"
    kBoxAsm,    // "AS ; ASM ; MAC"
    kBoxBat,    // "BAT ; SYS"
    kBoxCombo,  // "▽"
    kBoxHtml,   // "HTM ; HTML"
    kBoxText,   // "TXT ; ERR " (also files without extension)
    kBoxAll,    // "*.*"
    kExtensionBoxCount
};
struct ExtensionFilter {
    std::array<bool, kExtensionBoxCount> Checked{true,  false, false, false,
                                                 false, false, false, false};
    std::string ComboText = "MAP";
};

// Whether a file with this extension (any case) is listed under the checked boxes.
bool ExtensionAccepted(const ExtensionFilter& filter, const std::string& extension);

// Files are listed in runs of this many; before a further run the caller is asked, once the
// listing has taken longer than kSlowListing since it began or since the last answer.
constexpr int kFilesPerQuestion = 50;
constexpr std::chrono::milliseconds kSlowListing{1000};
using ListingClock = std::function<std::chrono::steady_clock::time_point()>;

struct FolderListing {
    bool Readable = false;             // the folder could be enumerated
    std::vector<std::string> Folders;  // every folder in it but "." and "..", by name
    std::vector<FileEntry> Files;      // the accepted files, by name (as the name column sorts)
    bool Stopped = false;              // the caller declined to go on
};

// Asked with the number of files listed so far; false stops the listing of files (the
// folders are all collected all the same).
using ContinueQuestion = std::function<bool(int listed)>;

// Reads `dir` (ending in "/"). Nothing is opened but the folder itself, so pipes and devices
// in it are listed without being touched. `clock` tells how long the listing has taken.
FolderListing ListFolder(const std::string& dir, const ExtensionFilter& filter,
                         const ContinueQuestion& goOn,
                         const ListingClock& clock = std::chrono::steady_clock::now);

// The folders directly in `dir`, for the first level of the tree.
std::vector<std::string> SubFolders(const std::string& dir);

// The question's text for `listed` files so far.
std::string ContinueQuestionText(int listed);

// Up to 100 lines of at most 999 bytes each from the head of a file, for the preview.
constexpr int kPreviewLines = 100;
constexpr size_t kPreviewLineBytes = 999;
std::vector<std::string> PreviewLines(const std::string& head);

}  // namespace torvic
