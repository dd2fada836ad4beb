// Building, folding and painting the rows of the file list.
#include "navigator/FileList.h"

#include "navigator/SearchList.h"
#include "platform/Encoding.h"
#include "platform/FileNames.h"
#include "view/TextPanePainter.h"

namespace torvic {

namespace {

void SplitPath(const std::string& path, std::string& dir, std::string& name, const char* noDir) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        dir = noDir;
        name = path;
    } else {
        dir = path.substr(0, slash + 1);
        name = path.substr(slash + 1);
    }
}

}  // namespace

std::vector<FileListRow> FileList::IncludeRows(const FileListDocument& doc, int depth) const {
    std::vector<FileListRow> out;
    for (const std::string& entry : doc.Includes) {
        FileListRow row;
        SplitPath(entry, row.Dir, row.Name, " ");
        row.BaseDir = doc.FileDir;
        row.Depth = static_cast<std::uint8_t>(depth);
        // The name is written in the CP932 source: the file may carry those bytes, or the
        // same characters in UTF-8, as the header reader looks for it.
        const std::string asUtf8 = platform::Cp932ToUtf8(entry);
        const bool exists =
            exists_(doc.FileDir + entry) || (asUtf8 != entry && exists_(doc.FileDir + asUtf8));
        row.Exists = exists ? 1 : 0;
        out.push_back(std::move(row));
    }
    return out;
}

bool FileList::AppendRows(const FileListDocument& doc) {
    if (Count() >= kFileListLimit) return false;
    FileListRow row;
    if (doc.Caption.find('/') == std::string::npos) {
        row.Name = doc.Caption;
        row.Dir = doc.FileDir;
        row.Exists = exists_(doc.FileDir + doc.Caption) ? 1 : 0;
    } else {
        SplitPath(doc.Caption, row.Dir, row.Name, "");
        row.Exists = exists_(doc.Caption) ? 1 : 0;
    }
    row.ReadOnly = doc.ReadOnly ? 1 : 0;
    const std::vector<FileListRow> includes = IncludeRows(doc, 1);
    if (!includes.empty()) row.HasChildren = row.Expanded = 1;
    rows_.push_back(std::move(row));
    for (const FileListRow& r : includes) {
        if (Count() >= kFileListLimit) return false;
        rows_.push_back(r);
    }
    return true;
}

bool FileList::Rebuild(const std::vector<FileListDocument>& docs, bool skipFirst) {
    rows_.clear();
    Highlighted = -1;
    bool whole = true;
    for (size_t i = skipFirst ? 1 : 0; i < docs.size(); ++i) whole = AppendRows(docs[i]) && whole;
    return whole;
}

bool FileList::AppendDocument(const FileListDocument& doc) { return AppendRows(doc); }

bool FileList::ToggleRow(int k, const std::vector<FileListDocument>& docs) {
    if (k < 0 || k >= Count()) return true;
    FileListRow& row = rows_[static_cast<size_t>(k)];
    if (row.Expanded == 1) {
        row.Expanded = 0;
        auto end = rows_.begin() + k + 1;
        while (end != rows_.end() && end->Depth > row.Depth) ++end;
        rows_.erase(rows_.begin() + k + 1, end);
        return true;
    }
    const std::string path = row.Dir + row.Name;
    const int depth = row.Depth + 1;
    row.Expanded = 1;
    for (const FileListDocument& doc : docs) {
        if (doc.Caption != path) continue;
        std::vector<FileListRow> includes = IncludeRows(doc, depth);
        if (includes.empty()) break;
        // The new rows push the last ones out past the limit.
        const size_t total = static_cast<size_t>(Count()) + includes.size();
        rows_.insert(rows_.begin() + k + 1, includes.begin(), includes.end());
        if (total <= static_cast<size_t>(kFileListLimit)) break;
        rows_.resize(static_cast<size_t>(kFileListLimit));
        return false;
    }
    return true;
}

std::string FileList::RowText(int k) const {
    const FileListRow& row = Row(k);
    unsigned char cls = 4;
    if (row.Exists) cls = row.Depth > 0 ? 8 : row.ReadOnly ? 5 : 2;
    std::string text(static_cast<size_t>(3 + 3 * row.Depth), ' ');
    // A document row of depth 0 is the only one whose name can be read-only or unsaved; an
    // include row that exists is cyan at any depth.
    // A document's name is its bytes on disk, marked when they are Shift-JIS; an include's
    // name is as the source writes it, in CP932 whatever the name on disk.
    const auto shown = row.Depth > 0 ? platform::ShownFileNameCp932 : platform::MarkedFileNameCp932;
    text += ColourEscape(cls) + shown(row.Name) + " " + ColourEscape(6) + shown(row.Dir);
    return text;
}

platform::Rgb FileList::SignColour() const { return kYellow; }

RowPart FileList::PartAt(int k, int x, int cellWidth) const {
    if (k < 0 || k >= Count()) return RowPart::None;
    return RowPartAt(Row(k).Depth, x, cellWidth, LeftCells);
}

int FileList::DocumentOfRow(int k, const std::vector<std::string>& captions) const {
    if (k < 0 || k >= Count()) return -1;
    const FileListRow& row = Row(k);
    const bool fullPath = !row.Dir.empty() && row.Dir[0] == '/';
    const std::string text = fullPath ? row.Dir + row.Name : row.Name;
    for (size_t i = 0; i < captions.size(); ++i) {
        if (NamesCaption(text, fullPath, captions[i])) return static_cast<int>(i);
    }
    return -1;
}

std::string FileList::FileOfRow(int k) const {
    if (k < 0 || k >= Count()) return {};
    const FileListRow& row = Row(k);
    std::vector<std::string> candidates;
    if (row.Depth == 0) {
        candidates.push_back(row.Dir + row.Name);
    } else {
        const std::string entry = (row.Dir == " " ? std::string() : row.Dir) + row.Name;
        candidates.push_back(row.BaseDir + entry);
        candidates.push_back(row.BaseDir + platform::Cp932ToUtf8(entry));
    }
    for (const std::string& path : candidates) {
        if (exists_(path)) return path;
    }
    return {};
}

}  // namespace torvic
