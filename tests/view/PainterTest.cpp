// The row painter: text runs, colours, selections and the caret.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/BraceDepths.h"
#include "document/CommentStates.h"
#include "document/LineTable.h"
#include "document/TextEdits.h"
#include "document/Undo.h"
#include "support/RecordingCanvas.h"
#include "support/RecordingView.h"
#include "support/ScriptedDialogs.h"
#include "view/ColouredLine.h"
#include "view/TextPanePainter.h"

using namespace torvic;
using testsupport::CanvasCall;

namespace {

// Pixel width of one cell. Every expected X below is a cell index times 8, so cell 5 lands at x
// 40.
constexpr int kCw = 8;   // CharWidth
// Pixel height of one row. Screen row r is drawn at y = r * 16, so row 2 is at 32.
constexpr int kLh = 16;  // LineHeight

// A document shown in a recording view: pane 640 x 160, rows 0..9.
struct Painted {
    // The last line index is lines.size() - 1, so one line gives LastLine 0. It is set before the
    // lines are copied into Lines by index.
    explicit Painted(std::vector<std::string> lines, int fileType = kTypeC) {
        doc = std::make_unique<DocumentState>();
        doc->FileType = fileType;
        SetLastLine(*doc, static_cast<int>(lines.size()) - 1);
        for (size_t i = 0; i < lines.size(); ++i) doc->Lines[i] = lines[i];
        doc->CharWidth = kCw;
        doc->LineHeight = kLh;
        doc->VisibleRows = 9;
        view.Text = &text;
        view.Margin = &margin;
        view.PaneWidth = 640;
        // A pane height of 160 holds ten 16-pixel rows, which is why later tests look at rows up
        // to y = 9 * kLh.
        view.PaneHeight = 160;
        // View and Dialogs point at members of this same object, so the document is only usable
        // while this Painted stays where it was built.
        doc->View = &view;
        doc->Dialogs = &dialogs;
    }
    std::unique_ptr<DocumentState> doc;
    testsupport::RecordingView view;
    testsupport::RecordingCanvas text, margin;
    testsupport::ScriptedDialogs dialogs;
};

// One expected text output. Bold defaults to false, so most expected runs leave it out.
struct Run {
    std::string text;
    int x;
    platform::Rgb colour;
    platform::Rgb background;
    bool bold = false;
};

// Runs are compared in order, and the call count must match exactly. Each call must also use a
// cell width of kCw: one cell per byte drawn.
void ExpectRuns(const std::vector<CanvasCall>& calls, const std::vector<Run>& want) {
    ASSERT_EQ(calls.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(calls[i].Text, want[i].text) << i;
        EXPECT_EQ(calls[i].X, want[i].x) << want[i].text;
        EXPECT_EQ(calls[i].Colour, want[i].colour) << want[i].text;
        EXPECT_EQ(calls[i].Background, want[i].background) << want[i].text;
        EXPECT_EQ(calls[i].Bold, want[i].bold) << want[i].text;
        EXPECT_EQ(calls[i].CellWidth, kCw) << want[i].text;
    }
}

// "if" is a reserved word (bold white), the parentheses are cyan, and "[EOF]" follows the last
// byte at cell 5 = 40. One fill clears from there to the pane width, and the last line gets no end
// mark.
TEST(PaintRow, OneTextOutputPerRunAndEofAfterTheLastLine) {
    Painted p({"if(x)"});
    PaintRow(*p.doc, 0);
    ExpectRuns(p.text.TextsAt(0), {
                                      {"if", 0, kWhite, kPaneColour, true},
                                      {"(", 16, kCyan, kPaneColour},
                                      {"x", 24, kWhite, kPaneColour},
                                      {")", 32, kCyan, kPaneColour},
                                      {"[EOF]", 40, kGrey, kPaneColour},
                                  });
    const auto fills = p.text.Of("fill");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].X, 40);
    EXPECT_EQ(fills[0].X2, 640);
    EXPECT_EQ(fills[0].Colour, kPaneColour);
    EXPECT_TRUE(p.text.Of("line").empty());
}

