// Painting the rows of a navigator list tab with their colours and tree glyphs.
#include "navigator/RowPainter.h"

#include <algorithm>
#include <climits>

#include "document/ShiftJis.h"
#include "view/TextPanePainter.h"

namespace torvic {

using platform::Canvas;
using platform::Rgb;

namespace {

constexpr int kTabCells = 4;
constexpr int kBoxSize = 11;
constexpr int kGlyphReach = 17;  // the connector ends this far right of the glyph's left edge

struct RowStyle {
    Rgb Text = kWhite;
    Rgb Background;
    bool Bold = false;
};

void SetClassColours(unsigned char cls, Rgb brush, RowStyle& s) {
    s.Background = brush;
    switch (cls) {
        case 0:
            s.Text = kWhite;
            break;
        case 2:
            s.Text = kWhite;
            break;
        case 3:
            s.Text = kBlack;
            s.Background = kButtonFace;
            break;
        case 4:
            s.Text = kButtonFace;
            break;
        case 5:
            s.Text = kYellow;
            break;
        case 6:
            s.Text = kLime;
            break;
        case 7:
            s.Text = kWhite;
            s.Bold = true;
            break;
        case 8:
            s.Text = kCyan;
            break;
        case 9:
            s.Text = kDirectiveColour;
            break;
        case 10:
            s.Text = kButtonFace;
            s.Bold = true;
            break;
        case 11:
            s.Text = kCyan;
            s.Bold = true;
            break;
        case 13:
            s.Text = kRed;
            break;
        default:
            break;
    }
}

// The colours of the navy list are light; on the white of a highlighted row each turns into
// a darker one of its hue that reads at a contrast of at least 4.5:1.
Rgb OnHighlight(Rgb colour) {
    struct Pair {
        Rgb OnNavy, OnWhite;
    };
    static constexpr Pair kDarker[] = {
        {kWhite, kBlack},           {kButtonFace, {96, 96, 96}}, {kYellow, {128, 96, 0}},
        {kLime, {0, 110, 0}},       {kCyan, {0, 112, 128}},      {kDirectiveColour, {168, 64, 0}},
        {kRed, {192, 0, 0}},
    };
    for (const Pair& p : kDarker) {
        if (p.OnNavy == colour) return p.OnWhite;
    }
    return colour;
}

// Sets the style that a colour escape's class byte asks for; an unknown class keeps it.
void ApplyClass(unsigned char cls, bool highlighted, Rgb brush, RowStyle& s) {
    SetClassColours(cls, brush, s);
    // Class 3 has its own background.
    if (highlighted && s.Background == brush) s.Text = OnHighlight(s.Text);
}

class RowDrawer {
public:
    RowDrawer(Canvas& canvas, const NavigatorPage& page, int y, int cellW, Rgb brush)
        : canvas_(canvas), page_(page), y_(y), w_(cellW), brush_(brush) {
        x_ = -page.LeftCells * w_;
        style_.Background = brush;
    }

    // Walks the row text; returns where the text ended.
    int Draw(const std::string& text, bool highlighted) {
        if (highlighted) style_.Text = OnHighlight(style_.Text);
        for (size_t i = 0; i < text.size() && x_ + pendingWidth() < page_.Width; ++i) {
            const auto b = static_cast<unsigned char>(text[i]);
            if (b == kNavigatorEscape) {
                if (i + 1 >= text.size()) break;
                Flush();
                ApplyClass(static_cast<unsigned char>(text[++i]), highlighted, brush_, style_);
                continue;
            }
            if (b == '\t') {
                Switch(false);
                const int k = kTabCells - cells_ % kTabCells;
                run_.append(static_cast<size_t>(k), ' ');
                cells_ += k;
            } else if (IsLeadByte(b) && i + 1 < text.size()) {
                Switch(true);
                run_ += text[i];
                run_ += text[++i];
                cells_ += 2;
            } else {
                Switch(false);
                run_ += text[i];
                ++cells_;
            }
        }
        Flush();
        return x_;
    }

private:
    int pendingWidth() const { return static_cast<int>(run_.size()) * (w_ + 1); }

    // A switch between single-byte and double-byte text ends the pending run.
    void Switch(bool doubleByte) {
        if (doubleByte != doubleByte_) Flush();
        doubleByte_ = doubleByte;
    }

    // With the face's cell width W, the extra pixel after a single-byte character and the two
    // after a double-byte one put every byte on a cell of W + 1; a bold run is drawn without
    // the extra space but advances as if it had it.
    void Flush() {
        if (run_.empty()) return;
        const int advance = pendingWidth();
        if (x_ + advance > 0 && x_ < page_.Width) {
            canvas_.DrawText(x_, y_, run_, style_.Text, style_.Background,
                             style_.Bold ? w_ : w_ + 1, style_.Bold);
        }
        x_ += advance;
        run_.clear();
        style_.Bold = false;
    }

