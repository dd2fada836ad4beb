// Building a ColouredLine: a line's bytes with a class marker in front of every run that
// has its own colour.
#include "view/ColouredLine.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <vector>

#include "document/ShiftJis.h"
#include "document/WordLists.h"
#include "document/WordsAtCaret.h"

namespace torvic {

namespace {

bool IsBlank(unsigned char b) { return b == ' ' || b == '\t'; }
bool IsDigit(unsigned char b) { return b >= '0' && b <= '9'; }
unsigned char At(std::string_view t, size_t i) { return static_cast<unsigned char>(t[i]); }

// The directive list is matched with its exact spelling: "#Define" is no directive.
bool ContainsExactly(const SortedWordList& list, std::string_view word) {
    for (int i = list.Find(word);
         i >= 0 && i < list.Count() && CompareCaseBlind(list[i], word) == 0; ++i) {
        if (list[i] == word) return true;
    }
    return false;
}

// Index just after the first "*/" that starts at or after `from`, or the line's end. A lead
// byte takes the byte after it, so a trail byte is never read as part of the mark.
size_t CommentCloseEnd(std::string_view t, size_t from) {
    size_t j = from;
    while (j < t.size()) {
        if (IsLeadByte(At(t, j))) {
            j += 2;
            continue;
        }
        if (t[j] == '*' && j + 1 < t.size() && t[j + 1] == '/') return j + 2;
        ++j;
    }
    return t.size();
}

// Bytes between the restart points noted on a long line.
constexpr size_t kRestartSpacing = 2048;

// A place in a long line where colouring can start again, and what it starts with.
struct RestartPoint {
    size_t Byte;
    int Depth;               // brace depth before the byte
    int OperatorRunsBefore;  // class 8 markers of the line before the byte
    int CellsBefore;         // cells of the bytes before it, as the pane lays them out
};

class Tokeniser {
public:
    Tokeniser(DocumentState& doc, int line, std::string_view text, std::string& out, bool assembler)
        : doc_(doc), line_(line), t_(text), out_(out), asm_(assembler) {
        // The braces of a C line count on from the depth at the end of the line above.
        if (!asm_ && line >= 1) depth_ = doc.LineNestDepth[static_cast<size_t>(line - 1)];
    }

    // Resumes at a restart point found by an earlier run on the same bytes.
    void ResumeAt(const RestartPoint& p) {
        depth_ = p.Depth;
        operatorRuns_ = p.OperatorRunsBefore;
    }

    // Restart points are noted in `points`, the first at `from` or after it and then one
    // every kRestartSpacing bytes.
    void NoteRestartPoints(std::vector<RestartPoint>& points, size_t from) {
        points_ = &points;
        nextPoint_ = from;
    }

    // Colouring may stop at the first word boundary from byte `end` on at which the output
    // holds `operatorRuns` operator runs: what a painter of the bytes before `end` needs.
    void StopAfter(size_t end, int operatorRuns) {
        stopAt_ = end;
        stopOperatorRuns_ = operatorRuns;
    }

