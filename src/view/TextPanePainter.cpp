// The row painter: text rows with syntax colours, the caret row and selections, line
// numbers, end marks and the caret bar.
#include "view/TextPanePainter.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "document/DocumentView.h"
#include "document/ShiftJis.h"
#include "view/ColouredLine.h"

namespace torvic {

using platform::Canvas;
using platform::Rect;
using platform::Rgb;

namespace {

// Operator runs a row needs before its operators are merged into the plain runs and drawn
// again once as an overlay.
constexpr int kMergeOperatorRuns = 4;

// Text that lies this many cells or more outside the pane is left out of a drawing call, in
// whole blocks, so that a long line costs only what is shown.
constexpr int kHiddenBlock = 256;

// The part of `text`, drawn from x in cells `cellWidth` wide, that the pane [0, right) can
// show, and the x it starts at: whole blocks of hidden cells are cut from either end. Two
// hidden cells stay on each side, so that a double-byte character cut in two is never seen.
// `pairs`: the text is double-byte characters only, which are cut whole.
std::string_view ShownPart(std::string_view text, int& x, int cellWidth, int right, bool pairs) {
    if (cellWidth <= 0) return text;
    const auto total = static_cast<long long>(text.size());
    long long cut = 0;
    if (x < 0) {
        const long long hidden = static_cast<long long>(-x) / cellWidth - 2;
        if (hidden > 0) cut = (hidden / kHiddenBlock) * kHiddenBlock;
    }
    cut = std::min(cut, total);
    long long keep = total - cut;
    const long long room = (static_cast<long long>(right) - x) / cellWidth - cut + 1;
    if (keep - room >= kHiddenBlock) keep = std::max(0LL, room) + kHiddenBlock;
    if (pairs) keep += keep % 2;
    keep = std::min(keep, total - cut);
    x += static_cast<int>(cut) * cellWidth;
    return text.substr(static_cast<size_t>(cut), static_cast<size_t>(keep));
}

Canvas* TextCanvasOf(DocumentState& doc) { return doc.View ? doc.View->TextCanvas() : nullptr; }
Canvas* MarginCanvasOf(DocumentState& doc) { return doc.View ? doc.View->MarginCanvas() : nullptr; }

bool ValidLine(const DocumentState& doc, int line) { return line >= 0 && line <= doc.LastLine; }

// Brings a caret that stands where no text is back onto the text before its row is drawn.
// Only the caret and the selection move: painting never changes the text or its undo. Such a
// caret is an editing command's fault, which test builds stop at.
void ClampImpossibleCaret(DocumentState& doc) {
    assert(!"the caret stands outside the text");
    const int lastTop = std::max(0, doc.LastLine - std::max(0, doc.VisibleRows));
    doc.TopLine = std::clamp(doc.TopLine, 0, lastTop);
    doc.Caret.Row = std::clamp(doc.Caret.Row, 0, doc.LastLine - doc.TopLine);
    const int line = doc.CaretLine();
    const auto length = static_cast<int>(doc.Lines[static_cast<size_t>(line)].size());
    doc.Caret.Col = std::clamp(doc.Caret.Col, 1, length + 1);
    doc.Selection.Start.Line = doc.Selection.End.Line = line;
    doc.Selection.Start.Col = doc.Selection.End.Col = doc.Caret.Col;
}

// Draws one ColouredLine, or the part of one that starts `cellsBefore` cells into its line,
// into a row, the way the text pane shows it.
class RowPainter {
public:
    RowPainter(DocumentState& doc, Canvas& canvas, int row, bool mergeOperators, int cellsBefore)
        : doc_(doc),
          canvas_(canvas),
          cellWidth_(doc.CharWidth),
          y_(row * doc.LineHeight),
          x_((cellsBefore - doc.LeftCol) * doc.CharWidth),
          overlayX_(x_),
          right_(doc.View->TextPaneWidth()),
          cells_(cellsBefore),
          merge_(mergeOperators) {}

