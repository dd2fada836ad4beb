// Printing on a recording printer: pagination, page numbers, line ranges, the printer font
// size, bold runs, double-byte cells and TAB stops.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/CommentStates.h"
#include "document/LineTable.h"
#include "support/DocumentList.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedDialogs.h"
#include "view/DocumentPrinter.h"

using namespace torvic;
using testsupport::PrintedText;
using testsupport::RecordingPrinter;

namespace {

constexpr int kCw = 17;       // width of "W" on the recording printer
constexpr int kLh = 35 + 10;  // its "W" height + 10: the row pitch
constexpr int kLeft = 150;    // left margin
constexpr int kTop = 100;     // top margin
constexpr int kTextX = kCw * 7 + kLeft;
constexpr int kPageNumberX = kLeft + 1000;

// A page height that holds exactly `rows` rows.
int HeightForRows(int rows) { return rows * kLh + kTop + 30; }
int RowY(int row) { return row * kLh + kTop; }

std::unique_ptr<DocumentState> Document(const std::vector<std::string>& lines,
                                        int fileType = kTypeC) {
    auto doc = std::make_unique<DocumentState>();
    doc->FileType = fileType;
    SetLastLine(*doc, static_cast<int>(lines.size()) - 1);
    for (size_t i = 0; i < lines.size(); ++i) doc->Lines[i] = lines[i];
    RescanComments(*doc, 0, doc->LastLine);
    return doc;
}

std::unique_ptr<DocumentState> Numbered(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) lines.push_back("x = " + std::to_string(i) + ";");
    return Document(lines);
}

// Rows of a page: one separator line each.
size_t RowsOn(const RecordingPrinter& p, size_t page) { return p.Pages.at(page).Lines.size(); }

std::string PageNumberOn(const RecordingPrinter& p, size_t page) {
    for (const PrintedText& t : p.Pages.at(page).Texts)
        if (t.X == kPageNumberX && t.Y == kTop / 2) return t.Text;
    return "";
}

std::vector<std::string> LineNumbersOn(const RecordingPrinter& p, size_t page) {
    std::vector<std::string> out;
    for (const PrintedText& t : p.Pages.at(page).Texts)
        if (t.X == kCw + kLeft) out.push_back(t.Text);
    return out;
}

// The text of a row as it lands on the cells from the text column on: every byte on its
// cell, so misplaced runs show as gaps or overlaps.
std::string RowCells(const RecordingPrinter& p, int y) {
    std::string cells;
    for (const PrintedText& t : p.TextsAt(0, y)) {
        if (t.X < kTextX) continue;
        EXPECT_EQ(t.CellWidth, kCw);
        const size_t at = static_cast<size_t>((t.X - kTextX) / kCw);
        if (cells.size() < at) cells.resize(at, '.');
        cells.replace(at, std::min(t.Text.size(), cells.size() - at), t.Text);
    }
    return cells;
}

TEST(PrintDocument, PagesRowsAndPageNumbers) {
    struct Case {
        int lines, rowsPerPage;
        std::vector<size_t> rows;
    };
    const Case cases[] = {
        {130, 60, {60, 60, 10}},
        {60, 60, {60}},
        {61, 60, {60, 1}},
        {1, 60, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lines) + " lines");
        auto doc = Numbered(c.lines);
        RecordingPrinter printer;
        printer.Height = HeightForRows(c.rowsPerPage) + kLh - 1;  // a part row is no row
        ASSERT_TRUE(PrintDocument(*doc, printer, "/src/a.c"));
        ASSERT_EQ(printer.Pages.size(), c.rows.size());
        EXPECT_EQ(printer.Ended, 1);
        int line = 0;
        for (size_t page = 0; page < c.rows.size(); ++page) {
            EXPECT_EQ(RowsOn(printer, page), c.rows[page]);
            EXPECT_EQ(PageNumberOn(printer, page),
                      std::to_string(page + 1) + " / " + std::to_string(c.rows.size()));
            const auto numbers = LineNumbersOn(printer, page);
            ASSERT_FALSE(numbers.empty());
            EXPECT_EQ(std::stoi(numbers.front()), line + 1);
            line += static_cast<int>(c.rows[page]);
        }
    }
}

