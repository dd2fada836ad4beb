// The navigator's file list: one row per open document and, under it, one row per file it
// includes with #include "..."; the colours that tell whether a file exists and may be
// written, folding and unfolding by the box, and where a click on a row leads.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "navigator/RowPainter.h"

namespace torvic {

inline constexpr int kFileListLimit = 500;  // rows the list holds at most
// Said once when rows past the limit are left out of the list.
inline constexpr const char* kFileListLimitMessage =
    "ファイルリストが 500 行を超えました。先頭の 500 行を表示しています。";

struct FileListRow {
    std::string Name;  // file name without folder (the file system's bytes)
    std::string Dir;   // folder ending in "/"; one blank for an include without a folder
    std::string BaseDir;  // of an include row: the including document's folder
    std::uint8_t Depth = 0;
    std::uint8_t HasChildren = 0;
    std::uint8_t Expanded = 0;
    std::uint8_t Exists = 0;
    std::uint8_t ReadOnly = 0;
};

// What the list reads of one open document.
struct FileListDocument {
    std::string Caption;  // the window caption: the file's path
    std::string FileDir;  // the document's folder, ending in "/"
    bool ReadOnly = false;
    std::vector<std::string> Includes;  // IncludeFiles
};

using FileExistsCheck = std::function<bool(const std::string& path)>;

class FileList : public NavigatorRows {
public:
    explicit FileList(FileExistsCheck exists) : exists_(std::move(exists)) {}

    // Each of these returns false when rows past the limit were left out: the list holds
    // its first kFileListLimit rows.
    bool Rebuild(const std::vector<FileListDocument>& docs, bool skipFirst);
    bool AppendDocument(const FileListDocument& doc);
    // Folds an unfolded row, unfolds a folded one with the includes of the open document it
    // names.
    bool ToggleRow(int k, const std::vector<FileListDocument>& docs);

    int Count() const { return static_cast<int>(rows_.size()); }
    const FileListRow& Row(int k) const { return rows_[static_cast<size_t>(k)]; }

    // NavigatorRows
    int RowCount() const override { return Count(); }
    int DepthOfRow(int k) const override { return Row(k).Depth; }
    std::string RowText(int k) const override;
    bool IsBoxRow(int k) const override { return Row(k).HasChildren == 1; }
    bool BoxShowsPlus(int k) const override { return Row(k).Expanded == 0; }
    platform::Rgb SignColour() const override;

    // Where a click at x falls on row k: its box, its text, or neither.
    using Part = RowPart;
    Part PartAt(int k, int x, int cellWidth) const;
    // The document (index into `captions`, activation order) row k names, -1 for none.
    int DocumentOfRow(int k, const std::vector<std::string>& captions) const;
    // The file row k names, found on disk now (an include under its document's folder, by
    // its bytes or as UTF-8); empty when it is not there.
    std::string FileOfRow(int k) const;

    int Top = 0;
    int Rows = 0;
    int LeftCells = 0;
    int Highlighted = -1;  // the row the keys stand on, -1 none
    TreeDepthPositions Depths;

private:
    // False when rows were left out at the limit.
    bool AppendRows(const FileListDocument& doc);
    std::vector<FileListRow> IncludeRows(const FileListDocument& doc, int depth) const;

    FileExistsCheck exists_;
    std::vector<FileListRow> rows_;
};

}  // namespace torvic