    void Walk(std::string_view cl) {
        const size_t n = cl.size();
        for (size_t i = 0; i < n;) {
            // Nothing right of the pane is seen: the walk ends there.
            if (x_ + static_cast<int>(run_.size()) * cellWidth_ >= right_) break;
            const auto b = static_cast<unsigned char>(cl[i]);
            if (b == static_cast<unsigned char>(kMarkerByte)) {
                if (i + 1 >= n) break;
                auto k = static_cast<unsigned char>(cl[i + 1]);
                i += 2;
                if (k < kFirstClass || k > kLastClass) k = kClassPlain;
                if (Marker(k)) {
                    const size_t end = std::min(cl.find(kMarkerByte, i), n);
                    ImageRun(k, cl.substr(i, end - i));
                    i = end;
                }
                continue;
            }
            if (IsLeadByte(b) && i + 1 < n && cl[i + 1] != kMarkerByte) {
                if (!run_.empty() && !runDouble_) Flush();
                run_.append(cl.substr(i, 2));
                runDouble_ = true;
                Overlay(cl.substr(i, 2));
                cells_ += 2;
                i += 2;
                continue;
            }
            if (runDouble_) Flush();
            if (b == '\t') {
                const int k = doc_.TabWidth - cells_ % std::max(doc_.TabWidth, 1);
                run_.append(static_cast<size_t>(k), ' ');
                Overlay(std::string(static_cast<size_t>(k), ' '));
                cells_ += k;
            } else if (b == 0x0C) {
                // A form feed shows as two characters but counts as one cell.
                run_ += "^L";
                Overlay("^L");
                cells_ += 1;
            } else {
                run_ += static_cast<char>(b);
                Overlay(cl.substr(i, 1));
                cells_ += 1;
            }
            ++i;
        }
        Flush();
        if (merge_) {
            int x = overlayX_;
            const std::string_view shown = ShownPart(operatorOverlay_, x, cellWidth_, right_, false);
            canvas_.DrawTextOver(x, y_, shown, kCyan, cellWidth_);
        }
    }

    // Fills the rest of the row and puts the end mark or "[EOF]" after the text.
    void Finish(int line) {
        const int right = doc_.View->TextPaneWidth();
        if (x_ < right) canvas_.FillRect({x_, y_, right, y_ + doc_.LineHeight}, kPaneColour);
        if (line < doc_.LastLine) {
            DrawLineEndMark(doc_, x_, y_);
        } else {
            canvas_.DrawText(x_, y_, "[EOF]", kGrey, kPaneColour, cellWidth_, false);
        }
    }

private:
    // Handles a marker; true when the bytes up to the next marker are a bold image run.
    bool Marker(unsigned char k) {
        if (merge_) {
            mergingOperators_ = false;
            if (k == kClassPlain && previousClass_ <= kClassPlain) {
                // Plain after plain: the run goes on, no new text output.
                SetLook(k);
                previousClass_ = kClassPlain;
                return false;
            }
            if (k == kClassOperator && previousClass_ == kClassPlain) {
                mergingOperators_ = true;
                return false;
            }
            previousClass_ = k;
        }
        Flush();
        if (k == kClassReserved || k == kClassMacro || k == kClassType) return true;
        SetLook(k);
        return false;
    }

    void SetLook(unsigned char k) {
        const ClassLook look = LookOfClass(k, doc_.KanjiCheck);
        text_ = look.Text;
        background_ = look.Background;
    }

    // A bold run sits on exactly its cells, on the pane colour, whatever lay behind it.
    void ImageRun(unsigned char k, std::string_view u) {
        if (u.empty()) return;
        std::string expanded;
        expanded.reserve(u.size());
        for (size_t i = 0; i < u.size(); ++i) {
            if (u[i] == '\t') {
                const int stop = doc_.TabWidth - (cells_ + static_cast<int>(expanded.size())) %
                                                     std::max(doc_.TabWidth, 1);
                expanded.append(static_cast<size_t>(stop), ' ');
            } else {
                expanded += u[i];
            }
        }
        int x = x_;
        const std::string_view shown = ShownPart(expanded, x, cellWidth_, right_, false);
        if (!shown.empty()) {
            canvas_.DrawText(x, y_, shown, LookOfClass(k, doc_.KanjiCheck).Text, kPaneColour,
                             cellWidth_, true);
        }
        const int cells = static_cast<int>(expanded.size());
        x_ += cells * cellWidth_;
        cells_ += cells;
        if (merge_) operatorOverlay_.append(static_cast<size_t>(cells), ' ');
    }

    void Overlay(std::string_view drawn) {
        if (!merge_) return;
        if (mergingOperators_) {
            operatorOverlay_.append(drawn);
        } else {
            operatorOverlay_.append(drawn.size(), ' ');
        }
    }

