// Symbol tables of a document: include files, and macro, type and external names collected
// from its lines and from the files it includes.
#include "analysis/SymbolTables.h"

#include <array>
#include <cstdio>
#include <memory>

#include "document/CleanLine.h"
#include "document/CommentStates.h"
#include "document/OpenDocuments.h"
#include "document/ShiftJis.h"
#include "document/SourceFile.h"
#include "platform/DialogService.h"
#include "platform/Encoding.h"
#include "platform/FileSystem.h"

namespace torvic {

namespace {

constexpr size_t kNone = std::string_view::npos;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsIdentStart(char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || b == '_';
}
bool IsIdent(char c) { return IsIdentByte(static_cast<unsigned char>(c)); }
bool Has(std::string_view s, std::string_view what) { return s.find(what) != kNone; }
bool Has(std::string_view s, char c) { return s.find(c) != kNone; }

// Whether "struct", "union", "enum" or "typedef" stands anywhere in the text: one pass that
// compares only where such a word's first letter is.
bool HasTypeWord(std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        std::string_view word;
        switch (s[i]) {
            case 's':
                word = "struct";
                break;
            case 'u':
                word = "union";
                break;
            case 'e':
                word = "enum";
                break;
            case 't':
                word = "typedef";
                break;
            default:
                continue;
        }
        if (s.compare(i, word.size(), word) == 0) return true;
    }
    return false;
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The identifier that ends at or before `end`: back over bytes that cannot be in one, then
// the run of letters, digits and "_". A run that starts with a digit is a number, not a name.
std::string_view IdentifierBefore(std::string_view text, size_t end) {
    end = std::min(end, text.size());
    while (end > 0 && !IsIdent(text[end - 1])) --end;
    size_t begin = end;
    while (begin > 0 && IsIdent(text[begin - 1])) --begin;
    if (begin == end || !IsIdentStart(text[begin])) return {};
    return text.substr(begin, end - begin);
}

// The identifier before the first ";" of the text, if there is a ";".
std::string_view IdentifierBeforeSemicolon(std::string_view text) {
    const size_t semi = text.find(';');
    return semi == kNone ? std::string_view() : IdentifierBefore(text, semi);
}

// First identifier at or after `from`, skipping everything that is not a letter or "_".
std::string_view FirstIdentifier(std::string_view text, size_t from, size_t* end = nullptr) {
    size_t i = from;
    while (i < text.size() && !IsIdentStart(text[i])) ++i;
    size_t e = i;
    while (e < text.size() && IsIdent(text[e])) ++e;
    if (end) *end = e;
    return text.substr(std::min(i, text.size()), e - std::min(i, text.size()));
}

// Runs a scanner's line loop: lines wholly inside a comment are skipped, the others handed
// on cleaned, with literals read as numbers.
class LineCursor {
public:
    explicit LineCursor(const LineTable& table) : t_(table) {}
    int Last() const { return t_.LastLine; }
    bool Skipped(int i) const { return t_.CommentState[static_cast<size_t>(i)] == 1; }
    const std::string& Raw(int i) const { return t_.Lines[static_cast<size_t>(i)]; }
    std::string Cleaned(int i) const {
        return CleanLine(Raw(i), t_.CommentState[static_cast<size_t>(i)] != 0, true);
    }

private:
    const LineTable& t_;
};

// The tag rule on the text after "struct" or "union": the identifier before any "{" is a
// tag when nothing else follows it there.
enum class TagResult { Tag, NoIdentifier, SecondWord };
TagResult ApplyTagRule(NameSink& out, std::string_view after) {
    const size_t brace = after.find('{');
    const std::string_view head = after.substr(0, brace == kNone ? after.size() : brace);
    size_t end = 0;
    const std::string_view name = FirstIdentifier(head, 0, &end);
    if (name.empty()) return TagResult::NoIdentifier;
    for (size_t i = end; i < head.size(); ++i) {
        if (IsIdent(head[i])) return TagResult::SecondWord;
    }
    out.Type(name);
    return TagResult::Tag;
}

// Follows the braces of a struct or union from line `from`: at the line where they close,
// `atClose` gets the text after the last "}"; while no brace has been seen, the first line
// with a ";" goes to `beforeBrace`.
template <typename AtClose, typename BeforeBrace>
void FollowBraces(const LineCursor& lines, int from, AtClose&& atClose, BeforeBrace&& beforeBrace) {
    int count = 0;
    bool seen = false;
    for (int j = from; j <= lines.Last(); ++j) {
        if (lines.Skipped(j)) continue;
        const std::string t = lines.Cleaned(j);
        if (Has(t, '{')) {
            ++count;
            seen = true;
        }
        if (Has(t, '}')) --count;
        if (seen && count <= 0) {
            atClose(std::string_view(t).substr(t.rfind('}') + 1));
            return;
        }
        if (!seen && Has(t, ';')) {
            beforeBrace(std::string_view(t));
            return;
        }
    }
}

// Every identifier up to a "}" is an enumeration constant; numbers are skipped whole. Returns
// the index just after the "}", or kNone when the text ends first.
size_t WalkMembers(NameSink& out, std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '}') return i + 1;
        if (IsIdent(c)) {
            size_t e = i;
            while (e < text.size() && IsIdent(text[e])) ++e;
            if (IsIdentStart(c)) out.Macro(text.substr(i, e - i));
            i = e;
        } else {
            ++i;
        }
    }
    return kNone;
}