TEST(PrintDocument, HeaderLineNumberSeparatorAndTextPositions) {
    auto doc = Document({"a;", "b;"});
    RecordingPrinter printer;
    ASSERT_TRUE(PrintDocument(*doc, printer, "/src/日本.c"));
    const auto header = printer.TextsAt(0, kTop / 2);
    ASSERT_EQ(header.size(), 2u);
    EXPECT_EQ(header[0].X, kTextX);
    EXPECT_EQ(header[0].Text, "/src/\x93\xfa\x96\x7b.c");  // the caption in CP932
    EXPECT_EQ(header[1].Text, "1 / 1");

    const auto second = printer.TextsAt(0, RowY(1) + 3);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].Text, "   2");
    EXPECT_EQ(second[0].X, kCw + kLeft);
    const auto& line = printer.Pages[0].Lines[1];
    EXPECT_EQ(line.X1, kCw * 5 + kLeft);
    EXPECT_EQ(line.X2, kCw * 5 + kLeft);
    EXPECT_EQ(line.Y1, RowY(1));
    EXPECT_EQ(line.Y2, RowY(2));
    EXPECT_EQ(RowCells(printer, RowY(1)), "b;");
}

TEST(PrintDocument, TheHeaderShowsANameInEitherEncodingAsItsCharacters) {
    const struct {
        const char* caption;
        const char* header;  // CP932
    } cases[] = {
        {"/src/\x93\xfa\x96\x7b.c", "/src/\x93\xfa\x96\x7b.c"},  // 日本.c named in CP932 bytes
        {"/\xE6\x97\xA5/\x83\x5C.c", "/\x93\xfa/\x83\x5C.c"},    // a UTF-8 folder, ソ.c in CP932
        {"/src/\xFF.c", "/src/\\xFF.c"},                         // neither: the byte escaped
    };
    for (const auto& c : cases) {
        auto doc = Document({"a;"});
        RecordingPrinter printer;
        ASSERT_TRUE(PrintDocument(*doc, printer, c.caption));
        const auto header = printer.TextsAt(0, kTop / 2);
        ASSERT_EQ(header.size(), 2u);
        EXPECT_EQ(header[0].Text, c.header) << c.header;
    }
}

// A header longer than the room before the page number's usual place takes the line's width:
// the page number goes to the right end, the path loses its start, never its file name.
TEST(PrintDocument, ALongPathInTheHeaderTakesTheLineUpToThePageNumber) {
    constexpr int kLineEnd = kTextX + (2400 - 30 - kTextX) / kCw * kCw;  // the text area's end
    const std::string deep = "/home/user/projects/" + std::string(200, 'd') + "/src/main_loop.c";
    const std::string fitsTheLine = "/home/" + std::string(80, 'f') + "/wide.c";
    // 日本 repeated: a cut one byte off would leave a trail byte at the front.
    std::string japanese = "/";
    while (japanese.size() < 300) japanese += "日本";
    japanese += "/x.c";
    const std::string longName = "/src/" + std::string(150, 'n') + ".c";
    struct Case {
        std::string path;
        std::string start, end;  // CP932 bytes the header starts and ends with
        int pageNumberX;
    };
    const Case cases[] = {
        {"/src/a.c", "/src/a.c", "/src/a.c", kPageNumberX},
        {fitsTheLine, "/home/", "/wide.c", kLineEnd - 5 * kCw},  // whole, though past 1000
        {deep, "\x81\x63", "/src/main_loop.c", kLineEnd - 5 * kCw},
        {japanese, "\x81\x63", "\x96\x7b/x.c", kLineEnd - 5 * kCw},
        {longName, "\x81\x63/", longName.substr(5), kLineEnd - 5 * kCw},  // a name wider than the line
    };
    for (const Case& c : cases) {
        auto doc = Document({"a;"});
        RecordingPrinter printer;
        ASSERT_TRUE(PrintDocument(*doc, printer, c.path));
        const auto header = printer.TextsAt(0, kTop / 2);
        ASSERT_EQ(header.size(), 2u) << c.path;
        const std::string& text = header[0].Text;
        EXPECT_EQ(header[1].Text, "1 / 1");
        EXPECT_EQ(header[1].X, c.pageNumberX) << c.path;
        if (c.path != longName) {
            // Two cells kept free before the page number, and no more room left unused.
            const int cells = (c.pageNumberX - kTextX) / kCw - 2;
            EXPECT_LE(static_cast<int>(text.size()), cells) << c.path;
            if (c.start == "\x81\x63") {
                EXPECT_GE(static_cast<int>(text.size()), cells - 1) << c.path;
            }
        }
        EXPECT_EQ(text.substr(0, c.start.size()), c.start) << c.path;
        ASSERT_GE(text.size(), c.end.size());
        EXPECT_EQ(text.substr(text.size() - c.end.size()), c.end) << c.path;
        // Whole characters only: after "…" a double-byte character starts.
        if (c.path == japanese) {
            const std::string first = text.substr(2, 2);
            EXPECT_TRUE(first == "\x93\xfa" || first == "\x96\x7b");
        }
    }
    // Without page numbers the header has the whole line.
    auto doc = Document({"a;"});
    RecordingPrinter printer;
    ASSERT_TRUE(PrintLineRange(*doc, printer, deep, 0, 0));
    const auto header = printer.TextsAt(0, kTop / 2);
    ASSERT_EQ(header.size(), 1u);
    EXPECT_GE(static_cast<int>(header[0].Text.size()), (kLineEnd - kTextX) / kCw - 1);
    EXPECT_LE(static_cast<int>(header[0].Text.size()), (kLineEnd - kTextX) / kCw);
}