    void Run(size_t i) {
        const size_t n = t_.size();
        while (i < n) {
            if (i >= stopAt_ && wordLength_ == 0 && operatorRuns_ >= stopOperatorRuns_) break;
            if (points_ && i >= nextPoint_ && wordLength_ == 0 && StartsAfresh(i)) {
                points_->push_back({i, depth_, operatorRuns_, 0});
                nextPoint_ = i + kRestartSpacing;
            }
            const unsigned char x = At(t_, i);
            if (IsBlank(x)) {
                Flush();
                if (asm_) {
                    Emit(kClassPlain);
                } else if (k_ == kClassReserved) {
                    Always(kClassPlain);
                }
                out_ += static_cast<char>(x);
                ++i;
            } else if (x == '"' || x == '\'') {
                Flush();
                Always(kClassLiteral);
                const size_t end = LiteralEnd(i);
                out_.append(t_.substr(i, end - i));
                i = end;
            } else if (x == '#') {
                i = Hash(i);
            } else if (x == '&') {
                Flush();
                i = asm_ ? AsmAmpersand(i) : AddressOrOperator(i);
            } else if (x == '(' || x == ')' || x == '[' || x == ']' || x == '^' || x == '|' ||
                       x == '~') {
                Operator(x);
                ++i;
            } else if (x == '*') {
                if (i + 1 < n && t_[i + 1] == '/') {
                    // The close of a comment the line started in: the word before it belongs
                    // to the comment.
                    Always(kClassComment);
                    out_.append(t_.substr(wordStart_, wordLength_));
                    wordLength_ = 0;
                    out_ += "*/";
                    i += 2;
                } else {
                    Flush();
                    i = AddressOrOperator(i);
                }
            } else if (x == '.' || x == ':') {
                Flush();
                Emit(asm_ ? kClassOperator : kClassLiteral);
                out_ += static_cast<char>(x);
                ++i;
            } else if (x == '/') {
                Flush();
                if (i + 1 < n && t_[i + 1] == '/') {
                    Always(kClassComment);
                    out_.append(t_.substr(i));
                    return;
                }
                if (i + 1 < n && t_[i + 1] == '*') {
                    Always(kClassComment);
                    // An assembler comment may close with the "*" that opened it: "/*/".
                    const size_t end = CommentCloseEnd(t_, asm_ ? i + 1 : i + 2);
                    out_.append(t_.substr(i, end - i));
                    i = end;
                } else {
                    Emit(kClassOperator);
                    out_ += '/';
                    ++i;
                }
            } else if (x == '{' || x == '}') {
                Flush();
                Brace(x);
                ++i;
            } else if (asm_ && x == ';') {
                Flush();
                Always(kClassComment);
                out_.append(t_.substr(i));
                return;
            } else if ((x >= 0x21 && x <= 0x2F) || (x >= 0x3A && x <= 0x3F)) {
                Operator(x);
                ++i;
            } else if (IsLeadByte(x)) {
                Flush();
                if (asm_) {
                    Always(kClassKanji);
                } else {
                    Emit(kClassKanji);
                }
                const size_t len = i + 1 < n ? 2 : 1;
                out_.append(t_.substr(i, len));
                i += len;
            } else if (x >= 0x80 && !asm_) {
                Flush();
                Emit(kClassKanji);
                out_ += static_cast<char>(x);
                ++i;
            } else {
                if (wordLength_ == 0) wordStart_ = i;
                ++wordLength_;
                ++i;
            }
        }
        Flush();
    }

private:
    void Marker(unsigned char k) {
        out_ += kMarkerByte;
        out_ += static_cast<char>(k);
        if (k == kClassOperator) ++operatorRuns_;
    }
    void Always(unsigned char k) {
        Marker(k);
        k_ = k;
    }
    void Emit(unsigned char k) {
        if (k_ != k) Marker(k);
        k_ = k;
    }
    void Operator(unsigned char x) {
        Flush();
        Emit(kClassOperator);
        out_ += static_cast<char>(x);
    }

    void Flush() {
        if (wordLength_ == 0) return;
        const std::string_view w = t_.substr(wordStart_, wordLength_);
        unsigned char k = kClassPlain;
        switch (WordClass(w)) {
            case kWordReserved:
                k = kClassReserved;
                break;
            case kWordMacroOrNumber:
                k = kClassMacro;
                break;
            case kWordType:
                k = kClassType;
                break;
            case kWordExtern:
                k = asm_ ? kClassPlain : kClassExtern;
                break;
            default:
                break;
        }
        Always(k);
        out_.append(w);
        wordLength_ = 0;
    }

