// Painting a document into its window's panes: the text pane with syntax colours, the caret
// row with its selection, whole-line selections, line numbers, end marks and the caret bar.
// Everything draws through the canvases the document's view hands out; without a view or a
// canvas nothing is drawn.
#pragma once

#include <string>

#include "document/DocumentState.h"
#include "platform/Canvas.h"

namespace torvic {

inline constexpr platform::Rgb kPaneColour{0, 0, 128};
inline constexpr platform::Rgb kWhite{255, 255, 255};
inline constexpr platform::Rgb kBlack{0, 0, 0};
inline constexpr platform::Rgb kYellow{255, 255, 0};
inline constexpr platform::Rgb kMagenta{255, 0, 255};
inline constexpr platform::Rgb kLime{0, 255, 0};
inline constexpr platform::Rgb kCyan{0, 255, 255};
inline constexpr platform::Rgb kDirectiveColour{255, 127, 80};
inline constexpr platform::Rgb kGold{255, 215, 0};
inline constexpr platform::Rgb kRed{255, 0, 0};
inline constexpr platform::Rgb kGrey{128, 128, 128};
inline constexpr platform::Rgb kPowderBlue{176, 224, 230};
inline constexpr platform::Rgb kButtonFace{212, 208, 200};

// The margin strip (LineNumberPane) is this wide and its canvas uses this font size.
inline constexpr int kMarginPaneWidth = 33;
inline constexpr int kMarginFontPoints = 10;

// How a class of a ColouredLine looks: its text colour, whether it is bold, and the
// background behind its bytes. Each run has its own background: the red of double-byte text
// ends with that text, and the row past the text is on the pane colour.
struct ClassLook {
    platform::Rgb Text;
    bool Bold = false;
    platform::Rgb Background;
};
ClassLook LookOfClass(unsigned char cls, bool kanjiCheck);

void PaintRow(DocumentState& doc, int row);
void PaintSelectedRow(DocumentState& doc, int row);
// A row as it is shown: selected when a whole-line selection covers it, plain otherwise.
void PaintShownRow(DocumentState& doc, int row);
void PaintCaretRow(DocumentState& doc);
void RepaintAll(DocumentState& doc);

// Moves the pixels of both panes by `distance` pixels; the caller paints the uncovered rows.
int ScrollRows(DocumentState& doc, bool up, int distance);
// Moves the text-pane rows firstRow..lastRow one row down or up.
void ShiftRows(DocumentState& doc, bool down, int firstRow, int lastRow);
void ClearRowsFrom(DocumentState& doc, int row);

void PaintLineNumber(DocumentState& doc, int line, int y);
void PaintAllLineNumbers(DocumentState& doc);
void DrawLineEndMark(DocumentState& doc, int x, int y);
void DrawCaret(DocumentState& doc);

// After TopLine moved from oldTopLine (the vertical scroll bar, the wheel): a move of less
// than half a page shifts the pixels and paints only the rows it uncovered; any other move
// repaints the pane. Updates the caret label either way.
void RepaintAfterScroll(DocumentState& doc, int oldTopLine);

// "行：12  桁：5" for the caret line and cell.
std::string CaretLabelText(const DocumentState& doc);

}  // namespace torvic
