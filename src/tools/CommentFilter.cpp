// Filter 1: rewriting comments as /* */ comments, line by line, and writing the converted copy.
#include "tools/CommentFilter.h"

#include "document/ShiftJis.h"
#include "platform/FileSystem.h"

namespace torvic {

namespace {

bool IsLead(char c) { return IsLeadByte(static_cast<unsigned char>(c)); }
bool IsHigh(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// Index of the first "*/" at or after `from`, reading double-byte characters whole; npos
// when there is none.
size_t FindClose(std::string_view s, size_t from) {
    for (size_t i = from; i + 1 < s.size(); ++i) {
        if (IsLead(s[i])) {
            ++i;
            continue;
        }
        if (s[i] == '*' && s[i + 1] == '/') return i;
    }
    return std::string_view::npos;
}

// Index after the quoted text that opens at `open`. A double quote ends at the next double
// quote; a single quote at the next one not escaped by exactly one backslash. Only a
// single-byte backslash escapes: the trail byte of a double-byte character never does.
// Bytes are appended to `out`.
size_t CopyQuoted(std::string_view s, size_t open, std::string& out) {
    const char quote = s[open];
    out += quote;
    size_t i = open + 1;
    // Whether the previous character, and the one before it, is a single-byte backslash.
    bool backslash1 = false;
    bool backslash2 = false;
    while (i < s.size()) {
        const char c = s[i];
        if (IsLead(c)) {
            out += c;
            if (i + 1 < s.size()) out += s[i + 1];
            i += 2;
            backslash2 = backslash1;
            backslash1 = false;
            continue;
        }
        out += c;
        ++i;
        if (c == quote && !(quote == '\'' && backslash1 && !backslash2)) return i;
        backslash2 = backslash1;
        backslash1 = c == '\\';
    }
    return i;
}

void RemoveFirst(std::string& s, std::string_view what, size_t from) {
    const size_t at = s.find(what, from);
    if (at != std::string::npos) s.erase(at, what.size());
}

void AppendMaybeStripped(std::string& out, std::string_view text, bool strip) {
    if (strip) {
        out += StripHighBytes(text);
    } else {
        out.append(text);
    }
}

}  // namespace

std::string StripHighBytes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsLead(text[i])) {
            ++i;
        } else if (!IsHigh(text[i])) {
            out += text[i];
        }
    }
    return out;
}

std::string ConvertCommentLine(const DocumentState& doc, int line, bool strip) {
    const std::string_view s = doc.Lines[static_cast<size_t>(line)];
    if (s.empty()) return {};
    const std::uint8_t state = doc.LineCommentState[static_cast<size_t>(line)];
    std::string out;
    // The last line of a document keeps the state it starts in, so a comment closed on it
    // reads as state 1 there; its closer is looked for like that of a state 2 line.
    const size_t firstClose = state == 0 ? std::string_view::npos : FindClose(s, 0);
    const bool closes = state == 2 || (state == 1 && firstClose != std::string_view::npos);
    if (state == 1 && !closes) {
        out = "/*";
        AppendMaybeStripped(out, s, strip);
        out += "*/";
        return out;
    }
    size_t i = 0;
    if (closes) {
        // The tail of a comment opened on an earlier line ends here; it becomes a whole
        // comment before the code after it is scanned. Quotes and "//" inside the tail are
        // comment text, not code.
        if (firstClose != std::string_view::npos) {
            out = "/*";
            AppendMaybeStripped(out, s.substr(0, firstClose + 2), strip);
            i = firstClose + 2;
        }
    }
    while (i < s.size()) {
        const char c = s[i];
        const char next = i + 1 < s.size() ? s[i + 1] : '\0';
        if (IsLead(c)) {
            out += c;
            if (i + 1 < s.size()) out += next;
            i += 2;
        } else if (c == '"' || c == '\'') {
            i = CopyQuoted(s, i, out);
        } else if (c == '*' && next == '/') {
            out = "/*";
            AppendMaybeStripped(out, s.substr(0, i + 2), strip);
            i += 2;
        } else if (c == '/' && next == '/') {
            std::string t(s.substr(i));
            // Searched after the leading "//", so that "//*" keeps its opener.
            RemoveFirst(t, "*/", 2);
            RemoveFirst(t, "/*", 2);
            t[1] = '*';
            t += "*/";
            AppendMaybeStripped(out, t, strip);
            return out;
        } else if (c == '/' && next == '*') {
            const size_t close = FindClose(s, i + 2);
            const size_t end = close == std::string_view::npos ? s.size() : close + 2;
            AppendMaybeStripped(out, s.substr(i, end - i), strip);
            if (close == std::string_view::npos) out += "*/";
            i = end;
        } else if (c == ';' && doc.FileType == kTypeAsm) {
            AppendMaybeStripped(out, s.substr(i), strip);
            return out;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

std::string FilterOutputPath(std::string_view path) {
    const size_t slash = path.rfind('/');
    const size_t nameAt = slash == std::string_view::npos ? 0 : slash + 1;
    const std::string_view name = path.substr(nameAt);
    if (const size_t p = name.find(".cs"); p != std::string_view::npos && name.substr(p) == ".cs")
        return std::string(path.substr(0, path.size() - 1));
    if (const size_t q = name.find(".as"); q != std::string_view::npos && name.substr(q) == ".as")
        return std::string(path) + "m";
    return {};
}

std::string FilteredDocumentBytes(const DocumentState& doc, bool strip) {
    const char* newline = LineTerminator(doc.NewlineMode);
    std::string out;
    for (int line = 0; line <= doc.LastLine; ++line) {
        out += ConvertCommentLine(doc, line, strip);
        if (line < doc.LastLine) out += newline;
    }
    return out;
}

FilterResult FilterDocumentComments(const DocumentState& doc, bool strip, std::string& outputPath,
                                    std::string& reason) {
    outputPath = FilterOutputPath(doc.FilePath);
    if (outputPath.empty()) return FilterResult::NotConverted;
    if (doc.Truncated) return FilterResult::Cut;
    const std::string bytes = FilteredDocumentBytes(doc, strip);
    if (!platform::ReplaceFile(outputPath, bytes, reason)) return FilterResult::Failed;
    return FilterResult::Written;
}

}  // namespace torvic
