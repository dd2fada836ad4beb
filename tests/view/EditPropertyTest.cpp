// Every key of the key table and every key the key names know, with and without modifiers,
// every pop-up editing command, mouse gestures, scrolls, jumps, the document's own text edits
// at any column, undo and redo, on random documents with and without a selection: the
// document's invariants hold after every step, every undo step gives back a text that
// existed, and undoing everything gives back the bytes the document was opened with.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <set>
#include <sstream>

#include "EditorFixture.h"
#include "analysis/CScanner.h"
#include "analysis/DefinitionJump.h"
#include "analysis/DocumentLoading.h"
#include "document/LineTable.h"
#include "document/ShiftJis.h"
#include "document/SourceFile.h"
#include "document/TextEdits.h"
#include "document/Undo.h"
#include "view/CaretPlacement.h"
#include "view/KeyNames.h"
#include "view/TextPaneMouse.h"

using namespace torvic;
using editortest::Editor;

namespace {

constexpr int kSeeds = 2000;
constexpr int kStepsPerRun = 60;

// Whole characters only, so every generated line is valid text. Many double-byte
// characters end in a byte that is an ASCII letter or "_" (ア イ カ テ ト ナ ハ 値 ダ) or
// a backslash (ソ).
const char* const kPieces[] = {
    "a",        "b",        "_",        "1",        " ",        "\t",       "{",
    "}",        "/",        "*",        "\"",       "\x8a\xbf", "\xb1",     "/*",
    "*/",       "//",       "f (",      "f(1);",    "\x83\x41", "\x83\x43", "\x83\x4a",
    "\x83\x65", "\x83\x67", "\x83\x69", "\x83\x6e", "\x92\x6c", "\x83\x5f", "\x83\x5c",
    "\xc3\xbd", "\xb6\xde"};
// Whole lines that give the function list something to find.
const char* const kSourceLines[] = {
    "int f(int a)", "{", "}", "\tf (1);", "void \x83\x65(void)", "\t\x83\x65\x83\x67 (2);"};
const char* const kClipPieces[] = {"x", "yz", "\r\n", "\n", "\r",     "\t",  "日本",
                                   "{", "}",  "/*",   "*/", "テスト", "値_", "\xF0\x9F\x98\x80"};
const char* const kTyped[] = {"a",  "Z",  " ", "\t", "{",  "}",  "/",  "*",
                              "\"", "漢", "ｱ", "ﾃｽ", "ア", "テ", "値", "ダ", "ソ", "\xF0\x9F\x98\x80"};
// Words a completion may put in, the empty choice (the pop-up closed) among them.
const char* const kChosen[] = {"", "int", "while(", "\x83\x41\x83\x43", "\xb1\xb2", "f_1"};

struct Run {
    std::mt19937 rng;
    std::unique_ptr<ReturnRing> Ring = std::make_unique<ReturnRing>();  // of Ctrl+I and Ctrl+U
    std::string Detail;  // what a step chose, for the failure message
    explicit Run(unsigned seed) : rng(seed) {}
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    template <size_t N>
    const char* Pick(const char* const (&items)[N]) {
        return items[Pick(static_cast<int>(N))];
    }
    std::vector<std::string> Document() {
        std::vector<std::string> lines(static_cast<size_t>(1 + Pick(24)));
        for (std::string& l : lines) {
            if (Pick(4) == 0) {
                l = Pick(kSourceLines);
                continue;
            }
            const int pieces = Pick(8);
            for (int i = 0; i < pieces; ++i) l += Pick(kPieces);
        }
        return lines;
    }
    // File bytes whose lines hold two or three stray lead bytes each (before a byte that is
    // no trail byte, or at the line's end) between whole characters.
    std::string FileWithStrayLeadBytes() {
        static const char* const kAfterStray[] = {" ", "1", ";", "(", "\t", ""};
        std::string bytes;
        const int lines = 1 + Pick(12);
        for (int i = 0; i < lines; ++i) {
            if (i) bytes += "\r\n";
            const int strays = 2 + Pick(2);
            for (int k = 0; k < strays; ++k) {
                for (int p = Pick(4); p > 0; --p) bytes += Pick(kPieces);
                bytes += '\x82';
                bytes += k + 1 < strays ? kAfterStray[Pick(5)] : Pick(kAfterStray);
            }
        }
        return bytes;
    }
    std::string ClipText() {
        std::string s;
        const int pieces = 1 + Pick(8);
        for (int i = 0; i < pieces; ++i) s += Pick(kClipPieces);
        return s;
    }
};

std::string Invariants(const Editor& e, bool afterKeyUp) {
    const DocumentState& d = *e.Doc;
    std::ostringstream bad;
    if (d.LastLine < 0 || d.LastLine >= kMaxLines) bad << "LastLine " << d.LastLine << "; ";
    if (d.TopLine < 0 || d.TopLine > std::max(0, d.LastLine - d.VisibleRows))
        bad << "TopLine " << d.TopLine << "; ";
    if (d.Caret.Row < 0 || d.Caret.Row > d.VisibleRows) bad << "caret row " << d.Caret.Row << "; ";
    if (d.CaretLine() > d.LastLine)
        bad << "caret line " << d.CaretLine() << " past " << d.LastLine << "; ";
    if (bad.str().empty()) {
        const std::string& line = d.Lines[static_cast<size_t>(d.CaretLine())];
        if (d.Caret.Col < 1 || (afterKeyUp && d.Caret.Col > static_cast<int>(line.size()) + 1)) {
            bad << "CaretCol " << d.Caret.Col << " on a line of " << line.size() << "; ";
        } else if (afterKeyUp &&
                   RoleOfByte(line, static_cast<size_t>(d.Caret.Col - 1)) == ByteRole::Trail &&
                   static_cast<size_t>(d.Caret.Col) <= line.size()) {
            bad << "caret inside a double-byte character; ";
        }
    }
    for (int sel : {d.Selection.Start.Line, d.Selection.End.Line}) {
        if (sel < 0 || sel > d.LastLine + 1) bad << "selection line " << sel << "; ";
    }
    for (int i = 0; i <= d.LastLine; ++i) {
        for (const char c : d.Lines[static_cast<size_t>(i)]) {
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x20 && b != '\t') bad << "control byte in line " << i << "; ";
        }
    }
    for (int i = 0; i <= d.LastLine; ++i) {
        const std::string& t = d.Lines[static_cast<size_t>(i)];
        for (size_t k = 0; k < t.size(); ++k) {
            if (!IsLeadByte(static_cast<unsigned char>(t[k]))) continue;
            if (k + 1 == t.size() || !IsTrailByte(static_cast<unsigned char>(t[k + 1]))) {
                bad << "broken double-byte character in line " << i << " at byte " << k << "; ";
                break;
            }
            ++k;
        }
    }
    for (const auto& shown : e.Dialogs.Shown) {
        if (shown.Kind == "error") bad << "error box: " << shown.Text << "; ";
    }
    if (e.View.SyncsOutOfRange > 0) bad << "the view was synced past the end; ";
    if (d.LastLine + 1 < kMaxLines && !d.Lines[static_cast<size_t>(d.LastLine + 1)].empty()) {
        bad << "text after the last line; ";
    }
    return bad.str();
}