    Canvas& canvas_;
    const NavigatorPage& page_;
    int y_, w_;
    Rgb brush_;
    int x_ = 0;
    int cells_ = 0;
    bool doubleByte_ = false;
    std::string run_;
    RowStyle style_;
};

void DrawBox(Canvas& canvas, int g, int y, bool plus, Rgb brush, Rgb sign) {
    const int c = g + 5, m = y + 7;
    const int top = y + 2, bottom = y + 2 + kBoxSize;
    canvas.FillRect({g, top, g + kBoxSize, bottom}, brush);
    canvas.DrawLine(g, top, g + kBoxSize - 1, top, kTreeLineColour, 1);
    canvas.DrawLine(g, bottom - 1, g + kBoxSize - 1, bottom - 1, kTreeLineColour, 1);
    canvas.DrawLine(g, top, g, bottom - 1, kTreeLineColour, 1);
    canvas.DrawLine(g + kBoxSize - 1, top, g + kBoxSize - 1, bottom - 1, kTreeLineColour, 1);
    canvas.DrawLine(g + 2, m, g + 8, m, sign, 1);
    if (plus) canvas.DrawLine(c, y + 4, c, y + 10, sign, 1);
    canvas.DrawLine(g + 10, m, g + kGlyphReach, m, kTreeLineColour, 1);
    canvas.DrawLine(c, y - 2, c, y + 2, kTreeLineColour, 1);
    canvas.DrawLine(c, y + 13, c, y + 15, kTreeLineColour, 1);
}

}  // namespace

int NavigatorRowHeight(Canvas& canvas) { return canvas.TextHeightW() + 1; }

int NavigatorRowsFor(int paneHeight, int rowHeight) {
    return rowHeight > 0 ? std::max(0, paneHeight / rowHeight) : 0;
}

void PaintNavigatorRows(Canvas& canvas, const NavigatorRows& rows, const NavigatorPage& page,
                        TreeDepthPositions& depths) {
    const int w = canvas.TextWidthW();
    const int h = NavigatorRowHeight(canvas);
    const int count = rows.RowCount();
    const int shift = page.LeftCells * w;
    depths.Y.fill(-1);
    int i = 0;
    for (; i < page.Rows; ++i) {
        const int k = page.Top + i;
        if (k >= count) break;
        const int y = i * h;
        const int d = rows.DepthOfRow(k);
        const bool highlighted = i == page.Highlighted;
        const Rgb brush = highlighted ? kWhite : kPaneColour;
        RowDrawer drawer(canvas, page, y, w, brush);
        const int end = std::max(0, drawer.Draw(rows.RowText(k), highlighted));
        if (end < page.Width) canvas.FillRect({end, y, page.Width, y + h}, brush);

        const int g = w * (3 * d + 1) - shift;
        if (g <= 0) continue;
        const int c = g + 5, m = y + 7;
        if (rows.IsBoxRow(k)) {
            DrawBox(canvas, g, y, rows.BoxShowsPlus(k), brush,
                    highlighted ? OnHighlight(rows.SignColour()) : rows.SignColour());
            if (d >= 0 && d < kTreeDepths) {
                depths.X[static_cast<size_t>(d)] = c + shift;
                depths.Y[static_cast<size_t>(d)] = y + 14;
            }
        } else {
            canvas.DrawLine(c, m, g + kGlyphReach, m, kTreeLineColour, 1);
            const bool lastOfItsDepth = k + 1 >= count || rows.DepthOfRow(k + 1) != d;
            canvas.DrawLine(c, y - 3, c, lastOfItsDepth ? m : y + 15, kTreeLineColour, 1);
        }
        // Back up to the row's earlier sibling over the deeper rows between them.
        if (k > 0 && d < rows.DepthOfRow(k - 1)) {
            int j = i - 1;
            while (j >= 0 && rows.DepthOfRow(page.Top + j) != d) --j;
            canvas.DrawLine(c, y + 2, c, (j + 1) * h - 1, kTreeLineColour, 1);
        }
    }
    if (i * h < page.Height) canvas.FillRect({0, i * h, page.Width, page.Height}, kPaneColour);

    // A line of a depth goes on below the page when a later row of that depth is there.
    int shallowest = INT_MAX;
    for (int k = page.Top + i; k < count && shallowest > 0; ++k) {
        const int d = rows.DepthOfRow(k);
        if (d >= shallowest) continue;
        shallowest = d;
        if (d < 0 || d >= kTreeDepths || depths.Y[static_cast<size_t>(d)] < 0) continue;
        const int x = depths.X[static_cast<size_t>(d)] - shift;
        canvas.DrawLine(x, depths.Y[static_cast<size_t>(d)], x, page.Height, kTreeLineColour, 1);
    }
}

RowPart RowPartAt(int depth, int x, int cellWidth, int leftCells) {
    const int glyph = cellWidth * (3 * depth + 1 - leftCells);
    if (glyph < x && x < glyph + 15) return RowPart::Box;
    if (x > glyph + 20) return RowPart::Text;
    return RowPart::None;
}

std::string StripColourEscapes(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) == kNavigatorEscape) {
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

}  // namespace torvic