    void Flush() {
        if (run_.empty()) return;
        int x = x_;
        const std::string_view shown = ShownPart(run_, x, cellWidth_, right_, runDouble_);
        if (!shown.empty()) canvas_.DrawText(x, y_, shown, text_, background_, cellWidth_, false);
        x_ += static_cast<int>(run_.size()) * cellWidth_;
        run_.clear();
        runDouble_ = false;
    }

    DocumentState& doc_;
    Canvas& canvas_;
    int cellWidth_;
    int y_;
    int x_;
    int overlayX_;
    int right_;
    int cells_;
    bool merge_;
    bool mergingOperators_ = false;
    // The class of the last marker met, and the operators drawn again over the merged plain
    // runs: scratch of this one row.
    unsigned char previousClass_ = 0;
    std::string operatorOverlay_;
    std::string run_;
    bool runDouble_ = false;
    Rgb text_ = kBlack;
    Rgb background_ = kPaneColour;
};

// The cells a row of the pane shows: from LeftCol up to this end, with a little over for a
// character that stands partly inside.
int ShownEndCell(const DocumentState& doc) {
    return doc.LeftCol + (doc.CharWidth > 0 ? doc.View->TextPaneWidth() / doc.CharWidth : 0) + 2;
}

void BlankRow(DocumentState& doc, int row) {
    const int y = row * doc.LineHeight;
    if (Canvas* text = TextCanvasOf(doc)) {
        text->FillRect({0, y, doc.View->TextPaneWidth(), y + doc.LineHeight}, kPaneColour);
    }
    if (Canvas* margin = MarginCanvasOf(doc)) {
        margin->FillRect({0, y, kMarginPaneWidth, y + doc.LineHeight}, kPaneColour);
    }
}

bool InLineSelection(const DocumentState& doc, int line) {
    if (doc.Selection.Start.Line == doc.Selection.End.Line) return false;
    return line >= std::min(doc.Selection.Start.Line, doc.Selection.End.Line) &&
           line <= std::max(doc.Selection.Start.Line, doc.Selection.End.Line) - 1;
}

}  // namespace

void PaintShownRow(DocumentState& doc, int row) {
    if (InLineSelection(doc, doc.TopLine + row)) {
        PaintSelectedRow(doc, row);
    } else {
        PaintRow(doc, row);
    }
}

ClassLook LookOfClass(unsigned char cls, bool kanjiCheck) {
    const auto text = [](Rgb colour, bool bold = false) {
        return ClassLook{colour, bold, kPaneColour};
    };
    switch (cls) {
        case kClassSelected:
            return {kBlack, false, kYellow};
        case kClassAddress:
            return text(kMagenta);
        case kClassLiteral:
            return text(kYellow);
        case kClassComment:
            return text(kLime);
        case kClassReserved:
            return text(kWhite, true);
        case kClassOperator:
            return text(kCyan);
        case kClassDirective:
            return text(kDirectiveColour);
        case kClassMacro:
            return text(kButtonFace, true);
        case kClassType:
            return text(kCyan, true);
        case kClassExtern:
            return text(kGold);
        case kClassKanji:
            return {kWhite, false, kanjiCheck ? kRed : kPaneColour};
        default:
            return {kWhite, false, kPaneColour};
    }
}

void PaintRow(DocumentState& doc, int row) {
    Canvas* canvas = TextCanvasOf(doc);
    if (!canvas) return;
    const int line = doc.TopLine + row;
    if (!ValidLine(doc, line)) {
        BlankRow(doc, row);
        return;
    }
    const ColouredPart part = BuildShownColouredLine(doc, line, false, doc.LeftCol,
                                                     ShownEndCell(doc), kMergeOperatorRuns);
    PaintLineNumber(doc, line, row * doc.LineHeight);
    const bool merge =
        part.OperatorRunsBefore + CountOperatorRuns(part.Coloured) >= kMergeOperatorRuns;
    RowPainter painter(doc, *canvas, row, merge, part.CellsBefore);
    painter.Walk(part.Coloured);
    painter.Finish(line);
}

void PaintSelectedRow(DocumentState& doc, int row) {
    Canvas* canvas = TextCanvasOf(doc);
    if (!canvas) return;
    const int line = doc.TopLine + row;
    if (!ValidLine(doc, line)) {
        BlankRow(doc, row);
        return;
    }
    const int y = row * doc.LineHeight;
    PaintLineNumber(doc, line, y);
    const std::string& t = doc.Lines[static_cast<size_t>(line)];
    std::string shown;
    shown.reserve(t.size());
    int cells = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\t') {
            const int k = doc.TabWidth - cells % std::max(doc.TabWidth, 1);
            shown.append(static_cast<size_t>(k), ' ');
            cells += k;
        } else {
            shown += t[i];
            ++cells;
        }
    }
    const int x0 = -doc.LeftCol * doc.CharWidth;
    const int x = x0 + static_cast<int>(shown.size()) * doc.CharWidth;
    int drawnAt = x0;
    const std::string_view drawn =
        ShownPart(shown, drawnAt, doc.CharWidth, doc.View->TextPaneWidth(), false);
    canvas->DrawText(drawnAt, y, drawn, kBlack, kPowderBlue, doc.CharWidth, false);
    const int right = doc.View->TextPaneWidth();
    if (x < right) canvas->FillRect({x, y, right, y + doc.LineHeight}, kPowderBlue);
}