// The first line that holds a broken double-byte character (a lead byte without its trail
// byte, at the line's end or before a byte that cannot follow it), or -1.
int FirstBrokenLine(const DocumentState& d) {
    for (int i = 0; i <= d.LastLine; ++i) {
        const std::string& t = d.Lines[static_cast<size_t>(i)];
        for (size_t k = 0; k < t.size(); ++k) {
            if (!IsLeadByte(static_cast<unsigned char>(t[k]))) continue;
            if (k + 1 == t.size() || !IsTrailByte(static_cast<unsigned char>(t[k + 1]))) return i;
            ++k;
        }
    }
    return -1;
}

// One of the document's text edits with random arguments: columns anywhere, inside
// double-byte characters and past the line's end, and now and then bytes that are not
// whole characters. Every line must be whole right after it; the caret is then put back on
// the document for the steps that follow.
void RandomTextEdit(Editor& e, Run& r) {
    DocumentState& d = *e.Doc;
    const int line = r.Pick(d.LastLine + 1);
    const int length = static_cast<int>(d.Lines[static_cast<size_t>(line)].size());
    const int col = r.Pick(length + 3);
    const std::string bytes = r.Pick(6) == 0 ? std::string("\x82") : std::string(r.Pick(kPieces));
    const auto count = static_cast<size_t>(r.Pick(4));
    std::string op;
    switch (r.Pick(9)) {
        case 0:
            op = "insert";
            InsertBytes(d, line, col, bytes);
            break;
        case 1:
            op = "erase";
            EraseBytes(d, line, col, count);
            break;
        case 2:
            op = "replace";
            ReplaceBytes(d, line, col, count, bytes);
            break;
        case 3:
            op = "line";
            ReplaceLine(d, line, std::string(r.Pick(kPieces)) + r.Pick(kPieces));
            break;
        case 4:
            op = "split";
            if (AddLine(d)) SplitLine(d, line, col, r.Pick(2) ? "\t" : "");
            break;
        case 5:
            op = "join";
            if (line < d.LastLine)
                JoinLines(d, line,
                          r.Pick(2) ? JoinRecords::KeptLineFirst : JoinRecords::RemovedLineFirst);
            break;
        case 6:
            op = "remove";
            RemoveLine(d, line);
            break;
        case 7:
            op = "new line";
            if (AddLine(d)) InsertLine(d, line, r.Pick(kPieces));
            break;
        default:
            op = "duplicate";
            if (AddLine(d)) DuplicateLine(d, line);
            break;
    }
    const int broken = FirstBrokenLine(d);
    EXPECT_EQ(broken, -1) << op << " at line " << line << " column " << col << " broke line "
                          << broken;
    e.Caret(std::min(d.CaretLine(), d.LastLine), 1);
}