// A line that is not the last gets an end mark: two strokes anchored after its last cell. Here x =
// 2 cells = 16 and y0 = row height - 14 = 2, so the first stroke runs from (26, 7) to (21, 12).
TEST(PaintRow, EndMarkOnEveryLineButTheLast) {
    Painted p({"ab", "c"});
    PaintRow(*p.doc, 0);
    const auto lines = p.text.Of("line");
    ASSERT_EQ(lines.size(), 2u);
    const int x = 2 * kCw, y0 = kLh - 14;
    EXPECT_EQ(lines[0].X, x + 10);
    EXPECT_EQ(lines[0].Y, y0 + 5);
    EXPECT_EQ(lines[0].X2, x + 5);
    EXPECT_EQ(lines[0].Y2, y0 + 10);
    EXPECT_EQ(lines[1].X2, x + 10);
    EXPECT_EQ(lines[1].Colour, kGrey);
    for (const CanvasCall& c : p.text.Of("text")) EXPECT_NE(c.Text, "[EOF]");
}

// The first line has four operator runs ("=", "+", "-", ";"). It is drawn as one white run, with a
// cyan overlay the length of the line that holds blanks where other bytes are. The second line has
// only three operator runs ("=", "+", ";").
TEST(PaintRow, OperatorsMergeIntoPlainRunsFromFourOperatorRuns) {
    Painted p({"a = b + c - d;", "a = b + c;"});
    PaintRow(*p.doc, 0);
    ExpectRuns(p.text.TextsAt(0), {{"a = b + c - d;", 0, kWhite, kPaneColour}});
    const auto over = p.text.Of("over");
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0].Text, "  =   +   -  ;");
    EXPECT_EQ(over[0].Colour, kCyan);
    EXPECT_EQ(over[0].X, 0);

    // Three operator runs: every run is drawn in its own colour.
    PaintRow(*p.doc, 1);
    ExpectRuns(p.text.TextsAt(kLh), {
                                        {"a ", 0, kWhite, kPaneColour},
                                        {"= ", 16, kCyan, kPaneColour},
                                        {"b ", 32, kWhite, kPaneColour},
                                        {"+ ", 48, kCyan, kPaneColour},
                                        {"c", 64, kWhite, kPaneColour},
                                        {";", 72, kCyan, kPaneColour},
                                        {"[EOF]", 80, kGrey, kPaneColour},
                                    });
    // Calls are not cleared between the rows, so this count still includes the first row's
    // overlay. The second row adds none.
    EXPECT_EQ(p.text.Of("over").size(), 1u);
}

TEST(PaintRow, MergedRowKeepsNonPlainRunsApart) {
    // A literal between plain runs ends the merged run; the overlay stays cell-aligned.
    Painted p({"x = \"s\" + f(y) - 1;"});
    // LeftCol 1 moves every X one cell left, so the first run and the overlay both start at -8.
    p.doc->LeftCol = 1;
    PaintRow(*p.doc, 0);
    const auto texts = p.text.TextsAt(0);
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0].Text, "x = ");
    EXPECT_EQ(texts[0].X, -kCw);
    EXPECT_EQ(texts[1].Text, "\"s\" ");
    EXPECT_EQ(texts[1].Colour, kYellow);
    const auto over = p.text.Of("over");
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0].X, -kCw);
    EXPECT_EQ(over[0].Text.size(), p.doc->Lines[0].size());
    EXPECT_EQ(over[0].Text.substr(0, 3), "  =");
}

TEST(PaintRow, DoubleByteTextOnRedWithKanjiCheck) {
    // Both KanjiCheck settings run the same rows. Only the background of the double-byte pair
    // depends on the setting.
    for (const bool check : {true, false}) {
        Painted p({"a\x81\x40+b", "\"\x81\x40\"", "a\x82\xa0"});
        p.doc->KanjiCheck = check;
        const platform::Rgb behind = check ? kRed : kPaneColour;
        PaintRow(*p.doc, 0);
        // The pair "\x81\x40" takes two cells, 1 and 2 (x 8..23), so "+" starts at cell 3 = 24.
        ExpectRuns(p.text.TextsAt(0),
                   {
                       {"a", 0, kWhite, kPaneColour},
                       {"\x81\x40", 8, kWhite, behind},
                       {"+", 24, kCyan, kPaneColour},  // the red ends with the double-byte text
                       {"b", 32, kWhite, kPaneColour},
                   });
        // Inside a literal the literal's colour holds; double-byte text is a run of its own.
        PaintRow(*p.doc, 1);
        ExpectRuns(p.text.TextsAt(kLh), {
                                            {"\"", 0, kYellow, kPaneColour},
                                            {"\x81\x40", 8, kYellow, kPaneColour},
                                            {"\"", 24, kYellow, kPaneColour},
                                        });
        // A line that ends in double-byte text: the rest of its row stays on the pane colour.
        p.text.Calls.clear();
        PaintRow(*p.doc, 2);
        const auto fills = p.text.Of("fill");
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].Colour, kPaneColour);
        EXPECT_EQ(p.text.TextsAt(2 * kLh).back().Background, kPaneColour);  // "[EOF]" too
    }
}