// The enumeration rule on the text after "enum"; true when the enumeration ended on it.
bool ApplyEnumerationRule(NameSink& out, std::string_view text) {
    if (Has(text, '(') || Has(text, '"')) return true;
    const size_t brace = text.find_first_of("{}");
    const std::string_view head = text.substr(0, brace == kNone ? text.size() : brace);
    const std::string_view tag = FirstIdentifier(head, 0);
    if (!tag.empty()) out.Type(tag);
    if (brace == kNone) return true;
    size_t closed = brace + 1;
    if (text[brace] == '{') {
        const size_t after = WalkMembers(out, text.substr(brace + 1));
        if (after == kNone) return false;
        closed = brace + 1 + after;
    }
    out.Type(IdentifierBeforeSemicolon(text.substr(closed)));
    return true;
}

// The member lines after an enumeration's first line; lines whose cleaned text holds "#"
// are no members. A plain enumeration ends at the line that closes it or that holds "(" or a
// double quote. With `typedefName` it ends by its braces alone (a member such as
// `A = sizeof(int),` gives no names but ends nothing), and the identifier after the closing
// "}" is a type name.
void FollowEnumMembers(NameSink& out, const LineCursor& lines, int from, bool typedefName) {
    int depth = 1;
    for (int j = from; j <= lines.Last(); ++j) {
        if (lines.Skipped(j)) continue;
        const std::string t = lines.Cleaned(j);
        if (Has(t, '#')) continue;
        const bool noMembers = Has(t, '(') || Has(t, '"');
        if (!typedefName) {
            if (noMembers || WalkMembers(out, t) != kNone) return;
            continue;
        }
        if (Has(t, '{')) ++depth;
        if (Has(t, '}')) --depth;
        if (!noMembers) WalkMembers(out, t);
        if (depth > 0) continue;
        out.Type(IdentifierBeforeSemicolon(std::string_view(t).substr(t.rfind('}') + 1)));
        return;
    }
}

// The simple typedef rule: the names before each "," and before the ";".
void ApplySimpleTypedef(NameSink& out, std::string_view t) {
    if (Has(t, '(') || Has(t, "::") || Has(t, '{')) return;
    const size_t semi = t.find(';');
    const std::string_view decl = t.substr(0, semi);
    if (Has(decl, ',') && !Has(decl, '<')) {
        for (size_t p = decl.find(','); p != kNone; p = decl.find(',', p + 1)) {
            out.Type(IdentifierBefore(decl, p));
        }
    }
    out.Type(IdentifierBefore(t, semi));
}