std::string Joined(const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += n + " ";
    return s;
}

using Step = std::function<void(Editor&, Run&)>;

struct NamedStep {
    std::string Name;
    Step Do;
};

// A click on the first call of "f" shown in the pane, if there is one.
void ClickOnACall(Editor& e) {
    const DocumentState& d = *e.Doc;
    for (int row = 0; row <= d.VisibleRows && d.TopLine + row <= d.LastLine; ++row) {
        const std::string& text = e[d.TopLine + row];
        const size_t at =
            text.find("f (") != std::string::npos ? text.find("f (") : text.find("f(");
        if (at == std::string::npos) continue;
        const int cell = ScreenColOf(text, static_cast<int>(at) + 1, d.TabWidth) - d.LeftCol;
        if (cell < 0) continue;
        PlaceCaretAtPoint(*e.Doc, e.Input, MouseButton::Left, cell * d.CharWidth + 2,
                          row * d.LineHeight + 3);
        FinishMouseSelection(*e.Doc, e.Input);
        return;
    }
}

// The modifier bit a modifier key holds down.
unsigned BitOf(int modifier) {
    if (modifier == kKeyControl) return kCtrlHeld;
    if (modifier == kKeyShift) return kShiftHeld;
    return kAltHeld;
}

// A key press as the window routes it: the modifiers go down, then the key with its text,
// the key comes up (where Ctrl+Down's pop-up gives a word, or nothing), the modifiers last.
void Press(Editor& e, Run& r, const KeyPress& p) {
    unsigned held = 0;
    for (const int m : p.Modifiers) {
        HandleKeyDown(*e.Doc, e.Input, m, held);
        held |= BitOf(m);
    }
    if (HandleKeyDown(*e.Doc, e.Input, p.Key, p.Shift).AnalyseSource) AnalyseSource(*e.Doc);
    if (!p.Text.empty() && KeyTypesText(p.Shift)) TypeText(*e.Doc, e.Input, p.Text);
    const CompletionRequest request = HandleKeyUp(*e.Doc, e.Input, p.Key);
    if (request.Open) ApplyCompletion(*e.Doc, e.Input, request, r.Pick(kChosen));
    for (auto m = p.Modifiers.rbegin(); m != p.Modifiers.rend(); ++m) HandleKeyUp(*e.Doc, e.Input, *m);
}