// The cells of a ColouredLine that are double-byte text (class 13), as the pane lays them out.
std::vector<bool> KanjiCells(std::string_view cl, int tabWidth) {
    std::vector<bool> cells;
    // Bytes count as plain until the first marker.
    unsigned char k = kClassPlain;
    for (size_t i = 0; i < cl.size();) {
        // A marker byte and the class byte after it only switch the class and take no cell.
        if (cl[i] == kMarkerByte) {
            k = static_cast<unsigned char>(cl[i + 1]);
            i += 2;
            continue;
        }
        // A TAB fills up to the next stop, counted from the cells so far. With tabWidth 4 and 5
        // cells it takes 3 cells; any other byte takes one, so a double-byte pair gives two.
        const size_t n =
            cl[i] == '\t' ? static_cast<size_t>(tabWidth) - cells.size() % static_cast<size_t>(tabWidth) : 1;
        cells.insert(cells.end(), n, k == kClassKanji);
        ++i;
    }
    return cells;
}

// The rows mix type names, macros, literals, comments, TABs and operator-heavy text around
// double-byte pairs. Red must fall on exactly the cells that BuildColouredLine marks as
// double-byte.
TEST(PaintRow, RedBackgroundExactlyWhereTheColourRulesPutDoubleByteText) {
    // Rows drawn run by run and rows whose operators are merged into the plain runs.
    const std::vector<std::string> lines = {
        "TPCB x;\x81\x40/* \x93\xfa\x96\x7b */",
        "a = \x81\x40" "b + c - d * e;\x82\xa0",
        "\x81\x40\x81\x40\tif (x) { y(); } \x93\xfa",
        "s = \"\x93\xfa\"; \x81\x40& p;",
        "\x82\xa0while\x82\xa0MAX\x82\xa0",
    };
    Painted p(lines);
    // Registering these names gives "TPCB" and "MAX" runs of their own classes next to the
    // double-byte text.
    p.doc->TypeNames.Add("TPCB");
    p.doc->MacroNames.Add("MAX");
    p.doc->KanjiCheck = true;
    for (size_t row = 0; row < lines.size(); ++row) {
        // Each row is checked alone, so only its own calls may be counted.
        p.text.Calls.clear();
        PaintRow(*p.doc, static_cast<int>(row));
        const std::vector<bool> kanji =
            KanjiCells(BuildColouredLine(*p.doc, static_cast<int>(row), false), p.doc->TabWidth);
        std::vector<bool> red(kanji.size(), false);
        for (const CanvasCall& c : p.text.Of("text")) {
            if (c.Text == "[EOF]") continue;
            // Each text call covers the cells from X / 8 for as many bytes as it draws. A later
            // call overwrites an earlier cell, and cells past the coloured line's end are skipped.
            for (size_t cell = static_cast<size_t>(c.X / kCw), end = cell + c.Text.size();
                 cell < end && cell < red.size(); ++cell) {
                red[cell] = c.Background == kRed;
            }
        }
        EXPECT_EQ(red, kanji) << lines[row];
        for (const CanvasCall& f : p.text.Of("fill")) EXPECT_EQ(f.Colour, kPaneColour) << lines[row];
    }
}

// One cell of a painted row: its byte and how it looks.
struct Cell {
    char Byte = 0;
    platform::Rgb Colour, Background;
    // Defaulted equality compares the byte and both colours, so a vector comparison reports any
    // cell that differs.
    bool operator==(const Cell&) const = default;
};