    // True when the token at i writes a marker whatever came before it and leaves the painter
    // in a state of its own: a literal, a comment or a C brace. Nothing before such a token
    // but the brace depth and the count of operator runs reaches past it.
    bool StartsAfresh(size_t i) const {
        const unsigned char x = At(t_, i);
        if (x == '"' || x == '\'') return true;
        if (!asm_ && (x == '{' || x == '}')) return true;
        return x == '/' && i + 1 < t_.size() && (t_[i + 1] == '*' || t_[i + 1] == '/');
    }

    // ClassifyWord, remembered for the words met last: a long line names the same few words
    // over and over.
    int WordClass(std::string_view w) {
        const size_t slot = (w.size() * 31 + At(w, 0) * 7 + At(w, w.size() - 1)) % kRemembered;
        Remembered& r = remembered_[slot];
        if (!r.Known || r.Word != w) r = {w, ClassifyWord(doc_, w), true};
        return r.Class;
    }

    // End (exclusive) of the literal opened by the quote at i; the line's end when it is
    // not closed.
    size_t LiteralEnd(size_t i) const {
        const char q = t_[i];
        const bool escapes = !(asm_ && q == '"');
        for (size_t j = i + 1; j < t_.size();) {
            if (IsLeadByte(At(t_, j))) {
                j += 2;
                continue;
            }
            // The byte before a quote is looked at raw: a double-byte character whose second
            // byte is 0x5C escapes the quote after it as a backslash would.
            if (t_[j] == q && !(escapes && t_[j - 1] == '\\' && t_[j - 2] != '\\')) return j + 1;
            ++j;
        }
        return t_.size();
    }

    size_t Hash(size_t i) {
        if (k_ == 0 && wordLength_ == 0) {
            Always(kClassDirective);
            out_ += '#';
            size_t j = i + 1;
            while (j < t_.size() && !IsBlank(At(t_, j)) && !IsLeadByte(At(t_, j)) &&
                   (asm_ || t_[j] != '/')) {
                ++j;
            }
            const std::string_view word = t_.substr(i + 1, j - i - 1);
            if (!word.empty() && !ContainsExactly(SharedWordLists().PreprocessorWords, word)) {
                Always(kClassPlain);
            }
            out_.append(word);
            return j;
        }
        if (k_ == 0) {
            Flush();
            Always(kClassDirective);
        } else {
            Flush();
            Emit(kClassOperator);
        }
        out_ += '#';
        return i + 1;
    }

    // "&" or "*" at i in a C line: an operator when "=" (or for "&", a second "&") or a digit
    // follows after blanks; address-of or indirection otherwise.
    size_t AddressOrOperator(size_t i) {
        const char x = t_[i];
        size_t j = i + 1;
        if (j < t_.size()) {
            while (j < t_.size() && t_[j] == ' ') ++j;
            if (j < t_.size()) {
                const char y = t_[j];
                if (y == '=' || (x == '&' && y == '&')) {
                    Emit(kClassOperator);
                    out_.append(t_.substr(i, j + 1 - i));
                    return j + 1;
                }
                if (IsDigit(static_cast<unsigned char>(y))) {
                    Emit(kClassOperator);
                    out_.append(t_.substr(i, j - i));
                    return j;
                }
            }
        }
        Emit(kClassAddress);
        out_.append(t_.substr(i, j - i));
        return j;
    }

    size_t AsmAmpersand(size_t i) {
        if (i + 1 < t_.size()) {
            const char y = t_[i + 1];
            if (y == '&' || y == '=') {
                Emit(kClassOperator);
                out_.append(t_.substr(i, 2));
                return i + 2;
            }
            if (IsDigit(static_cast<unsigned char>(y))) {
                Emit(kClassOperator);
                out_ += '&';
                return i + 1;
            }
        }
        Emit(kClassAddress);
        out_ += '&';
        return i + 1;
    }