std::string CaretLabelText(const DocumentState& doc) {
    return "行：" + std::to_string(doc.CaretLine() + 1) + "  桁：" +
           std::to_string(doc.Caret.ScreenCol + 1);
}

void PaintCaretRow(DocumentState& doc) {
    Canvas* canvas = TextCanvasOf(doc);
    if (!canvas) return;
    if (!ValidLine(doc, doc.CaretLine()) || doc.Caret.Col < 1) ClampImpossibleCaret(doc);
    const int row = doc.Caret.Row;
    const int shownLine = doc.CaretLine();
    doc.Caret.ScreenCol =
        CellsBeforeByte(doc, shownLine, static_cast<size_t>(std::max(doc.Caret.Col, 1) - 1), true);
    if (InLineSelection(doc, shownLine)) {
        // The caret stands on a line of a whole-line selection: the row stays selected.
        PaintSelectedRow(doc, row);
        doc.View->SetCaretLabel(CaretLabelText(doc));
        doc.View->SetCompositionPosition((doc.Caret.ScreenCol - doc.LeftCol) * doc.CharWidth + 1,
                                         row * doc.LineHeight);
        return;
    }
    const ColouredPart part =
        BuildShownColouredLine(doc, shownLine, true, doc.LeftCol, ShownEndCell(doc), 0);
    PaintLineNumber(doc, shownLine, row * doc.LineHeight);
    RowPainter painter(doc, *canvas, row, false, part.CellsBefore);
    painter.Walk(part.Coloured);
    doc.View->SetCaretLabel(CaretLabelText(doc));
    painter.Finish(shownLine);
    doc.View->SetCompositionPosition((doc.Caret.ScreenCol - doc.LeftCol) * doc.CharWidth + 1,
                                     row * doc.LineHeight);
}

void RepaintAll(DocumentState& doc) {
    if (!TextCanvasOf(doc)) return;
    int row = 0;
    for (; row <= doc.VisibleRows; ++row) {
        const int line = doc.TopLine + row;
        if (line > doc.LastLine) break;
        PaintShownRow(doc, row);
        if (line == doc.LastLine) {
            ++row;
            break;
        }
    }
    ClearRowsFrom(doc, row);
}

int ScrollRows(DocumentState& doc, bool up, int distance) {
    Canvas* text = TextCanvasOf(doc);
    if (!text || doc.LineHeight <= 0) return 0;
    const int width = doc.View->TextPaneWidth();
    const int bottom = doc.View->TextPaneHeight();
    const int h = doc.LineHeight * (bottom / doc.LineHeight);
    const Rect band =
        up ? Rect{0, distance, width, h} : Rect{0, 0, width, h + doc.LineHeight - distance};
    const int dy = up ? -distance : distance;
    text->MoveBand(band, dy);
    if (Canvas* margin = MarginCanvasOf(doc)) {
        margin->MoveBand({0, band.Top, kMarginPaneWidth, band.Bottom}, dy);
    }
    return (doc.View->TextPaneHeight() - bottom) / doc.LineHeight;
}