// The cells first .. first + count - 1 of a line as its whole ColouredLine colours them.
std::vector<Cell> CellsOfColouredLine(std::string_view cl, int tabWidth, bool kanjiCheck,
                                      int first, int count) {
    std::vector<Cell> cells;
    // The look starts as plain until the first marker sets another class.
    ClassLook look = LookOfClass(kClassPlain, kanjiCheck);
    for (size_t i = 0; i < cl.size(); ++i) {
        if (cl[i] == kMarkerByte) {
            // The pre-increment consumes the class byte that follows the marker.
            look = LookOfClass(static_cast<unsigned char>(cl[++i]), kanjiCheck);
            continue;
        }
        // TABs expand to blanks up to the next stop, counted from the start of the whole line, not
        // from `first`.
        const size_t n = cl[i] == '\t' ? static_cast<size_t>(tabWidth) - cells.size() % static_cast<size_t>(tabWidth) : 1;
        cells.insert(cells.end(), n, Cell{cl[i] == '\t' ? ' ' : cl[i], look.Text, look.Background});
    }
    // Resizing pads with default cells past the line's end, or cuts off what lies beyond. The
    // result therefore always has `count` cells: first 20011 and count 80 give cells 20011..20090.
    cells.resize(static_cast<size_t>(first + count));
    return {cells.begin() + first, cells.end()};
}

// The cells 0 .. count - 1 of the pane as the recorded calls of row 0 drew them; an operator
// overlay recolours the bytes it draws.
std::vector<Cell> PaintedCells(const testsupport::RecordingCanvas& canvas, int count) {
    std::vector<Cell> cells(static_cast<size_t>(count));
    for (const CanvasCall& c : canvas.Calls) {
        // Only text and overlay calls on row 0 count. "[EOF]" is skipped, so cells past the end
        // stay default as in CellsOfColouredLine.
        if ((c.Kind != "text" && c.Kind != "over") || c.Y != 0 || c.Text == "[EOF]") continue;
        for (size_t j = 0; j < c.Text.size(); ++j) {
            const int at = c.X / kCw + static_cast<int>(j);
            // Runs that start left of the pane (negative X) or reach past `count` only fill the
            // cells inside.
            if (at < 0 || at >= count) continue;
            Cell& cell = cells[static_cast<size_t>(at)];
            if (c.Kind == "text") {
                cell = {c.Text[j], c.Colour, c.Background};
            } else if (c.Text[j] != ' ') {
                cell.Colour = c.Colour;
            }
        }
    }
    return cells;
}

TEST(PaintRow, ALongLineShowsInEveryCellWhatItsWholeColouredLineGives) {
    // Literals, comments, braces, TABs, double-byte text and operators, far past the pane.
    std::string longLine;
    // Each pass adds about 40 bytes, mixing a literal with an escaped quote, a TAB and a comment
    // holding double-byte text. Every third pass (i % 3 == 0) adds a double-byte pair, MAX and an
    // unclosed brace, so brace depth grows along the line.
    for (int i = 0; longLine.size() < 40000; ++i) {
        longLine += "if(x" + std::to_string(i) + "){s=\"a\\\"b\";}\t/* \x93\xfa */";
        longLine += i % 3 ? "p=&q[1]+*r;" : "\x81\x40MAX-2;{";
    }
    Painted p({"int f(void)", longLine, "}"});
    p.doc->MacroNames.Add("MAX");
    p.doc->KanjiCheck = true;
    p.doc->Caret.Row = 2;
    const auto rescan = [&p] {
        RescanComments(*p.doc, 0, p.doc->LastLine);
        ComputeNestDepth(*p.doc, 0, p.doc->LastLine);
    };
    const auto expectSame = [&p](const std::string& step) {
        const auto& line = p.doc->Lines[1];
        const std::string whole = BuildColouredLine(*p.doc, 1, false);
        // The left columns cover the line start, a small offset, the middle of the line, and a
        // window whose 80 cells run past the line's end.
        for (const int left : {0, 7, 20011, static_cast<int>(line.size()) - 60}) {
            p.doc->LeftCol = left;
            p.doc->TopLine = 1;
            p.text.Calls.clear();
            PaintRow(*p.doc, 0);
            EXPECT_EQ(PaintedCells(p.text, 80),
                      CellsOfColouredLine(whole, p.doc->TabWidth, true, left, 80))
                << step << ", from cell " << left;
        }
        p.doc->TopLine = 0;
    };
    rescan();
    expectSame("first paint");
    expectSame("painted again");
    p.doc->Lines[1] += "y=\"z\";";
    expectSame("bytes added at the end");
    // An inserted quote flips literal state for everything after byte 15000. The painted cells
    // must still match the rebuilt coloured line.
    p.doc->Lines[1].insert(15000, "\"");
    expectSame("a quote in the middle");
    p.doc->Lines[1].insert(12000, "{");
    expectSame("a brace in the middle");
    p.doc->Lines[1].erase(9000, 5);
    expectSame("bytes taken out");
    p.doc->Lines[0] += " {";
    rescan();
    expectSame("one brace deeper from the line above");
    // Changing the tab width moves every cell after a TAB, so each left column shows different
    // bytes.
    p.doc->TabWidth = 8;
    expectSame("another tab width");
    p.doc->Lines[1].insert(100, "/*");
    rescan();
    expectSame("a comment opened early");
}

