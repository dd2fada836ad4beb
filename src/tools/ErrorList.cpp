// Reading "error.err" into the error list, and the click rule over its lines.
#include "tools/ErrorList.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "document/CaretAndScroll.h"
#include "document/DocumentState.h"
#include "document/DocumentView.h"
#include "document/OpenDocuments.h"
#include "document/ShiftJis.h"
#include "platform/Encoding.h"
#include "platform/FileNames.h"
#include "platform/FileSystem.h"
#include "search/LineMatcher.h"
#include "view/CaretPlacement.h"
#include "view/TextPaneKeys.h"

namespace torvic {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLowerLetter(char c) { return c >= 'a' && c <= 'z'; }
bool IsNameByte(char c) { return IsLowerLetter(c) || IsDigit(c) || c == '_'; }

// The "." of the first ".c" in the lower-cased line, else of the first ".h", ".a", ".m".
size_t ExtensionDot(const std::string& lower) {
    for (const char* ext : {".c", ".h", ".a", ".m"}) {
        const size_t dot = lower.find(ext);
        if (dot != std::string::npos) return dot;
    }
    return std::string::npos;
}

// The end of a file name whose extension starts at `dot`.
size_t NameEnd(const std::string& lower, size_t dot) {
    size_t right = dot + 1;
    while (right < lower.size() && IsLowerLetter(lower[right])) ++right;
    return right;
}

char32_t DecodeUtf8(std::string_view s, size_t at, size_t len) {
    const auto b0 = static_cast<unsigned char>(s[at]);
    char32_t cp = len == 1 ? b0 : b0 & (0xFFu >> (len + 1));
    for (size_t k = 1; k < len; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[at + k]) & 0x3F);
    return cp;
}

// Quotes, brackets, spaces and marks that tools write around a name (gcc's ‘ ’, 「」, the
// ideographic space, full-width colons), never taken into it.
bool IsPunctuationAroundNames(char32_t cp) {
    return cp < 0xC0 || (cp >= 0x2000 && cp <= 0x206F) || (cp >= 0x3000 && cp <= 0x303F) ||
           (cp >= 0xFF00 && cp <= 0xFF0F) || (cp >= 0xFF1A && cp <= 0xFF20) ||
           (cp >= 0xFF3B && cp <= 0xFF40) || (cp >= 0xFF5B && cp <= 0xFF65);
}