TEST(PrintLineRange, RowsWithoutPageNumbers) {
    struct Case {
        int first, last, rowsPerPage;
        std::vector<std::vector<std::string>> numbers;  // line numbers per page
    };
    const Case cases[] = {
        {20, 24, 60, {{"  21", "  22", "  23", "  24", "  25"}}},
        {10, 5, 60, {{"  11"}}},  // first > last: line first alone
        {7, 7, 3, {{"   8"}}},
        {0, 3, 3, {{"   1", "   2", "   3"}, {"   4"}}},
        {0, 2, 3, {{"   1", "   2", "   3"}}},  // a full page ends the job
        {38, 90, 3, {{"  39", "  40"}}},        // past the last line: up to it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + ".." + std::to_string(c.last));
        auto doc = Numbered(40);
        RecordingPrinter printer;
        printer.Height = HeightForRows(c.rowsPerPage);
        ASSERT_TRUE(PrintLineRange(*doc, printer, "sel.c", c.first, c.last));
        ASSERT_EQ(printer.Pages.size(), c.numbers.size());
        for (size_t page = 0; page < c.numbers.size(); ++page) {
            EXPECT_EQ(LineNumbersOn(printer, page), c.numbers[page]);
            EXPECT_EQ(PageNumberOn(printer, page), "");
            EXPECT_EQ(printer.TextsAt(page, kTop / 2).size(), 1u);  // the header alone
        }
    }
}

TEST(PrintDocument, PrinterFontSizeFollowsTheScreenSize) {
    const struct {
        int fontSizeIndex, screenPoints, printPoints;
    } cases[] = {{0, 14, 8}, {1, 10, 6}, {2, 17, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screenPoints);
        auto doc = Document({"int a;"});
        doc->FontSizeIndex = c.fontSizeIndex;
        RecordingPrinter printer;
        ASSERT_TRUE(PrintDocument(*doc, printer, "a.c"));
        for (const PrintedText& t : printer.Pages[0].Texts) EXPECT_EQ(t.Points, c.printPoints);
    }
}

TEST(PrintLine, ReservedWordsTypesAndNumbersPrintBold) {
    auto doc = Document({"while (x)", "return 42;"});
    RecordingPrinter printer;
    ASSERT_TRUE(PrintDocument(*doc, printer, "a.c"));
    for (int row : {0, 1}) {
        std::string bold, regular;
        for (const PrintedText& t : printer.TextsAt(0, RowY(row)))
            (t.Bold ? bold : regular) += t.Text;
        if (row == 0) {
            EXPECT_EQ(bold, "while");
            EXPECT_EQ(regular, " (x)");
        } else {
            EXPECT_EQ(bold, "return42");
        }
    }
    EXPECT_EQ(RowCells(printer, RowY(0)), "while (x)");
    EXPECT_EQ(RowCells(printer, RowY(1)), "return 42;");
}