// MAX ends at cell 8, so the TAB at cell 9 pads to the stop at cell 12 with tab width 4. That
// gives "MAX" three blanks, and "x" lands at 12 * 8 = 96.
TEST(PaintRow, BoldRunsTakeExactlyTheirCells) {
    Painted p({"while MAX\tx"});
    p.doc->MacroNames.Add("MAX");
    PaintRow(*p.doc, 0);
    // The TAB inside a bold run becomes blanks up to the stop, counted from the row start.
    ExpectRuns(p.text.TextsAt(0), {
                                      {"while", 0, kWhite, kPaneColour, true},
                                      {" ", 40, kWhite, kPaneColour},
                                      {"MAX   ", 48, kButtonFace, kPaneColour, true},
                                      {"x", 96, kWhite, kPaneColour},
                                      {"[EOF]", 104, kGrey, kPaneColour},
                                  });
}

// The first brace is bold white; the type name and the brace after it are bold cyan. texts[1] is
// the blank between them.
TEST(PaintRow, TypeRunsAndBracesAreBoldCyanOnThePane) {
    Painted p({"{ Point {"});
    p.doc->TypeNames.Add("Point");
    p.doc->KanjiCheck = true;
    PaintRow(*p.doc, 0);
    const auto texts = p.text.TextsAt(0);
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0].Text, "{");
    EXPECT_EQ(texts[0].Colour, kWhite);
    EXPECT_TRUE(texts[0].Bold);
    EXPECT_EQ(texts[2].Text, "Point ");
    EXPECT_EQ(texts[2].Colour, kCyan);
    EXPECT_TRUE(texts[2].Bold);
    EXPECT_EQ(texts[3].Text, "{");
    EXPECT_EQ(texts[3].Colour, kCyan);
    EXPECT_TRUE(texts[3].Bold);
}

// The TAB after the form feed is counted from cell 1, so it pads 3 blanks to the stop at 4. The
// row shows 5 cells, and "x" lands at cell 5 = 40.
TEST(PaintRow, FormFeedShowsAsCaretLButCountsOneCell) {
    Painted p({"\f\tx"});
    PaintRow(*p.doc, 0);
    // "^L" takes two cells on screen, yet the TAB stop is counted from one cell.
    ExpectRuns(p.text.TextsAt(0), {
                                      {"^L   ", 0, kWhite, kPaneColour},
                                      {"x", 40, kWhite, kPaneColour},
                                      {"[EOF]", 48, kGrey, kPaneColour},
                                  });
}

// The TAB expands to 4 cells, so "    ab" fills cells 0..5. The powder-blue fill starts at cell 6,
// the end mark is not drawn, and the margin gets its number.
TEST(PaintSelectedRow, PowderBlueWholeLine) {
    Painted p({"\tab", "x"});
    PaintSelectedRow(*p.doc, 0);
    ExpectRuns(p.text.TextsAt(0), {{"    ab", 0, kBlack, kPowderBlue}});
    const auto fills = p.text.Of("fill");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].X, 6 * kCw);
    EXPECT_EQ(fills[0].Colour, kPowderBlue);
    EXPECT_TRUE(p.text.Of("line").empty());
    EXPECT_EQ(p.margin.Of("text").size(), 1u);
}