    void Brace(unsigned char x) {
        if (asm_) {
            // Assembler braces take the class of the line's own depth; an unbalanced one is
            // shown like stray double-byte text.
            const int d = doc_.LineNestDepth[static_cast<size_t>(line_)];
            unsigned char k;
            if (x == '{') {
                k = d == 1 ? kClassReserved : d > 1 ? kClassType : kClassKanji;
            } else {
                k = d == 0 ? kClassReserved : d > 0 ? kClassType : kClassKanji;
            }
            Emit(k);
        } else if (x == '{') {
            Always(depth_ > 0 ? kClassType : kClassReserved);
            ++depth_;
        } else {
            --depth_;
            Always(depth_ > 0 ? kClassType : kClassReserved);
        }
        out_ += static_cast<char>(x);
    }

    DocumentState& doc_;
    int line_;
    std::string_view t_;
    std::string& out_;
    bool asm_;
    unsigned char k_ = 0;  // class of the run being written; 0 before the first marker
    size_t wordStart_ = 0, wordLength_ = 0;
    int depth_ = 0;
    size_t stopAt_ = std::numeric_limits<size_t>::max();
    int stopOperatorRuns_ = 0;
    int operatorRuns_ = 0;
    std::vector<RestartPoint>* points_ = nullptr;
    size_t nextPoint_ = 0;

