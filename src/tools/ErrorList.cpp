// Reading "error.err" into the error list, and the click rule over its lines.
#include "tools/ErrorList.h"

#include <algorithm>
#include <charconv>

#include "analysis/OpenDocuments.h"
#include "document/DocumentState.h"
#include "document/Editstr.h"
#include "platform/Encoding.h"
#include "platform/FileNames.h"
#include "platform/FileSystem.h"
#include "search/LineMatcher.h"

namespace torvic {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLowerLetter(char c) { return c >= 'a' && c <= 'z'; }

// Where a message's source file name lies: found from its ".c", ".h", ".a" or ".m" in any
// letter case; Left == Right when the line names none.
struct NameSpan {
    size_t Left = 0, Right = 0;
};
NameSpan FileNameIn(std::string_view line) {
    const std::string lower = AnsiLowerCase(line);
    size_t dot = std::string::npos;
    for (const char* ext : {".c", ".h", ".a", ".m"}) {
        dot = lower.find(ext);
        if (dot != std::string::npos) break;
    }
    if (dot == std::string::npos) return {};
    size_t right = dot + 1;
    while (right < lower.size() && IsLowerLetter(lower[right])) ++right;
    size_t left = dot;
    while (left > 0 &&
           (IsLowerLetter(lower[left - 1]) || IsDigit(lower[left - 1]) || lower[left - 1] == '_')) {
        --left;
    }
    // The scan reads bytes, so it can take in the trail byte of a double-byte character
    // that reads as a letter or '_': the name starts after that character.
    size_t p = 0;
    while (p < left) p += IsLeadByte(static_cast<unsigned char>(lower[p])) ? 2 : 1;
    left = std::max(left, p);
    // The name is found in lower case but kept as the log wrote it: letter case tells files
    // apart.
    return {left, right};
}

}  // namespace

void SplitErrorLog(ErrorListState& list, std::string_view bytes) {
    for (std::string& l : list.ErrorLines) l.clear();
    int i = 0;
    bool trailNext = false;
    bool afterCr = false;
    const size_t usable = std::min(bytes.size(), kErrorLogBlockSize * kErrorLogMaxBlocks);
    for (size_t block = 0; block < usable && i < kErrorListLastRead; block += kErrorLogBlockSize) {
        const size_t end = std::min(usable, block + kErrorLogBlockSize);
        for (size_t p = block; p < end && i < kErrorListLastRead; ++p) {
            const char c = bytes[p];
            if (c == '\0') break;
            std::string& line = list.ErrorLines[static_cast<size_t>(i)];
            if (trailNext) {
                line += c;
                trailNext = false;
                afterCr = false;
                continue;
            }
            if (c == '\n' && afterCr) {
                afterCr = false;  // the LF of a CR LF: the CR already ended the line
                continue;
            }
            afterCr = false;
            if (c == '\r' || c == '\n') {
                afterCr = c == '\r';
                ++i;
                continue;
            }
            if (c == 0x1A) continue;
            if (IsLeadByte(static_cast<unsigned char>(c))) trailNext = true;
            line += c;
        }
    }
    list.ErrorLastIndex = i;
}

void LoadErrorList(ErrorListState& list, const std::string& path) {
    std::string bytes;
    if (!platform::ReadFileHead(path, kErrorLogBlockSize * kErrorLogMaxBlocks, bytes)) {
        for (std::string& l : list.ErrorLines) l.clear();
        list.ErrorLines[0] =
            platform::ShownFileNameCp932(path) + platform::Utf8ToCp932(" が見つかりません");
        list.ErrorLines[1] = platform::Utf8ToCp932("エラーファイル名を error.err としてください");
        list.ErrorLines[2] = platform::Utf8ToCp932(
            "error.errは、バッチファイルと同じディレクトリーに作成してください。");
        list.ErrorLastIndex = 2;
        return;
    }
    SplitErrorLog(list, bytes);
}

void ShowRunStopped(ErrorListState& list) {
    for (std::string& l : list.ErrorLines) l.clear();
    list.ErrorLines[0] = platform::Utf8ToCp932("中止しました");
    list.ErrorLastIndex = 0;
}

ErrorClickTarget ClickTargetAt(std::string_view line, int column) {
    ErrorClickTarget target;
    if (column < 1 || static_cast<size_t>(column) > line.size()) return target;
    const auto at = static_cast<size_t>(column - 1);
    if (!IsDigit(line[at])) return target;
    target.Clicked = true;
    size_t begin = at;
    while (begin > 0 && IsDigit(line[begin - 1])) --begin;
    size_t end = at;
    while (end < line.size() && IsDigit(line[end])) ++end;
    int n = 0;
    const auto [ptr, ec] = std::from_chars(line.data() + begin, line.data() + end, n);
    target.LineNumber = ec == std::errc() && ptr == line.data() + end ? n : 0;
    if (target.LineNumber == 0) return target;

    const NameSpan name = FileNameIn(line);
    if (name.Left == name.Right) return target;
    target.FileName = std::string(line.substr(name.Left, name.Right - name.Left));
    return target;
}

int LineNumberColumn(std::string_view line) {
    const NameSpan name = FileNameIn(line);
    if (name.Left == name.Right) return 0;
    size_t p = name.Right;
    while (p < line.size() && (line[p] == '(' || line[p] == ':' || line[p] == ' ')) ++p;
    if (p == name.Right || p >= line.size() || !IsDigit(line[p])) return 0;
    return ClickTargetAt(line, static_cast<int>(p) + 1).LineNumber > 0 ? static_cast<int>(p) + 1
                                                                        : 0;
}

int NextMessageRow(const ErrorListState& list, int from, int step) {
    const int last = std::min(list.ErrorLastIndex, kErrorListSlots - 1);
    if (from < 0) from = step > 0 ? -1 : last + 1;
    for (int k = from + step; k >= 0 && k <= last; k += step) {
        if (LineNumberColumn(list.ErrorLines[static_cast<size_t>(k)]) > 0) return k;
    }
    return -1;
}

int FindDocumentNamed(OpenDocuments& documents, std::string_view name) {
    if (name.empty()) return -1;
    for (int k = 0; k < documents.Count(); ++k) {
        const std::string& caption = documents.At(k).FilePath;
        if (caption.find(name) == std::string::npos) continue;
        const size_t slash = caption.rfind('/');
        if (std::string_view(caption).substr(slash == std::string::npos ? 0 : slash + 1) == name)
            return k;
    }
    return -1;
}

}  // namespace torvic