// Columns count from 1. Selection columns 2..4 cover cells 1 and 2 ("nt"), and caret column 4 is
// screen cell 3. The composition window sits one pixel right of that cell: 3 * 8 + 1.
TEST(PaintCaretRow, SelectionLabelAndCompositionWindow) {
    Painted p({"int x;"});
    p.doc->Caret.Col = 4;
    p.doc->Selection.Start.Col = 2;
    p.doc->Selection.End.Col = 4;
    PaintCaretRow(*p.doc);
    ExpectRuns(p.text.TextsAt(0), {
                                      {"i", 0, kWhite, kPaneColour, true},
                                      {"nt", 8, kBlack, kYellow},
                                      {" ", 24, kWhite, kPaneColour},
                                      {"x", 32, kWhite, kPaneColour},
                                      {";", 40, kCyan, kPaneColour},
                                      {"[EOF]", 48, kGrey, kPaneColour},
                                  });
    EXPECT_EQ(p.doc->Caret.ScreenCol, 3);
    EXPECT_EQ(p.view.CaretLabel, "行：1  桁：4");
    EXPECT_EQ(p.view.CompositionX, 3 * kCw + 1);
    EXPECT_EQ(p.view.CompositionY, 0);
}

// ScreenCol is the cell of the caret from the line's start. The composition X subtracts LeftCol:
// "abcdef" at column 5 is cell 4, drawn at (4 - 2) * 8 + 1 = 17.
TEST(PaintCaretRow, ScreenColumnOfTheCaret) {
    struct Case {
        const char* line;
        int caretCol, leftCol;
        int want;
    } cases[] = {
        {"\tab", 3, 0, 5},                            // a TAB to its stop
        {"a\tb", 3, 0, 4},   {"\x82\xa0x", 3, 0, 2},  // a double-byte character takes two cells
        {"\fab", 2, 0, 1},  // a form feed counts one cell, though "^L" takes two
        {"ab", 7, 0, 2},    // past the end: the end of the line
        {"abcdef", 5, 2, 4},
    };
    for (const Case& c : cases) {
        Painted p({c.line});
        p.doc->Caret.Col = p.doc->Selection.Start.Col = p.doc->Selection.End.Col = c.caretCol;
        p.doc->LeftCol = c.leftCol;
        PaintCaretRow(*p.doc);
        EXPECT_EQ(p.doc->Caret.ScreenCol, c.want) << c.line;
        EXPECT_EQ(p.view.CompositionX, (c.want - c.leftCol) * kCw + 1) << c.line;
        EXPECT_TRUE(p.dialogs.Shown.empty());
    }
    // Line 12, cell 4.
    std::vector<std::string> lines(14, "abcdef");
    Painted p(lines);
    p.doc->TopLine = 10;
    p.doc->Caret.Row = 1;
    p.doc->Caret.Col = p.doc->Selection.Start.Col = p.doc->Selection.End.Col = 5;
    p.doc->Selection.Start.Line = p.doc->Selection.End.Line = 11;
    PaintCaretRow(*p.doc);
    EXPECT_EQ(p.view.CaretLabel, "行：12  桁：5");
    EXPECT_EQ(p.view.CompositionY, kLh);
}

// A caret where no text is stops a test build; elsewhere it is brought back onto the text
// and the row drawn, and the text and its undo stay as they were.
TEST(PaintCaretRow, ImpossibleCaretIsClampedWithoutEditing) {
    struct Case {
        int row, col;
        int wantRow, wantCol;
        const char* wantText;
    };
    const Case cases[] = {
        {3, 3, 1, 3, "cd"},  // the caret row shows no line: the last line
        {0, 0, 0, 1, "xab"},  // a column before the line's start
    };
    for (const Case& c : cases) {
        Painted p({"ab", "cd"});
        // Inserting at column 1 puts "x" before the first byte, giving "xab". FinishUndo closes
        // that record, so UndoTop is fixed before painting.
        InsertBytes(*p.doc, 0, 1, "x");
        FinishUndo(*p.doc);
        const int undoTop = p.doc->UndoTop;
        p.doc->Caret.Row = c.row;
        p.doc->Caret.Col = p.doc->Selection.Start.Col = p.doc->Selection.End.Col = c.col;
        // In a debug build the call dies with "outside the text". In a release build it runs, and
        // the clamped caret is checked under NDEBUG.
        EXPECT_DEBUG_DEATH(PaintCaretRow(*p.doc), "outside the text");
#ifdef NDEBUG
        EXPECT_EQ(p.doc->Caret.Row, c.wantRow);
        EXPECT_EQ(p.doc->Caret.Col, c.wantCol);
        EXPECT_EQ(p.doc->Selection.End.Col, c.wantCol);
        EXPECT_EQ(p.text.TextsAt(c.wantRow * kLh).front().Text, c.wantText);
#endif
        EXPECT_TRUE(p.dialogs.Shown.empty());
        // Clamping moves only the caret and selection. The text and undo stack are checked
        // unchanged in both build kinds.
        EXPECT_EQ(p.doc->Lines[0], "xab");
        EXPECT_EQ(p.doc->UndoTop, undoTop);
    }
}

