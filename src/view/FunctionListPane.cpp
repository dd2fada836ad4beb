// Painting the function-list pane: its header row and one row per function.
#include "view/FunctionListPane.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "analysis/CScanner.h"
#include "view/ColouredLine.h"
#include "view/TextPanePainter.h"

namespace torvic {

using platform::Canvas;
using platform::Rgb;

namespace {

bool IsBoldClass(unsigned char k) {
    return k == kClassReserved || k == kClassMacro || k == kClassType;
}

// Draws one entry's text in row y. A duplicate's leading "\" is not shown; its ordinary text
// is red so that it stands out from the first header with the same text. The row under the
// mouse is one black-on-white bar: the word colours and the navy behind the bold words would
// break it up and some colours cannot be read on white.
void PaintEntry(DocumentState& doc, Canvas& canvas, int y, int rowHeight, int paneWidth,
                std::string_view entry, bool highlighted) {
    const int cw = canvas.TextWidthW() + 1;
    const bool duplicate = !entry.empty() && entry.front() == '\\';
    if (duplicate) entry.remove_prefix(1);
    const Rgb background = highlighted ? kHoverBackground : kPaneColour;
    const Rgb ordinary = highlighted ? kBlack : duplicate ? kDuplicateText : kWhite;
    canvas.FillRect({0, y, paneWidth, y + rowHeight}, kPaneColour);

    const std::string cl = ColourText(doc, entry);
    const int tab = std::max(doc.TabWidth, 1);
    int x = 0;
    int cells = 0;
    Rgb colour = ordinary;
    bool bold = false;
    std::string run;
    auto flush = [&] {
        if (run.empty()) return;
        // Bold runs stand for the pre-drawn images, which have the pane colour behind them.
        canvas.DrawText(x, y, run, colour, bold && !highlighted ? kPaneColour : background, cw,
                        bold);
        x += static_cast<int>(run.size()) * cw;
        run.clear();
    };
    for (size_t i = 0; i < cl.size() && x < paneWidth; ++i) {
        const char b = cl[i];
        if (b == kMarkerByte) {
            if (i + 1 >= cl.size()) break;
            flush();
            const auto k = static_cast<unsigned char>(cl[++i]);
            bold = IsBoldClass(k);
            if (highlighted) {
                colour = kBlack;
            } else {
                colour = k == kClassPlain || k == kClassKanji || k == kClassSelected
                             ? ordinary
                             : LookOfClass(k, false).Text;
            }
            continue;
        }
        if (b == '\t') {
            const int k = tab - cells % tab;
            run.append(static_cast<size_t>(k), ' ');
            cells += k;
        } else {
            run += b;
            ++cells;
        }
    }
    flush();
}

}  // namespace

int FunctionListRowHeight(Canvas& canvas) { return canvas.TextHeightW() + 1; }

int FunctionListRowsFor(int paneHeight, int rowHeight) {
    return rowHeight > 0 ? std::max(0, paneHeight / rowHeight - 1) : 0;
}

int EntryAtRow(const DocumentState& doc, int row) {
    if (row <= 0 || row > doc.FuncListRows) return -1;
    const int entry = doc.FuncListTop + row - 1;
    return entry >= 0 && entry < static_cast<int>(doc.FuncList.size()) ? entry : -1;
}

void PaintFunctionListRow(DocumentState& doc, Canvas& canvas, int row, int paneWidth,
                          bool highlighted) {
    const int h = FunctionListRowHeight(canvas);
    const int y = row * h;
    if (row == 0) {
        canvas.FillRect({0, 0, paneWidth, h}, kPaneColour);
        canvas.DrawText(0, 0, kFunctionListHeader, kHeaderRowText, kHeaderRowBackground,
                        canvas.TextWidthW() + 1, false);
        return;
    }
    const int entry = EntryAtRow(doc, row);
    if (entry < 0) {
        canvas.FillRect({0, y, paneWidth, y + h}, kPaneColour);
        return;
    }
    PaintEntry(doc, canvas, y, h, paneWidth, doc.FuncList[static_cast<size_t>(entry)], highlighted);
}

void PaintFunctionList(DocumentState& doc, Canvas& canvas, int paneWidth, int paneHeight,
                       int highlightedRow) {
    const int h = FunctionListRowHeight(canvas);
    PaintFunctionListRow(doc, canvas, 0, paneWidth, false);
    int row = 1;
    for (; row <= doc.FuncListRows; ++row) {
        if (EntryAtRow(doc, row) < 0) break;
        PaintFunctionListRow(doc, canvas, row, paneWidth, row == highlightedRow);
    }
    if (row * h < paneHeight) canvas.FillRect({0, row * h, paneWidth, paneHeight}, kPaneColour);
}

}  // namespace torvic