size_t FindStructOrUnion(std::string_view t) {
    const size_t s = FindKeyword(t, "struct");
    return s ? s : FindKeyword(t, "union");
}

// Removes the [...] parts of a declarator; false when a "]" comes before its "[".
bool RemoveBrackets(std::string_view text, std::string& out) {
    out.clear();
    bool inside = false;
    for (const char c : text) {
        if (c == '[') {
            inside = true;
        } else if (c == ']') {
            if (!inside) return false;
            inside = false;
        } else if (!inside) {
            out.push_back(c);
        }
    }
    return true;
}

// The declarator rule; true when the declaration goes on on the next line.
bool ApplyDeclaratorRule(NameSink& out, std::string_view text) {
    if (Has(text, '(') || Has(text, '"')) return false;
    std::string t;
    if (!RemoveBrackets(text, t)) return false;
    const size_t semi = t.find(';');
    const std::string_view decl = std::string_view(t).substr(0, semi);
    size_t lastComma = kNone;
    for (size_t p = decl.find(','); p != kNone; p = decl.find(',', p + 1)) {
        out.Extern(IdentifierBefore(decl, p));
        lastComma = p;
    }
    if (semi != kNone) {
        out.Extern(IdentifierBefore(t, semi));
        return false;
    }
    if (lastComma == kNone) return false;
    const std::string_view remaining = decl.substr(lastComma + 1);
    out.Extern(IdentifierBefore(remaining, remaining.size()));
    return true;
}

void AddChecked(SortedWordList& list, std::string_view name) {
    if (name.empty() || list.ContainsExactNearFind(name)) return;
    list.Add(std::string(name));
}

class DocumentTables final : public NameSink {
public:
    explicit DocumentTables(DocumentState& doc) : doc_(doc) {}
    void Macro(std::string_view name) override { AddMacroName(doc_, name); }
    void Type(std::string_view name) override { AddTypeName(doc_, name); }
    void Extern(std::string_view name) override { AddExternName(doc_, name); }

private:
    DocumentState& doc_;
};

}  // namespace

LineTable DocumentLines(const DocumentState& doc) {
    return {doc.Lines, doc.LineCommentState, doc.LastLine};
}
LineTable HeaderTable(const DocumentState& doc) {
    return {doc.HeaderLines, doc.HeaderCommentState, doc.HeaderLastLine};
}

size_t FindKeyword(std::string_view text, std::string_view keyword) {
    const size_t p = text.find(keyword);
    if (p == kNone || keyword.empty()) return 0;
    if (p > 0 && !IsBlank(text[p - 1])) return 0;
    const size_t end = p + keyword.size();
    if (end < text.size() && !IsBlank(text[end]) && text[end] != '{') return 0;
    return end;
}

void AddMacroName(DocumentState& doc, std::string_view name) { AddChecked(doc.MacroNames, name); }
void AddTypeName(DocumentState& doc, std::string_view name) { AddChecked(doc.TypeNames, name); }
void AddExternName(DocumentState& doc, std::string_view name) { AddChecked(doc.ExternNames, name); }

std::vector<std::string> IncludeNames(const LineTable& table) {
    std::vector<std::string> names;
    for (int i = 0; i <= table.LastLine; ++i) {
        const auto at = static_cast<size_t>(i);
        const std::uint8_t state = table.CommentState[at];
        if (state == 1) continue;
        const std::string& raw = table.Lines[at];
        const size_t mark = raw.find("#include");
        if (mark == std::string::npos) continue;
        bool onlyBlanks = true;
        for (size_t k = 0; k < mark; ++k) onlyBlanks = onlyBlanks && IsBlank(raw[k]);
        if (!onlyBlanks) continue;
        const std::string cleaned = CleanLine(raw, state != 0, false);
        const size_t open = cleaned.find('"');
        if (open == std::string::npos) continue;
        const size_t close = cleaned.find('"', open + 1);
        names.emplace_back(TrimBlanks(std::string_view(cleaned).substr(
            open + 1, close == std::string::npos ? std::string::npos : close - open - 1)));
    }
    return names;
}