void ShiftRows(DocumentState& doc, bool down, int firstRow, int lastRow) {
    Canvas* text = TextCanvasOf(doc);
    if (!text || lastRow <= firstRow) return;
    text->MoveBand(
        {0, firstRow * doc.LineHeight, doc.View->TextPaneWidth(), lastRow * doc.LineHeight},
        down ? doc.LineHeight : -doc.LineHeight);
}

void ClearRowsFrom(DocumentState& doc, int row) {
    if (!doc.View) return;
    const int y = std::max(row, 0) * doc.LineHeight;
    const int bottom = doc.View->TextPaneHeight();
    if (y >= bottom) return;
    if (Canvas* text = TextCanvasOf(doc)) {
        text->FillRect({0, y, doc.View->TextPaneWidth(), bottom}, kPaneColour);
    }
    if (Canvas* margin = MarginCanvasOf(doc)) {
        margin->FillRect({0, y, kMarginPaneWidth, bottom}, kPaneColour);
    }
}

void PaintLineNumber(DocumentState& doc, int line, int y) {
    Canvas* margin = MarginCanvasOf(doc);
    if (!margin || line < 0 || line >= kMaxLines) return;
    char number[16];
    std::snprintf(number, sizeof number, "%4d", line + 1);
    // Rows below the end of a short document have no slot in the table: never changed.
    const bool changed = static_cast<size_t>(line) < doc.LineChanged.size() &&
                         doc.LineChanged[static_cast<size_t>(line)] == 1;
    const Rgb colour = changed ? kYellow : kButtonFace;
    // The margin font is shorter than a text row: the whole row is cleared first.
    margin->FillRect({0, y, kMarginPaneWidth - 2, y + doc.LineHeight}, kPaneColour);
    margin->DrawText(1, y + 3, number, colour, kPaneColour, margin->TextWidthW(), false);
    margin->DrawLine(kMarginPaneWidth - 2, y, kMarginPaneWidth - 2, y + doc.LineHeight, kButtonFace,
                     1);
}

void PaintAllLineNumbers(DocumentState& doc) {
    for (int row = 0; row < doc.VisibleRows; ++row) {
        const int line = doc.TopLine + row;
        if (line > doc.LastLine) break;
        PaintLineNumber(doc, line, row * doc.LineHeight);
    }
}

void DrawLineEndMark(DocumentState& doc, int x, int y) {
    Canvas* text = TextCanvasOf(doc);
    if (!text) return;
    const int y0 = y + doc.LineHeight - 14;
    text->DrawLine(x + 10, y0 + 5, x + 5, y0 + 10, kGrey, 1);
    text->DrawLine(x + 5, y0 + 10, x + 10, y0 + 10, kGrey, 1);
}

void DrawCaret(DocumentState& doc) {
    Canvas* text = TextCanvasOf(doc);
    if (!text) return;
    doc.LineHeight = text->TextHeightW();
    doc.CharWidth = text->TextWidthW() + 1;
    const int x = (doc.Caret.ScreenCol - doc.LeftCol) * doc.CharWidth + 1;
    const int top = doc.Caret.Row * doc.LineHeight + 3;
    const int bottom = doc.Caret.Row * doc.LineHeight + doc.LineHeight - 3;
    if (doc.IsActive) {
        text->InvertLine(x, top, x, bottom, 2);
    } else {
        text->DrawLine(x, top, x, bottom, kButtonFace, 2);
    }
}

void RepaintAfterScroll(DocumentState& doc, int oldTopLine) {
    if (!TextCanvasOf(doc)) return;
    const int d = doc.TopLine - oldTopLine;
    const int half = doc.VisibleRows / 2;
    if (d > 0 && d < half) {
        ScrollRows(doc, true, d * doc.LineHeight);
        int row = doc.VisibleRows - d + 1;
        for (; row <= doc.VisibleRows; ++row) {
            if (doc.TopLine + row > doc.LastLine) break;
            PaintShownRow(doc, row);
        }
        ClearRowsFrom(doc, row);
    } else if (d < 0 && -d < half) {
        ScrollRows(doc, false, -d * doc.LineHeight);
        for (int row = 0; row <= -d && doc.TopLine + row <= doc.LastLine; ++row) {
            PaintShownRow(doc, row);
        }
    } else {
        RepaintAll(doc);
        if (ValidLine(doc, doc.CaretLine())) PaintCaretRow(doc);
    }
    doc.View->SetCaretLabel(CaretLabelText(doc));
}

}  // namespace torvic