// Columns where characters start on `line`, and the one past its end.
std::vector<int> CharacterStarts(const std::string& line) {
    std::vector<int> cols;
    for (size_t k = 0; k <= line.size(); ++k) {
        cols.push_back(static_cast<int>(k) + 1);
        if (k < line.size() && RoleOfByte(line, k) == ByteRole::Lead) ++k;
    }
    return cols;
}

// Half the time a selection is made before the step: whole lines or a run of characters.
void MaybeSelect(Editor& e, Run& r) {
    const DocumentState& d = *e.Doc;
    switch (r.Pick(4)) {
        case 0: {
            r.Detail += " (lines selected)";
            const int from = r.Pick(d.LastLine + 1);
            int to = r.Pick(d.LastLine + 2);
            if (to == from) to = from + 1;
            e.SelectLines(from, std::min(to, d.LastLine));
            if (e.Doc->Selection.Start.Line == e.Doc->Selection.End.Line) e.Caret(from, 1);
            break;
        }
        case 1: {
            r.Detail += " (characters selected)";
            const int line = r.Pick(d.LastLine + 1);
            const std::vector<int> cols = CharacterStarts(e[line]);
            e.SelectColumns(line, cols[static_cast<size_t>(r.Pick(static_cast<int>(cols.size())))],
                            cols[static_cast<size_t>(r.Pick(static_cast<int>(cols.size())))]);
            break;
        }
        default:
            break;
    }
}

std::vector<NamedStep> Steps() {
    std::vector<NamedStep> steps;
    // Each row of the key table with exactly its modifiers.
    for (const KeyTableRow& row : KeyTable()) {
        KeyPress p;
        p.Key = row.Key;
        p.Shift = row.Mods;
        if (row.Mods & kCtrlHeld) p.Modifiers.push_back(kKeyControl);
        if (row.Mods & kShiftHeld) p.Modifiers.push_back(kKeyShift);
        const std::string name = "key " + std::to_string(row.Key) + "/" + std::to_string(row.Mods);
        steps.push_back({name, [p](Editor& e, Run& r) {
                             MaybeSelect(e, r);
                             Press(e, r, p);
                         }});
    }
    // Any key the key names know, with any modifiers, as the desktop gives it with its text.
    steps.push_back({"any-key", [](Editor& e, Run& r) {
                         static const std::vector<std::string> kNames = KnownKeyNames();
                         static const char* const kMods[] = {"", "", "shift+", "ctrl+", "alt+", "ctrl+shift+"};
                         const std::string name =
                             std::string(r.Pick(kMods)) + kNames[static_cast<size_t>(r.Pick(static_cast<int>(kNames.size())))];
                         r.Detail = " " + name;
                         const ParsedKeys keys = ParseKeys(name);
                         ASSERT_TRUE(keys.Error.empty()) << name;
                         MaybeSelect(e, r);
                         for (const KeyPress& p : keys.Tokens[0].Presses) Press(e, r, p);
                     }});
    for (const PopupEditCommand& c : PopupEditCommands()) {
        steps.push_back({c.Item, [run = c.Run](Editor& e, Run& r) {
                             if (r.Pick(3) == 0) e.Clipboard.SetForeignText(r.ClipText());
                             MaybeSelect(e, r);
                             run(*e.Doc, e.Clipboard);
                         }});
    }
    const std::vector<NamedStep> others = {
        {"type",
         [](Editor& e, Run& r) {
             MaybeSelect(e, r);
             e.Type(r.Pick(kTyped));
         }},
        {"commit",
         [](Editor& e, Run& r) {
             MaybeSelect(e, r);
             CommitInputText(*e.Doc, e.Input, r.Pick(kTyped));
         }},
        {"mouse",
         [](Editor& e, Run& r) {
             const int w = e.View.PaneWidth, h = e.View.PaneHeight;
             PlaceCaretAtPoint(*e.Doc, e.Input, MouseButton::Left, r.Pick(w / 4), r.Pick(h));
             for (int i = r.Pick(3); i > 0; --i) {
                 if (DragSelectTo(*e.Doc, e.Input, r.Pick(w / 4), r.Pick(h + 40) - 20) ==
                     DragTimer::Run) {
                     DragScrollTick(*e.Doc, e.Input, r.Pick(2) ? -5 : h + 5);
                 }
             }
             FinishMouseSelection(*e.Doc, e.Input);
         }},
        {"dblclick", [](Editor& e, Run&) { SelectWordAtDoubleClick(*e.Doc, e.Input); }},
        {"wheel", [](Editor& e, Run& r) { e.Wheel(r.Pick(2) ? 1 + r.Pick(2) : -1 - r.Pick(2)); }},
        {"scrollbar", [](Editor& e, Run& r) { e.ScrollBarTo(r.Pick(e.Doc->LastLine + 2)); }},
        {"c-i",
         [](Editor& e, Run& r) {
             if (r.Pick(2)) ClickOnACall(e);
             editortest::OneDocument windows(*e.Doc);
             FunctionInExecute(windows, *r.Ring);
         }},
        {"c-u",
         [](Editor& e, Run& r) {
             editortest::OneDocument windows(*e.Doc);
             FunctionOutExecute(windows, *r.Ring);
         }},
        {"text-edit", RandomTextEdit},
        {"undo", [](Editor& e, Run&) { Undo(*e.Doc); }},
        {"redo", [](Editor& e, Run&) { Redo(*e.Doc); }},
        {"tick", [](Editor& e, Run&) { e.Tick(); }},
    };
    steps.insert(steps.end(), others.begin(), others.end());
    return steps;
}