void CollectIncludes(DocumentState& doc) {
    doc.IncludeFiles = IncludeNames(DocumentLines(doc));
    if (!doc.Documents) return;
    for (const std::string& name : doc.IncludeFiles) {
        // An empty name is in every caption; it names no file to save.
        if (name.empty()) continue;
        const std::string shownName = platform::Cp932ToUtf8(name);
        OpenDocuments& documents = *doc.Documents;
        for (int k = 0; k < documents.Count(); ++k) {
            DocumentState& other = documents.At(k);
            // Letter case counts: "Io.h" is not the open io.h.
            if (!other.Modified || !Has(other.FilePath, shownName)) continue;
            if (!DialogsOf(doc).AskOkCancel(
                    "＜＜　インクルードファイル　＞＞　" + shownName + "　を、保存します。",
                    "インクルードファイル保存")) {
                continue;
            }
            if (documents.Save(other)) doc.NeedsRescan = true;
        }
    }
}

void RefreshIncludeFiles(DocumentState& doc) {
    const std::vector<std::uint8_t> states = FreshCommentStates(doc.Lines, doc.LastLine);
    doc.IncludeFiles = IncludeNames({doc.Lines, states, doc.LastLine});
}

void SplitHeaderBytes(DocumentState& doc, std::string_view bytes) {
    doc.HeaderLastLine = SplitIntoLines(bytes, doc.HeaderLines, kMaxHeaderLines - 1,
                                        NulBytes::EndTheirBlock, kHeaderBlockSize)
                             .LastLine;
    RescanHeaderComments(doc, 0, doc.HeaderLastLine);
}

std::string IncludePath(const DocumentState& doc, const std::string& name) {
    const std::string asUtf8 = doc.FileDir + platform::Cp932ToUtf8(name);
    // Headers brought by an archive or an old disk carry the name in the Shift-JIS bytes the
    // source writes it in; the same characters in UTF-8 are looked for first.
    if (asUtf8.size() != doc.FileDir.size() + name.size() ||
        asUtf8.compare(doc.FileDir.size(), std::string::npos, name) != 0) {
        const std::string asWritten = doc.FileDir + name;
        if (!platform::GetFileAttributes(asUtf8).Exists &&
            platform::GetFileAttributes(asWritten).Exists) {
            return asWritten;
        }
    }
    return asUtf8;
}

bool ReadIncludeFile(DocumentState& doc, const std::string& name) {
    const std::string path = IncludePath(doc, name);
    std::string bytes;
    if (!platform::ReadFileHead(path, kMaxHeaderBlocks * kHeaderBlockSize, bytes)) return false;
    SplitHeaderBytes(doc, bytes);
    return true;
}

void ScanMacroNames(NameSink& out, const LineTable& table) {
    const LineCursor lines(table);
    for (int i = 0; i <= lines.Last(); ++i) {
        if (lines.Skipped(i) || !Has(lines.Raw(i), "#define")) continue;
        const std::string t = lines.Cleaned(i);
        const size_t p = t.find("#define");
        if (p == std::string::npos || (p > 0 && !IsBlank(t[p - 1]))) continue;
        const size_t after = p + 7;
        if (after >= t.size() || !IsBlank(t[after])) continue;
        out.Macro(FirstIdentifier(t, after));
    }
}