TEST(PrintLine, CellsOfDoubleByteCharactersAndTabs) {
    struct Case {
        const char* line;
        int tabWidth;
        const char* cells;
    };
    const Case cases[] = {
        {"a\x8a\xbf"
         "b",
         4,
         "a\x8a\xbf"
         "b"},  // 漢 on cells 1 and 2, b on 3
        {"a\tb", 4, "a   b"},
        {"abcd\tb", 4, "abcd    b"},  // at a stop: a whole TAB width
        {"a\tb\tc", 8, "a       b       c"},
        {"\x8a\xbf\tx", 4, "\x8a\xbf  x"},              // counted in cells, not bytes
        {"\x8a\xbf\x8e\x9a!", 4, "\x8a\xbf\x8e\x9a!"},  // 漢字!
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto doc = Document({c.line}, kTypeTxt);
        doc->TabWidth = c.tabWidth;
        RecordingPrinter printer;
        ASSERT_TRUE(PrintDocument(*doc, printer, "a.txt"));
        EXPECT_EQ(RowCells(printer, RowY(0)), c.cells);
        for (const PrintedText& t : printer.TextsAt(0, RowY(0))) {
            // A double-byte run is never mixed with single bytes.
            const bool wide = static_cast<unsigned char>(t.Text[0]) >= 0x81;
            if (wide) {
                EXPECT_EQ(t.Text.find_first_of("ab!x \t"), std::string::npos) << t.Text;
            }
        }
    }
}

// A paper width that holds `cells` text cells.
int WidthForCells(int cells) { return kTextX + cells * kCw + 30; }

// A line wider than the paper goes on under the text, "+" in the line-number column, every
// byte printed once; a double-byte character is never split at the edge.
TEST(PrintLine, ALongLineWrapsAtTheRightMargin) {
    struct Case {
        const char* line;
        std::vector<std::string> rows;  // the cells of each row
    };
    const Case cases[] = {
        {"abcdefghij", {"abcdefghij"}},  // exactly the width: one row
        {"abcdefghijklmnopqrstuvw", {"abcdefghij", "klmnopqrst", "uvw"}},
        // 漢 would take cells 10 and 11: it starts the next row, cell 10 left empty.
        {"abcdefghi\x8a\xbfx", {"abcdefghi", "\x8a\xbfx"}},
        {"\x8a\xbf\x8a\xbf\x8a\xbf\x8a\xbf\x8a\xbf\x8a\xbf", {"\x8a\xbf\x8a\xbf\x8a\xbf\x8a\xbf\x8a\xbf", "\x8a\xbf"}},
        {"a\tb\tc\td", {"a   b   c ", "  d"}},  // TAB stops counted along the whole line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto doc = Document({c.line, "z;"}, kTypeTxt);
        doc->TabWidth = 4;
        RecordingPrinter printer;
        printer.Width = WidthForCells(10);
        ASSERT_TRUE(PrintDocument(*doc, printer, "a.txt"));
        std::vector<std::string> rows;
        for (size_t r = 0; r < c.rows.size(); ++r) rows.push_back(RowCells(printer, RowY(static_cast<int>(r))));
        EXPECT_EQ(rows, c.rows);
        std::vector<std::string> numbers(c.rows.size(), "   +");
        numbers[0] = "   1";
        numbers.push_back("   2");
        EXPECT_EQ(LineNumbersOn(printer, 0), numbers);
        EXPECT_EQ(RowCells(printer, RowY(static_cast<int>(c.rows.size()))), "z;");
        EXPECT_EQ(RowsOn(printer, 0), numbers.size());
    }
}

// A reserved word cut at the edge is bold on both rows.
TEST(PrintLine, AWrappedWordKeepsItsWeight) {
    auto doc = Document({"x = 1; return 2;"});
    RecordingPrinter printer;
    printer.Width = WidthForCells(10);
    ASSERT_TRUE(PrintDocument(*doc, printer, "a.c"));
    std::vector<std::string> bold;
    for (int row : {0, 1})
        for (const PrintedText& t : printer.TextsAt(0, RowY(row)))
            if (t.Bold) bold.push_back(t.Text);
    EXPECT_EQ(bold, (std::vector<std::string>{"1", "ret", "urn", "2"}));
}

// Wrapped rows push the lines after them down, over the page break, and count in the pages.
TEST(PrintDocument, WrappedRowsMoveThePageBreaks) {
    auto doc = Document({"a;", std::string(25, 'b'), "c;", "d;"});
    for (const bool whole : {true, false}) {
        SCOPED_TRACE(whole ? "document" : "line range");
        RecordingPrinter printer;
        printer.Width = WidthForCells(10);
        printer.Height = HeightForRows(3);
        ASSERT_TRUE(whole ? PrintDocument(*doc, printer, "a.c")
                          : PrintLineRange(*doc, printer, "a.c", 0, 3));
        ASSERT_EQ(printer.Pages.size(), 2u);
        EXPECT_EQ(LineNumbersOn(printer, 0), (std::vector<std::string>{"   1", "   2", "   +"}));
        EXPECT_EQ(LineNumbersOn(printer, 1), (std::vector<std::string>{"   +", "   3", "   4"}));
        EXPECT_EQ(PageNumberOn(printer, 1), whole ? "2 / 2" : "");
        EXPECT_EQ(PageNumberOn(printer, 0), whole ? "1 / 2" : "");
    }
}