// With five lines, rows 0..4 hold text and row 5 and below are cleared.
TEST(RepaintAll, LineSelectionRowsAndClearingBelowTheText) {
    Painted p({"a", "b", "c", "d", "e"});
    p.doc->Selection.Start.Line = 3;
    p.doc->Selection.End.Line = 1;  // lines 1 and 2 are selected, not line 3
    RepaintAll(*p.doc);
    for (int row = 0; row < 5; ++row) {
        const auto texts = p.text.TextsAt(row * kLh);
        ASSERT_FALSE(texts.empty()) << row;
        const bool selected = row == 1 || row == 2;
        EXPECT_EQ(texts[0].Background, selected ? kPowderBlue : kPaneColour) << row;
    }
    EXPECT_TRUE(p.text.TextsAt(5 * kLh).empty());
    for (auto* canvas : {&p.text, &p.margin}) {
        // The last fill in both the text and margin canvases clears from below the last line (y
        // 80) to the pane bottom (160).
        const CanvasCall last = canvas->Of("fill").back();
        EXPECT_EQ(last.Y, 5 * kLh);
        EXPECT_EQ(last.Y2, 160);
        EXPECT_EQ(last.Colour, kPaneColour);
    }
    EXPECT_EQ(p.margin.Of("text").size(), 5u);
}

std::vector<std::string> NumberedLines(int n) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) lines.push_back("line " + std::to_string(i));
    return lines;
}

TEST(RepaintAfterScroll, OneLineScrollPaintsOneRow) {
    Painted p(NumberedLines(100));
    p.doc->TopLine = 1;
    RepaintAfterScroll(*p.doc, 0);
    const auto moves = p.text.Of("move");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].Y, kLh);
    EXPECT_EQ(moves[0].Dy, -kLh);
    EXPECT_EQ(p.margin.Of("move").size(), 1u);
    // Only the uncovered bottom row is drawn, in both panes.
    for (const CanvasCall& c : p.text.Of("text")) EXPECT_EQ(c.Y, 9 * kLh) << c.Text;
    EXPECT_EQ(p.text.TextsAt(9 * kLh).front().Text, "line ");
    const auto numbers = p.margin.Of("text");
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0].Text, "  11");
    EXPECT_EQ(p.view.CaretLabel.rfind("行：2", 0), 0u);

    // One line back up: the band moves down and the top row is drawn again.
    p.text.Calls.clear();
    p.doc->TopLine = 0;
    RepaintAfterScroll(*p.doc, 1);
    ASSERT_EQ(p.text.Of("move").size(), 1u);
    EXPECT_EQ(p.text.Of("move")[0].Dy, kLh);
    for (const CanvasCall& c : p.text.Of("text")) EXPECT_LE(c.Y, kLh);
    EXPECT_FALSE(p.text.TextsAt(0).empty());

    // Half a page or more repaints every row.
    p.text.Calls.clear();
    p.doc->TopLine = 20;
    RepaintAfterScroll(*p.doc, 0);
    EXPECT_TRUE(p.text.Of("move").empty());
    for (int row = 0; row <= 9; ++row) EXPECT_FALSE(p.text.TextsAt(row * kLh).empty()) << row;
}

TEST(ShiftRows, MovesTheBandOneRow) {
    Painted p({"a"});
    // true moves rows 2..5 down by one row (+16); false moves rows 3..9 up (-16). Each move spans
    // the full pane width.
    ShiftRows(*p.doc, true, 2, 5);
    ShiftRows(*p.doc, false, 3, 9);
    const auto moves = p.text.Of("move");
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].Y, 2 * kLh);
    EXPECT_EQ(moves[0].Y2, 5 * kLh);
    EXPECT_EQ(moves[0].Dy, kLh);
    EXPECT_EQ(moves[1].Dy, -kLh);
    EXPECT_EQ(moves[1].X2, 640);
}