// Where a message's source file name lies: found from its ".c", ".h", ".a" or ".m" in any
// letter case; Left == Right when the line names none.
struct NameSpan {
    size_t Left = 0, Right = 0;
};
NameSpan FileNameIn(std::string_view line) {
    const std::string lower = AnsiLowerCase(line);
    const size_t dot = ExtensionDot(lower);
    if (dot == std::string::npos) return {};
    const size_t right = NameEnd(lower, dot);
    size_t left = dot;
    while (left > 0 && IsNameByte(lower[left - 1])) --left;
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
    for (std::string& l : list.Utf8Lines) l.clear();
    // The bytes read: the first 99 blocks, each up to its first NUL.
    std::string taken;
    const size_t usable = std::min(bytes.size(), kErrorLogBlockSize * kErrorLogMaxBlocks);
    for (size_t block = 0; block < usable; block += kErrorLogBlockSize) {
        const std::string_view part =
            bytes.substr(block, std::min(kErrorLogBlockSize, usable - block));
        taken.append(part.substr(0, part.find('\0')));
    }
    int i = 0;
    bool trailNext = false;
    bool afterCr = false;
    bool atLineStart = true;
    for (size_t p = 0; p < taken.size() && i < kErrorListLastRead; ++p) {
        const char c = taken[p];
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
            atLineStart = true;
            ++i;
            continue;
        }
        if (atLineStart) {
            atLineStart = false;
            // gcc and other tools write UTF-8 in a UTF-8 locale, and gcc quotes Shift-JIS source
            // lines as they are: each line is read in the encoding it was written in. Read as
            // Shift-JIS, a UTF-8 character could take a line break as its trail byte.
            const size_t end = std::min(taken.find_first_of("\r\n", p), taken.size());
            std::string text = taken.substr(p, end - p);
            std::erase(text, '\x1A');
            if (platform::IsUtf8WithMultibyte(text)) {
                line = platform::Utf8ToCp932(text);
                list.Utf8Lines[static_cast<size_t>(i)] = std::move(text);
                p = end - 1;
                continue;
            }
            // gcc writes a file name as the file system has it, so a name in Shift-JIS bytes
            // comes before words in UTF-8: the name keeps its bytes (a click finds it on
            // disk), the words after it show converted, on every row that names it.
            const size_t at = WordsAfterFileName(text);
            if (at > 0) {
                const std::string_view words = std::string_view(text).substr(at);
                if (platform::IsUtf8WithMultibyte(words)) {
                    line = platform::ShownFileNameCp932(std::string_view(text).substr(0, at)) +
                           platform::Utf8ToCp932(words);
                    list.Utf8Lines[static_cast<size_t>(i)] = std::move(text);
                    p = end - 1;
                    continue;
                }
            }
        }
        if (c == 0x1A) continue;
        if (IsLeadByte(static_cast<unsigned char>(c))) trailNext = true;
        line += c;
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

namespace {

void ShowOneLine(ErrorListState& list, const char* utf8) {
    for (std::string& l : list.ErrorLines) l.clear();
    list.ErrorLines[0] = platform::Utf8ToCp932(utf8);
    list.ErrorLastIndex = 0;
}

}  // namespace

void ShowRunStopped(ErrorListState& list) { ShowOneLine(list, "中止しました"); }

void ShowRunWithoutCompile(ErrorListState& list) {
    ShowOneLine(list, "コンパイルしていません（前回のエラーリストは表示しません）");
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

size_t WordsAfterFileName(std::string_view line) {
    const int number = LineNumberColumn(line);
    return number > 0 ? static_cast<size_t>(number - 1) : FileNameIn(line).Right;
}

int NextMessageRow(const ErrorListState& list, int from, int step) {
    const int last = std::min(list.ErrorLastIndex, kErrorListSlots - 1);
    if (from < 0) from = step > 0 ? -1 : last + 1;
    for (int k = from + step; k >= 0 && k <= last; k += step) {
        if (LineNumberColumn(list.ErrorLines[static_cast<size_t>(k)]) > 0) return k;
    }
    return -1;
}

std::string FileNameInUtf8Line(std::string_view line) {
    std::string lower(line);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    const size_t dot = ExtensionDot(lower);
    if (dot == std::string::npos) return {};
    const size_t right = NameEnd(lower, dot);
    size_t left = dot;
    while (left > 0) {
        if (static_cast<unsigned char>(lower[left - 1]) < 0x80) {
            if (!IsNameByte(lower[left - 1])) break;
            --left;
            continue;
        }
        // A character of the file system's name, unless it is punctuation around it.
        size_t start = left - 1;
        while (start > 0 && (static_cast<unsigned char>(lower[start]) & 0xC0) == 0x80) --start;
        const size_t len = platform::Utf8SequenceAt(lower, start);
        if (len != left - start || IsPunctuationAroundNames(DecodeUtf8(lower, start, len))) break;
        left = start;
    }
    return std::string(line.substr(left, right - left));
}

namespace {

// The source file name in a line whose name is in Shift-JIS bytes and whose words after it
// are UTF-8: found as ClickTargetAt finds it, the name also taking in the double-byte
// characters before it other than punctuation.
std::string FileNameInShiftJisName(std::string_view line) {
    const NameSpan name = FileNameIn(line);
    if (name.Left == name.Right) return {};
    std::vector<size_t> starts;  // where each character before the name starts
    for (size_t p = 0; p < name.Left; p += IsLeadByte(static_cast<unsigned char>(line[p])) ? 2 : 1)
        starts.push_back(p);
    size_t left = name.Left;
    for (auto s = starts.rbegin(); s != starts.rend(); ++s) {
        const size_t len = left - *s;
        if (len == 1 && !IsNameByte(AnsiLowerCase(line.substr(*s, 1))[0])) break;
        if (len == 2) {
            const std::string utf8 = platform::Cp932ToUtf8(line.substr(*s, 2));
            const size_t n = platform::Utf8SequenceAt(utf8, 0);
            if (n != utf8.size() || IsPunctuationAroundNames(DecodeUtf8(utf8, 0, n))) break;
        }
        left = *s;
    }
    return std::string(line.substr(left, name.Right - left));
}

// The bytes that end the folders written before a file name: a blank, a quote or a bracket
// (none of them can be the second byte of a double-byte character).
bool EndsPath(char c) {
    return c == ' ' || c == '\t' || c == '"' || c == '\'' || c == '(' || c == '<' || c == ':' ||
           c == '=' || c == ',';
}

// The name as found in `line` with the folders written before it.
std::string PathOfName(std::string_view line, const std::string& name) {
    const size_t at = line.find(name);
    if (at == std::string_view::npos || at == 0 || line[at - 1] != '/') return name;
    size_t left = at - 1;
    while (left > 0 && !EndsPath(line[left - 1])) --left;
    return std::string(line.substr(left, at - left)) + name;
}

// gcc's column in `x.c:63:9:`: the number after the line number at `number` (1-based).
int ColumnAfterLineNumber(std::string_view line, int number) {
    size_t p = static_cast<size_t>(number - 1);
    while (p < line.size() && IsDigit(line[p])) ++p;
    if (p + 1 >= line.size() || line[p] != ':' || !IsDigit(line[p + 1])) return 0;
    const size_t begin = ++p;
    while (p < line.size() && IsDigit(line[p])) ++p;
    int column = 0;
    const auto [end, ec] = std::from_chars(line.data() + begin, line.data() + p, column);
    return ec == std::errc() && end == line.data() + p ? column : 0;
}

}  // namespace

ErrorClickTarget ClickTargetInList(const ErrorListState& list, int k, int column) {
    if (k < 0 || k >= kErrorListSlots) return {};
    const std::string& line = list.ErrorLines[static_cast<size_t>(k)];
    ErrorClickTarget target = ClickTargetAt(line, column);
    const std::string& written = list.Utf8Lines[static_cast<size_t>(k)];
    if (target.LineNumber != 0 && !written.empty()) {
        target.FileName = platform::IsValidUtf8(written) ? FileNameInUtf8Line(written)
                                                         : FileNameInShiftJisName(written);
    }
    if (target.FileName.empty()) return target;
    target.FilePath = PathOfName(written.empty() ? std::string_view(line) : written, target.FileName);
    // The column goes with the line number it follows, not with a click on another number.
    const int number = LineNumberColumn(line);
    if (number > 0 && column >= number) {
        size_t end = static_cast<size_t>(number - 1);
        while (end < line.size() && IsDigit(line[end])) ++end;
        if (static_cast<size_t>(column) <= end) target.Column = ColumnAfterLineNumber(line, number);
    }
    return target;
}

std::string FileOfClickTarget(const ErrorClickTarget& target, const std::string& logDir) {
    if (target.FilePath.empty()) return {};
    const std::string path = target.FilePath[0] == '/' ? target.FilePath : logDir + target.FilePath;
    return platform::GetFileAttributes(path).IsRegular ? path : std::string();
}

int ByteColumnOfGccColumn(std::string_view line, int column) {
    constexpr int kGccTabStop = 8;
    int start = 1;  // the column the byte at `i` starts at
    size_t i = 0;
    while (i < line.size()) {
        const int next =
            line[i] == '\t' ? ((start - 1) / kGccTabStop + 1) * kGccTabStop + 1 : start + 1;
        if (next > column) break;
        start = next;
        ++i;
    }
    return static_cast<int>(i) + 1;
}

void GoToLineAndColumn(DocumentState& doc, int line, int column) {
    GoToLine(doc, line);
    if (column <= 1 || line < 0) return;
    doc.Caret.Col = ByteColumnOfGccColumn(LineText(doc, doc.CaretLine()), column);
    KeepCaretInsideLine(doc);
    doc.Selection.Start.Col = doc.Selection.End.Col = doc.Caret.Col;
    UpdateCaretScreenCol(doc);
    doc.Caret.DesiredScreenCol = doc.Caret.ScreenCol;
    FollowCaret(doc);
    if (doc.View) doc.View->UpdateCaretDisplay();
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