void UndoEverything(DocumentState& doc) {
    for (int guard = 0; guard < 4 * kUndoRecords; ++guard) {
        const UndoRecord& top = doc.UndoRing[doc.UndoTop];
        if (doc.UndoTop == doc.UndoNext || top.UndoState != 1) return;
        ++doc.UndoGroupCounter;
        Undo(doc);
    }
}

void RunSequences() {
    const std::vector<NamedStep> steps = Steps();
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        Run r(seed);
        // Every fourth run starts from a file that loading has to repair.
        const bool loaded = seed % 4 == 0;
        Editor e(loaded ? std::vector<std::string>{} : r.Document(), 2 + r.Pick(7));
        e.Doc->FilePath = "/t.c";
        if (loaded) {
            LoadDocumentBytes(*e.Doc, r.FileWithStrayLeadBytes(), false);
            ASSERT_EQ(e.Dialogs.Shown.size(), 1u) << "seed " << seed;
            const std::string bad = Invariants(e, false);
            ASSERT_TRUE(bad.empty()) << "seed " << seed << " as loaded: " << bad;
        } else {
            e.Doc->NeedsRescan = true;  // analysed as after loading
            RecomputeAll(*e.Doc);
        }
        const std::vector<std::string> original = e.Text();
        const std::string originalBytes = DocumentBytes(*e.Doc);
        e.Caret(r.Pick(static_cast<int>(original.size())), 1);
        std::vector<std::string> done;
        std::set<std::vector<std::string>> existed{original};
        for (int i = 0; i < kStepsPerRun; ++i) {
            const NamedStep& s = steps[static_cast<size_t>(r.Pick(static_cast<int>(steps.size())))];
            r.Detail.clear();
            s.Do(e, r);
            done.push_back(s.Name + r.Detail);
            const std::string bad = Invariants(e, true);
            ASSERT_TRUE(bad.empty()) << "seed " << seed << " after " << Joined(done) << ": " << bad;
            if (s.Name == "undo") {
                ASSERT_TRUE(existed.contains(e.Text()))
                    << "seed " << seed << " after " << Joined(done) << ": undo gave "
                    << ::testing::PrintToString(e.Text());
            }
            existed.insert(e.Text());
        }
        UndoEverything(*e.Doc);
        ASSERT_EQ(e.Text(), original) << "seed " << seed << " after " << Joined(done);
        ASSERT_EQ(DocumentBytes(*e.Doc), originalBytes) << "seed " << seed;
        ASSERT_TRUE(Invariants(e, false).empty())
            << "seed " << seed << ": " << Invariants(e, false);
    }
}

TEST(EditingProperty, RandomEditingKeepsTheInvariantsAndUndoesBackToTheOriginal) { RunSequences(); }

}  // namespace