TEST(PaintLineNumber, PaddedToFourAndYellowWhenEdited) {
    Painted p(NumberedLines(3));
    struct Case {
        int line;
        const char* want;
    } cases[] = {{0, "   1"}, {98, "  99"}, {99, " 100"}, {9998, "9999"}, {9999, "10000"}};
    for (const Case& c : cases) {
        p.margin.Calls.clear();
        PaintLineNumber(*p.doc, c.line, 32);
        const auto texts = p.margin.Of("text");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].Text, c.want);
        // The text sits at x 1 and 3 pixels below the row top (32 + 3 = 35). The separator stroke
        // stands at the margin width - 2 over the full row height.
        EXPECT_EQ(texts[0].X, 1);
        EXPECT_EQ(texts[0].Y, 35);
        EXPECT_EQ(texts[0].Colour, kButtonFace);
        const auto lines = p.margin.Of("line");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].X, kMarginPaneWidth - 2);
        EXPECT_EQ(lines[0].Y, 32);
        EXPECT_EQ(lines[0].Y2, 32 + kLh);
    }
    // A nonzero LineChanged entry turns that line's number yellow.
    p.doc->LineChanged[1] = 1;
    p.margin.Calls.clear();
    PaintLineNumber(*p.doc, 1, 0);
    EXPECT_EQ(p.margin.Of("text")[0].Colour, kYellow);

    // All visible rows, stopping after the last line.
    p.margin.Calls.clear();
    // Only three lines exist, so ten visible rows still give three numbers.
    PaintAllLineNumbers(*p.doc);
    EXPECT_EQ(p.margin.Of("text").size(), 3u);
}

TEST(DrawCaret, InvertsOnTheActiveWindowAndHidesOtherwise) {
    Painted p({"abc"});
    p.text.WidthW = 9;
    p.text.HeightW = 20;
    p.doc->Caret.Row = 0;
    p.doc->Caret.ScreenCol = 3;
    p.doc->LeftCol = 1;
    p.doc->IsActive = true;
    // The cell size is measured again from the canvas before drawing: width 9 gives CharWidth 10
    // and height 20 gives LineHeight 20. The inverted bar sits at (ScreenCol 3 - LeftCol 1) * 10 +
    // 1 = 21, from y 3 to 17, two pixels wide.
    DrawCaret(*p.doc);
    EXPECT_EQ(p.doc->CharWidth, 10);
    EXPECT_EQ(p.doc->LineHeight, 20);
    const auto inverts = p.text.Of("invert");
    ASSERT_EQ(inverts.size(), 1u);
    EXPECT_EQ(inverts[0].X, 2 * 10 + 1);
    EXPECT_EQ(inverts[0].Y, 3);
    EXPECT_EQ(inverts[0].Y2, 17);
    EXPECT_EQ(inverts[0].CellWidth, 2);

    // An inactive window gets a button-face stroke instead of an inverted bar.
    p.doc->IsActive = false;
    DrawCaret(*p.doc);
    const auto lines = p.text.Of("line");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Colour, kButtonFace);
}

TEST(Painting, WithoutAViewOrCanvasNothingHappens) {
    // First the canvases are missing, then the view itself. Every painting and scrolling entry
    // must return without drawing or opening a dialog.
    Painted p({"abc"});
    p.view.Text = nullptr;
    p.view.Margin = nullptr;
    PaintRow(*p.doc, 0);
    PaintCaretRow(*p.doc);
    RepaintAll(*p.doc);
    DrawCaret(*p.doc);
    p.doc->View = nullptr;
    PaintRow(*p.doc, 0);
    PaintSelectedRow(*p.doc, 0);
    PaintCaretRow(*p.doc);
    RepaintAll(*p.doc);
    ScrollRows(*p.doc, true, kLh);
    ShiftRows(*p.doc, true, 0, 3);
    ClearRowsFrom(*p.doc, 0);
    PaintAllLineNumbers(*p.doc);
    DrawCaret(*p.doc);
    RepaintAfterScroll(*p.doc, 3);
    EXPECT_TRUE(p.text.Calls.empty());
    EXPECT_TRUE(p.dialogs.Shown.empty());
}

}  // namespace