    static constexpr size_t kRemembered = 64;
    struct Remembered {
        std::string_view Word;
        int Class = 0;
        bool Known = false;
    };
    std::array<Remembered, kRemembered> remembered_{};
};

// The line's bytes for colouring. A 0x01 byte would read as a class marker; it is shown as a
// blank instead (loading repairs only the first undisplayable byte of a line).
std::string_view ColouringText(const DocumentState& doc, int line, std::string& scratch) {
    const std::string& t = doc.Lines[static_cast<size_t>(line)];
    if (t.find(kMarkerByte) == std::string::npos) return t;
    scratch = t;
    std::replace(scratch.begin(), scratch.end(), kMarkerByte, ' ');
    return scratch;
}

bool ValidLine(const DocumentState& doc, int line) { return line >= 0 && line <= doc.LastLine; }

void AppendMarker(std::string& out, unsigned char k) {
    out += kMarkerByte;
    out += static_cast<char>(k);
}

void Colour(DocumentState& doc, int line, int startCol, std::string& out, bool assembler) {
    if (!ValidLine(doc, line)) return;
    std::string scratch;
    const std::string_view t = ColouringText(doc, line, scratch);
    Tokeniser(doc, line, t, out, assembler).Run(static_cast<size_t>(std::max(startCol, 1) - 1));
}

}  // namespace

void ColourCLine(DocumentState& doc, int line, int startCol, std::string& out) {
    Colour(doc, line, startCol, out, false);
}

void ColourAsmLine(DocumentState& doc, int line, int startCol, std::string& out) {
    Colour(doc, line, startCol, out, true);
}

std::string BuildColouredLine(DocumentState& doc, int line, bool markSelection) {
    return BuildColouredLinePart(doc, line, markSelection, std::numeric_limits<size_t>::max(), 0);
}

std::string BuildColouredLinePart(DocumentState& doc, int line, bool markSelection,
                                  size_t shownEnd, int operatorRuns) {
    std::string out;
    if (!ValidLine(doc, line)) return out;
    std::string scratch;
    const std::string_view t = ColouringText(doc, line, scratch);
    const bool selection = markSelection && doc.Selection.Start.Line == doc.Selection.End.Line &&
                           doc.Selection.Start.Line == line && doc.Selection.Start.Col != doc.Selection.End.Col;
    const int a = std::max(1, std::min(doc.Selection.Start.Col, doc.Selection.End.Col));
    const int b = std::max(1, std::max(doc.Selection.Start.Col, doc.Selection.End.Col) - 1);
    out.reserve(t.size() + 32);

    const unsigned char state = doc.LineCommentState[static_cast<size_t>(line)];
    if (doc.FileType == kTypeTxt || state == 1) {
        AppendMarker(out, kClassComment);
        if (!selection) {
            out.append(t);
            return out;
        }
        const size_t from = std::min(static_cast<size_t>(a - 1), t.size());
        const size_t to = std::min(static_cast<size_t>(b), t.size());
        out.append(t.substr(0, from));
        AppendMarker(out, kClassSelected);
        out.append(t.substr(from, to > from ? to - from : 0));
        AppendMarker(out, kClassPlain);
        AppendMarker(out, kClassComment);
        out.append(t.substr(std::max(from, to)));
        return out;
    }

    size_t start = 0;
    if (state == 2) {
        const size_t end = CommentCloseEnd(t, 0);
        AppendMarker(out, kClassComment);
        out.append(t.substr(0, end));
        start = end;
    }
    Tokeniser tokeniser(doc, line, t, out, doc.FileType == kTypeAsm);
    // The selection is marked only on a line coloured at least as far as it reaches.
    tokeniser.StopAfter(selection ? std::max(shownEnd, static_cast<size_t>(b)) : shownEnd,
                        operatorRuns);
    tokeniser.Run(start);
    if (selection) out = MarkSelectionInLine(out, a, b);
    return out;
}

namespace {

// Lines this long or longer are coloured from the restart point nearest to what is shown.
constexpr size_t kLongLine = 8192;
constexpr size_t kLongLineMemos = 4;

// What was learnt of one long line: its bytes as they were then, what its colouring started
// from, and the restart points found in those bytes.
struct LongLineMemo {
    const DocumentState* Doc = nullptr;
    int Line = -1;
    std::string Text;
    int StartDepth = 0;
    unsigned char CommentState = 0;
    bool Assembler = false;
    int TabWidth = 0;
    std::vector<RestartPoint> Points;
    size_t FirstMarkerByte = std::string::npos;  // the first 0x01 byte of Text
    unsigned long long LastUse = 0;
};

// Each thread paints on its own; a memo is only ever trusted for the bytes it still matches.
thread_local std::array<LongLineMemo, kLongLineMemos> longLineMemos;
thread_local unsigned long long longLineUses = 0;

// The first byte at which a and b differ, or the shorter one's length.
size_t FirstDifference(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    constexpr size_t kChunk = 4096;
    for (size_t i = 0; i < n; i += kChunk) {
        const size_t length = std::min(kChunk, n - i);
        if (std::memcmp(a.data() + i, b.data() + i, length) == 0) continue;
        while (a[i] == b[i]) ++i;
        return i;
    }
    return n;
}

// Cells of bytes [from, to) after `cells` cells, as the row painter lays them out; -1 at a
// form feed, which the painter draws two cells wide in some runs and one in others.
int CellsAfter(std::string_view t, size_t from, size_t to, int cells, int tabWidth) {
    for (size_t i = from; i < to;) {
        const auto b = At(t, i);
        if (IsLeadByte(b) && i + 1 < t.size()) {
            cells += 2;
            i += 2;
            continue;
        }
        if (b == 0x0C) return -1;
        cells += b == '\t' ? tabWidth - cells % std::max(tabWidth, 1) : 1;
        ++i;
    }
    return cells;
}

// The first byte at or after `from` (where `cells` cells lie before it) whose cells reach
// `cell`.
size_t ByteAtCell(std::string_view t, size_t from, int cells, int cell, int tabWidth) {
    size_t i = from;
    while (i < t.size() && cells < cell) {
        cells += t[i] == '\t' ? tabWidth - cells % std::max(tabWidth, 1) : 1;
        ++i;
    }
    return i;
}

// The memo of `line`, checked against the line as it is now: restart points whose bytes
// changed are dropped. Null when the line is not coloured from restart points.
LongLineMemo* MemoOf(DocumentState& doc, int line) {
    const std::string& t = doc.Lines[static_cast<size_t>(line)];
    const unsigned char state = doc.LineCommentState[static_cast<size_t>(line)];
    // Lines that start inside a comment or hold bytes that colour as blanks go the plain way.
    if (t.size() < kLongLine || doc.FileType == kTypeTxt || state == 1 || state == 2) return nullptr;
    LongLineMemo* memo = nullptr;
    for (LongLineMemo& m : longLineMemos) {
        if (m.Doc == &doc && m.Line == line) memo = &m;
    }
    if (!memo) {
        memo = &*std::min_element(longLineMemos.begin(), longLineMemos.end(),
                                  [](const LongLineMemo& a, const LongLineMemo& b) {
                                      return a.LastUse < b.LastUse;
                                  });
        *memo = LongLineMemo{};
        memo->Doc = &doc;
        memo->Line = line;
    }
    memo->LastUse = ++longLineUses;
    const bool assembler = doc.FileType == kTypeAsm;
    const int depth = !assembler && line >= 1 ? doc.LineNestDepth[static_cast<size_t>(line - 1)] : 0;
    if (memo->StartDepth != depth || memo->CommentState != state || memo->Assembler != assembler ||
        memo->TabWidth != doc.TabWidth) {
        memo->Points.clear();
        memo->StartDepth = depth;
        memo->CommentState = state;
        memo->Assembler = assembler;
        memo->TabWidth = doc.TabWidth;
    }
    // A restart point holds while the bytes before it and its own two are as they were.
    const size_t same = FirstDifference(memo->Text, t);
    while (!memo->Points.empty() && memo->Points.back().Byte + 2 > same) memo->Points.pop_back();
    memo->Text.replace(std::min(same, memo->Text.size()), std::string::npos, t, same);
    if (memo->FirstMarkerByte == std::string::npos || memo->FirstMarkerByte >= same)
        memo->FirstMarkerByte = memo->Text.find(kMarkerByte, same);
    return memo->FirstMarkerByte == std::string::npos ? memo : nullptr;
}

}  // namespace

ColouredPart BuildShownColouredLine(DocumentState& doc, int line, bool markSelection,
                                    int firstCell, int endCell, int operatorRuns) {
    ColouredPart part;
    if (!ValidLine(doc, line)) return part;
    const std::string& t = doc.Lines[static_cast<size_t>(line)];
    const bool selection = markSelection && doc.Selection.Start.Line == doc.Selection.End.Line &&
                           doc.Selection.Start.Line == line &&
                           doc.Selection.Start.Col != doc.Selection.End.Col;
    LongLineMemo* memo = selection ? nullptr : MemoOf(doc, line);
    if (!memo) {
        part.Coloured = BuildColouredLinePart(doc, line, markSelection,
                                              ByteAtCell(t, 0, 0, endCell, doc.TabWidth), operatorRuns);
        return part;
    }
    // The last restart point at or before the first cell shown.
    const auto after = std::upper_bound(
        memo->Points.begin(), memo->Points.end(), firstCell,
        [](int cell, const RestartPoint& p) { return cell < p.CellsBefore; });
    RestartPoint start{0, memo->StartDepth, 0, 0};
    if (after != memo->Points.begin()) start = *(after - 1);
    part.FirstByte = start.Byte;
    part.CellsBefore = start.CellsBefore;
    part.OperatorRunsBefore = start.OperatorRunsBefore;

    std::vector<RestartPoint> found;
    const size_t known = memo->Points.empty() ? 0 : memo->Points.back().Byte + kRestartSpacing;
    Tokeniser tokeniser(doc, line, t, part.Coloured, doc.FileType == kTypeAsm);
    tokeniser.ResumeAt(start);
    tokeniser.NoteRestartPoints(found, std::max(known, start.Byte));
    tokeniser.StopAfter(ByteAtCell(t, start.Byte, start.CellsBefore, endCell, doc.TabWidth),
                        operatorRuns);
    tokeniser.Run(start.Byte);
    // The new points' cells, counted on from the last point known.
    size_t from = memo->Points.empty() ? 0 : memo->Points.back().Byte;
    int cells = memo->Points.empty() ? 0 : memo->Points.back().CellsBefore;
    for (RestartPoint& p : found) {
        if (p.Byte < known) continue;
        cells = CellsAfter(t, from, p.Byte, cells, doc.TabWidth);
        if (cells < 0) break;
        p.CellsBefore = cells;
        from = p.Byte;
        memo->Points.push_back(p);
    }
    return part;
}

int CellsBeforeByte(DocumentState& doc, int line, size_t byte, bool wholePairs) {
    if (!ValidLine(doc, line)) return 0;
    const std::string& t = doc.Lines[static_cast<size_t>(line)];
    byte = std::min(byte, t.size());
    RestartPoint start{0, 0, 0, 0};
    if (LongLineMemo* memo = MemoOf(doc, line)) {
        const auto after = std::upper_bound(
            memo->Points.begin(), memo->Points.end(), byte,
            [](size_t b, const RestartPoint& p) { return b < p.Byte; });
        if (after != memo->Points.begin()) start = *(after - 1);
    }
    // A form feed counts one cell here, as the caret's column does.
    int cells = start.CellsBefore;
    for (size_t i = start.Byte; i < byte;) {
        const auto b = At(t, i);
        if (wholePairs && IsLeadByte(b) && i + 1 < t.size()) {
            cells += 2;
            i += 2;
            continue;
        }
        cells += b == '\t' ? doc.TabWidth - cells % std::max(doc.TabWidth, 1) : 1;
        ++i;
    }
    return cells;
}

std::string ColourText(DocumentState& doc, std::string_view text) {
    std::string scratch;
    if (text.find(kMarkerByte) != std::string_view::npos) {
        scratch = text;
        std::replace(scratch.begin(), scratch.end(), kMarkerByte, ' ');
        text = scratch;
    }
    std::string out;
    out.reserve(text.size() + 32);
    // Line 0: the braces count from depth 0, whatever the document's depths are.
    Tokeniser(doc, 0, text, out, false).Run(0);
    return out;
}

std::string MarkSelectionInLine(std::string_view coloured, int a, int b) {
    const size_t n = coloured.size();
    size_t posA = n, posAfterB = n;
    int bytes = 0;
    char lastMarker = 0;
    for (size_t p = 0; p < n;) {
        if (coloured[p] == kMarkerByte) {
            if (p + 1 < n && bytes < b) lastMarker = coloured[p + 1];
            p += 2;
            continue;
        }
        ++bytes;
        if (bytes == a) posA = p;
        if (bytes == b) posAfterB = p + 1;
        ++p;
    }
    if (bytes < a || bytes < b || a > b || a < 1) return std::string(coloured);

    std::string out;
    out.reserve(n + 6);
    out.append(coloured.substr(0, posA));
    AppendMarker(out, kClassSelected);
    for (size_t p = posA; p < posAfterB;) {
        if (coloured[p] == kMarkerByte) {
            p += 2;
            continue;
        }
        out += coloured[p++];
    }
    AppendMarker(out, kClassPlain);
    if (lastMarker != 0) AppendMarker(out, static_cast<unsigned char>(lastMarker));
    out.append(coloured.substr(posAfterB));
    return out;
}

int CountOperatorRuns(std::string_view coloured) {
    int runs = 0;
    for (size_t p = 0; p + 1 < coloured.size(); ++p) {
        if (coloured[p] != kMarkerByte) continue;
        if (static_cast<unsigned char>(coloured[p + 1]) == kClassOperator) ++runs;
        ++p;
    }
    return runs;
}

std::string StripMarkers(std::string_view coloured) {
    std::string out;
    out.reserve(coloured.size());
    for (size_t p = 0; p < coloured.size(); ++p) {
        if (coloured[p] == kMarkerByte) {
            ++p;
            continue;
        }
        out += coloured[p];
    }
    return out;
}

}  // namespace torvic
