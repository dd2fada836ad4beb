// Painting the function-list pane on a recording canvas.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "analysis/CScanner.h"
#include "platform/Encoding.h"
#include "support/RecordingCanvas.h"
#include "view/FunctionListPane.h"
#include "view/TextPanePainter.h"

using namespace torvic;

namespace {

// Row n's text runs are looked up at y = n * kRowHeight, so row 1 is at 17 and row 2 at 34.
constexpr int kRowHeight = 17;  // RecordingCanvas: "W" is 16 high
constexpr int kCell = 8;        // and 7 wide

// A C document with "Point" known as a type name and two entries; the second starts with "\",
// which the tests treat as the mark of a duplicate.
struct Pane {
    Pane() {
        doc = std::make_unique<DocumentState>();
        doc->FileType = kTypeC;
        doc->TypeNames.Add("Point");
        // The entry's comment is converted to CP932 so it is stored in the document's double-byte
        // encoding.
        doc->FuncList = {"static Point *make(int n) " + platform::Utf8ToCp932("/* 作る */"),
                         "\\int f(void)"};
        doc->FuncListRows = 5;
    }
    std::unique_ptr<DocumentState> doc;
    testsupport::RecordingCanvas canvas;
};

// One expected text call: its text, colour and whether it is bold.
struct Run {
    std::string Text;
    platform::Rgb Colour;
    bool Bold;
};

// Runs must follow each other with no gap. Each x grows by the run's byte count times kCell, so
// "static" is at 0, " " at 48 and "Point " at 56, and a double-byte character takes two cells.
void ExpectRuns(const testsupport::RecordingCanvas& canvas, int row, const std::vector<Run>& want) {
    const auto calls = canvas.TextsAt(row * kRowHeight);
    ASSERT_EQ(calls.size(), want.size());
    int x = 0;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(calls[i].Text, want[i].Text) << i;
        EXPECT_EQ(calls[i].X, x) << want[i].Text;
        EXPECT_EQ(calls[i].Colour, want[i].Colour) << want[i].Text;
        EXPECT_EQ(calls[i].Bold, want[i].Bold) << want[i].Text;
        EXPECT_EQ(calls[i].CellWidth, kCell) << want[i].Text;
        x += static_cast<int>(want[i].Text.size()) * kCell;
    }
}

TEST(FunctionListPane, EntriesInWordColoursDuplicateInRedHoverInBlack) {
    Pane p;
    // The last argument hovers row 2, the duplicate entry; later, -1 hovers no row.
    PaintFunctionList(*p.doc, p.canvas, 300, 200, 2);
    ExpectRuns(p.canvas, 0, {{std::string(kFunctionListHeader), kHeaderRowText, false}});
    EXPECT_EQ(p.canvas.TextsAt(0)[0].Background, kHeaderRowBackground);
    ExpectRuns(p.canvas, 1,
               {{"static", kWhite, true},
                {" ", kWhite, false},
                {"Point ", kCyan,
                 true},  // a blank after a bold word other than a reserved one stays in it
                {"*", kMagenta, false},
                {"make", kWhite, false},
                {"(", kCyan, false},
                {"int", kWhite, true},
                {" ", kWhite, false},
                {"n", kWhite, false},
                {") ", kCyan, false},
                {platform::Utf8ToCp932("/* 作る */"), kLime, false}});
    // The duplicate, hovered: without its "\", one black-on-white bar.
    ExpectRuns(p.canvas, 2,
               {{"int", kBlack, true},
                {" ", kBlack, false},
                {"f", kBlack, false},
                {"(", kBlack, false},
                {"void", kBlack, true},
                {")", kBlack, false}});
    // Every run of the hovered row is drawn on the hover background.
    for (const auto& call : p.canvas.TextsAt(2 * kRowHeight))
        EXPECT_EQ(call.Background, kHoverBackground);

    // Not hovered, its ordinary text is red.
    p.canvas.Calls.clear();
    PaintFunctionListRow(*p.doc, p.canvas, 2, 300, false);
    // Run 2 is "f", which is neither a keyword nor punctuation.
    EXPECT_EQ(p.canvas.TextsAt(2 * kRowHeight)[2].Colour, kDuplicateText);
    // Below the entries the pane is filled with its colour, down to the bottom.
    p.canvas.Calls.clear();
    PaintFunctionList(*p.doc, p.canvas, 300, 200, -1);
    const auto fills = p.canvas.Of("fill");
    // The header and two entries fill rows 0 to 2, so the last fill runs from y = 51 to the pane
    // height of 200.
    EXPECT_EQ(fills.back().Y, 3 * kRowHeight);
    EXPECT_EQ(fills.back().Y2, 200);
    EXPECT_EQ(fills.back().Colour, kPaneColour);
}

TEST(FunctionListPane, RowsToEntries) {
    Pane p;
    p.doc->FuncList = {"a()", "b()", "c()", "d()"};
    p.doc->FuncListRows = 2;
    p.doc->FuncListTop = 1;
    // With FuncListTop 1 and two rows, row 0 is the header, rows 1 and 2 map to entries 1 and 2,
    // and row 3 lies past FuncListRows.
    const struct { int Row, Entry; } cases[] = {{0, -1}, {1, 1}, {2, 2}, {3, -1}, {-1, -1}};
    for (const auto& c : cases) EXPECT_EQ(EntryAtRow(*p.doc, c.Row), c.Entry) << c.Row;
    p.doc->FuncListTop = 3;
    // With the top at 3, row 2 would be entry 4, but only entries 0 to 3 exist.
    EXPECT_EQ(EntryAtRow(*p.doc, 2), -1);
    // 200 pixels hold 11 whole rows of 17, and one fewer is expected, matching the header row; 10
    // pixels hold none.
    EXPECT_EQ(FunctionListRowsFor(200, kRowHeight), 10);
    EXPECT_EQ(FunctionListRowsFor(10, kRowHeight), 0);
}

}  // namespace