TEST(PrintDocument, PageHoldingNoRowPrintsOneRowAPage) {
    auto doc = Numbered(3);
    RecordingPrinter printer;
    printer.Height = 50;  // less than the margins
    ASSERT_TRUE(PrintDocument(*doc, printer, "a.c"));
    ASSERT_EQ(printer.Pages.size(), 3u);
    EXPECT_EQ(PageNumberOn(printer, 2), "3 / 3");
    RecordingPrinter range;
    range.Height = 0;
    ASSERT_TRUE(PrintLineRange(*doc, range, "a.c", 0, 2));
    EXPECT_EQ(range.Pages.size(), 3u);
}

TEST(PrintDocument, PrinterThatCannotStartPrintsNothing) {
    auto doc = Numbered(3);
    RecordingPrinter printer;
    printer.FailToBegin = true;
    EXPECT_FALSE(PrintDocument(*doc, printer, "a.c"));
    EXPECT_FALSE(PrintLineRange(*doc, printer, "a.c", 0, 1));
    EXPECT_TRUE(printer.Pages.empty());
    EXPECT_EQ(printer.Ended, 0);
}

TEST(PrintDocument, AJobThatCannotBeFinishedIsAFailure) {
    testsupport::ScriptedDialogs dialogs;
    auto doc = Numbered(3);
    doc->Dialogs = &dialogs;
    RecordingPrinter printer;
    printer.FailToEnd = true;
    EXPECT_FALSE(PrintDocument(*doc, printer, "a.c"));
    EXPECT_FALSE(PrintLineRange(*doc, printer, "a.c", 0, 1));
    // The print dialog's PDF file that could not be written: the same message as a printer
    // that cannot start.
    dialogs.PrintAnswers = {true, true};
    testsupport::DocumentList windows;
    PrintWithDialog(*doc, printer, "a.c", windows);
    doc->Selection.Start.Line = 0;
    doc->Selection.End.Line = 2;
    PrintSelectionWithDialog(*doc, printer, "a.c", windows);
    EXPECT_EQ(dialogs.Kinds(), (std::vector<std::string>{"print", "error", "print", "error"}));
    EXPECT_EQ(dialogs.Shown[1].Text, "印刷できません");
    EXPECT_EQ(printer.Ended, 4);
}

TEST(PrintCommands, PrintDialogDecidesAndThePopupCommandsCollapseTheSelection) {
    const struct {
        bool confirmed, printerFails;
        std::vector<std::string> shown;
        std::vector<std::string> numbers;
    } cases[] = {
        {true, false, {"print"}, {"   3", "   4", "   5", "   6"}},
        {false, false, {"print"}, {}},
        {true, true, {"print", "error"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.confirmed) + std::to_string(c.printerFails));
        testsupport::ScriptedDialogs dialogs;
        RecordingPrinter printer;
        printer.FailToBegin = c.printerFails;
        auto doc = Numbered(10);
        doc->Dialogs = &dialogs;
        // A line selection made upwards: lines 2..5, the caret's line 6 not in it.
        doc->Selection.Start.Line = 6;
        doc->Selection.End.Line = 2;
        dialogs.PrintAnswers = {c.confirmed};
        testsupport::DocumentList windows;
        PrintSelectionWithDialog(*doc, printer, "a.c", windows);
        EXPECT_EQ(dialogs.Kinds(), c.shown);
        EXPECT_EQ(doc->Selection.End.Line, 6);
        EXPECT_EQ(printer.Pages.empty() ? std::vector<std::string>{} : LineNumbersOn(printer, 0),
                  c.numbers);

        RecordingPrinter whole;
        whole.FailToBegin = c.printerFails;
        dialogs.PrintAnswers = {c.confirmed};
        PrintWithDialog(*doc, whole, "a.c", windows);
        EXPECT_EQ(whole.Pages.size(), c.numbers.empty() ? 0u : 1u);
        if (!whole.Pages.empty()) {
            EXPECT_EQ(LineNumbersOn(whole, 0).size(), 10u);
        }
    }
}

}  // namespace