void ScanTypeNames(NameSink& out, const LineTable& table) {
    const LineCursor lines(table);
    for (int i = 0; i <= lines.Last(); ++i) {
        if (lines.Skipped(i)) continue;
        const std::string& raw = lines.Raw(i);
        if (!HasTypeWord(raw)) continue;
        const std::string cleaned = lines.Cleaned(i);
        const std::string_view t = cleaned;
        if (Has(t, '#')) continue;
        const size_t typedefEnd = FindKeyword(t, "typedef");
        const size_t structEnd = FindStructOrUnion(t);
        const size_t enumEnd = FindKeyword(t, "enum");
        if (!typedefEnd) {
            if (structEnd) {
                const std::string_view after = t.substr(structEnd);
                if (Has(after, '{') || !Has(after, ';')) ApplyTagRule(out, after);
            } else if (enumEnd && t.find('{', enumEnd - 4) != kNone) {
                if (!ApplyEnumerationRule(out, t.substr(enumEnd)))
                    FollowEnumMembers(out, lines, i + 1, false);
            }
            continue;
        }
        if (structEnd > typedefEnd) {
            if (ApplyTagRule(out, t.substr(structEnd)) == TagResult::SecondWord) {
                out.Type(IdentifierBeforeSemicolon(t));
            } else {
                auto name = [&out](std::string_view text) {
                    out.Type(IdentifierBeforeSemicolon(text));
                };
                FollowBraces(lines, i, name, name);
            }
        } else if (enumEnd > typedefEnd && t.find('{', enumEnd) != kNone) {
            if (!ApplyEnumerationRule(out, t.substr(enumEnd)))
                FollowEnumMembers(out, lines, i + 1, true);
        } else if (Has(t, ';')) {
            ApplySimpleTypedef(out, t);
        }
    }
}

void ScanExternNames(NameSink& out, const LineTable& table) {
    const LineCursor lines(table);
    for (int i = 0; i <= lines.Last(); ++i) {
        if (lines.Skipped(i) || !Has(lines.Raw(i), "extern")) continue;
        const std::string t = lines.Cleaned(i);
        const size_t externEnd = FindKeyword(t, "extern");
        if (!externEnd) continue;
        const size_t structEnd = FindStructOrUnion(t);
        if (structEnd > externEnd) {
            auto declare = [&out](std::string_view text) { ApplyDeclaratorRule(out, text); };
            FollowBraces(lines, i, declare, declare);
            continue;
        }
        if (!ApplyDeclaratorRule(out, t)) continue;
        for (int j = i + 1; j <= lines.Last(); ++j) {
            if (lines.Skipped(j)) continue;
            if (!ApplyDeclaratorRule(out, lines.Cleaned(j))) break;
        }
    }
}

void SymbolTableBuilder::Macro(std::string_view name) {
    if (!name.empty()) macros_.AddUnlessNear(name);
}
void SymbolTableBuilder::Type(std::string_view name) {
    if (!name.empty()) types_.AddUnlessNear(name);
}
void SymbolTableBuilder::Extern(std::string_view name) {
    if (!name.empty()) externs_.AddUnlessNear(name);
}
void SymbolTableBuilder::AddGroups(std::shared_ptr<const WordGroups> macros,
                                   std::shared_ptr<const WordGroups> types,
                                   std::shared_ptr<const WordGroups> externs) {
    macros_.AddGroups(std::move(macros));
    types_.AddGroups(std::move(types));
    externs_.AddGroups(std::move(externs));
}
void SymbolTableBuilder::StoreInto(DocumentState& doc) {
    doc.MacroNames = macros_.Take();
    doc.TypeNames = types_.Take();
    doc.ExternNames = externs_.Take();
}

void ScanMacroNames(DocumentState& doc, const LineTable& table) {
    DocumentTables out(doc);
    ScanMacroNames(out, table);
}
void ScanTypeNames(DocumentState& doc, const LineTable& table) {
    DocumentTables out(doc);
    ScanTypeNames(out, table);
}
void ScanExternNames(DocumentState& doc, const LineTable& table) {
    DocumentTables out(doc);
    ScanExternNames(out, table);
}

}  // namespace torvic
