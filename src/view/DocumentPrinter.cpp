// Printing: pages of rows with line numbers, the header, page numbers, and runs printed cell
// by cell with reserved words, type names, macro names and numbers in bold.
#include "view/DocumentPrinter.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "document/ShiftJis.h"
#include "platform/DialogService.h"
#include "platform/Encoding.h"
#include "platform/FileNames.h"
#include "view/ColouredLine.h"

namespace torvic {

using platform::PrinterSurface;

namespace {

// The page number stands this far right of the left margin.
constexpr int kPageNumberOffset = 1000;
// Line numbers are four characters, padded on the left.
constexpr int kLineNumberWidth = 4;
// Cells before the text: the line number, the separator and a gap.
constexpr int kTextCell = 7;
constexpr int kSeparatorCell = 5;
constexpr int kLineNumberDrop = 3;
constexpr int kRowGap = 10;
// Cells kept free between the header and the page number.
constexpr int kHeaderGapCells = 2;
constexpr std::string_view kEllipsis = "\x81\x63";  // "…" in CP932, two cells

// The header as it fits in `cells`: a longer path loses its start, so the file name and the
// folders nearest to it stay readable, and "…" shows that something was left out.
std::string HeaderThatFits(const std::string& header, int cells) {
    if (static_cast<int>(header.size()) <= cells) return header;
    const int keep = cells - static_cast<int>(kEllipsis.size());
    if (keep <= 0) return {};
    // Character starts, walked from the front: a trail byte may look like a lead byte.
    size_t from = header.size();
    for (size_t i = 0; i < header.size();) {
        if (header.size() - i <= static_cast<size_t>(keep)) {
            from = i;
            break;
        }
        i += (platform::IsCp932Lead(static_cast<unsigned char>(header[i])) && i + 1 < header.size()) ? 2 : 1;
    }
    return std::string(kEllipsis) + header.substr(from);
}

class PrintJob {
public:
    PrintJob(DocumentState& doc, PrinterSurface& printer, const std::string& caption)
        : doc_(doc), printer_(printer), header_(platform::ShownFileNameCp932(caption)) {}

    // Font, metrics and the header of a new page; the rows the page holds.
    int StartPage() {
        printer_.SetFont(PrintFontPoints(doc_.FontSizeIndex));
        printer_.SetBold(false);
        m_.PrintLineHeight = printer_.TextHeightW() + kRowGap;
        m_.PrintCharWidth = printer_.TextWidthW();
        const int headerCells =
            (kPageNumberOffset - m_.PrintCharWidth * kTextCell) / std::max(1, m_.PrintCharWidth) -
            kHeaderGapCells;
        printer_.TextOut(m_.PrintCharWidth * kTextCell + m_.PrintLeftMargin, m_.PrintTopMargin / 2,
                         HeaderThatFits(header_, headerCells), m_.PrintCharWidth);
        return PrintRowsPerPage(printer_.PageHeight(), m_);
    }

    void PrintPageNumber(int page, int pages) {
        const std::string text = std::to_string(page) + " / " + std::to_string(pages);
        printer_.TextOut(m_.PrintLeftMargin + kPageNumberOffset, m_.PrintTopMargin / 2, text,
                         m_.PrintCharWidth);
    }

    void PrintLine(int row, int line) {
        const std::string cl = BuildColouredLine(doc_, line, false);
        boldNextRun_ = false;
        const int y = row * m_.PrintLineHeight + m_.PrintTopMargin;
        x_ = m_.PrintCharWidth * kTextCell + m_.PrintLeftMargin;
        PrintLineNumber(line, y);
        const int tab = std::max(doc_.TabWidth, 1);
        int cells = 0;
        run_.clear();
        runDouble_ = false;
        const size_t n = cl.size();
        for (size_t i = 0; i < n;) {
            const auto b = static_cast<unsigned char>(cl[i]);
            if (b == static_cast<unsigned char>(kMarkerByte) && i + 1 < n) {
                const auto k = static_cast<unsigned char>(cl[i + 1]);
                i += 2;
                // External names print as the text around them.
                if (k == kClassExtern) continue;
                PrintRun(y);
                if (k == kClassReserved || k == kClassMacro || k == kClassType) {
                    boldNextRun_ = true;
                }
                continue;
            }
            if (IsLeadByte(b) && i + 1 < n && cl[i + 1] != kMarkerByte) {
                if (!runDouble_ && !run_.empty()) PrintRun(y);
                run_.append(cl, i, 2);
                runDouble_ = true;
                cells += 2;
                i += 2;
                continue;
            }
            if (runDouble_) PrintRun(y);
            if (b == '\t') {
                const int k = tab - cells % tab;
                run_.append(static_cast<size_t>(k), ' ');
                cells += k;
            } else {
                run_ += static_cast<char>(b);
                ++cells;
            }
            ++i;
        }
        if (!run_.empty()) PrintRun(y);
    }

    PrintMetrics m_;

private:
    // Prints the run buffer and starts an empty single-byte run. A double-byte run leaves
    // BoldNextRun for the single-byte run after it.
    void PrintRun(int y) {
        if (run_.empty()) {
            // An empty run uses up the bold all the same.
            if (!runDouble_) boldNextRun_ = false;
            return;
        }
        if (runDouble_) {
            printer_.TextOut(x_, y, run_, m_.PrintCharWidth);
        } else if (boldNextRun_) {
            printer_.SetBold(true);
            printer_.TextOut(x_, y, run_, m_.PrintCharWidth);
            printer_.SetBold(false);
            boldNextRun_ = false;
        } else {
            printer_.TextOut(x_, y, run_, m_.PrintCharWidth);
        }
        x_ += static_cast<int>(run_.size()) * m_.PrintCharWidth;
        run_.clear();
        runDouble_ = false;
    }

    void PrintLineNumber(int line, int y) {
        char number[16];
        std::snprintf(number, sizeof number, "%*d", kLineNumberWidth, line + 1);
        printer_.TextOut(m_.PrintCharWidth + m_.PrintLeftMargin, y + kLineNumberDrop, number,
                         m_.PrintCharWidth);
        const int x = m_.PrintCharWidth * kSeparatorCell + m_.PrintLeftMargin;
        printer_.DrawLine(x, y, x, y + m_.PrintLineHeight);
    }

    DocumentState& doc_;
    PrinterSurface& printer_;
    std::string header_;
    std::string run_;
    bool runDouble_ = false;
    bool boldNextRun_ = false;
    int x_ = 0;
};

}  // namespace

int PrintFontPoints(int fontSizeIndex) {
    switch (fontSizeIndex) {
        case 1:
            return 6;
        case 2:
            return 10;
        default:
            return 8;
    }
}

int PrintRowsPerPage(int pageHeight, const PrintMetrics& m) {
    if (m.PrintLineHeight <= 0) return 1;
    const int rows = (pageHeight - m.PrintTopMargin - m.PrintBottomMargin) / m.PrintLineHeight;
    return std::max(rows, 1);
}

bool PrintDocument(DocumentState& doc, PrinterSurface& printer, const std::string& caption) {
    PrintJob job(doc, printer, caption);
    if (!printer.BeginDoc()) return false;
    const int last = std::clamp(doc.LastLine, 0, kMaxLines - 1);
    for (int page = 0;; ++page) {
        const int rows = job.StartPage();
        job.PrintPageNumber(page + 1, last / rows + 1);
        for (int i = 0; i < rows && page * rows + i <= last; ++i) job.PrintLine(i, page * rows + i);
        if (last < (page + 1) * rows) break;
        printer.NewPage();
    }
    return printer.EndDoc();
}

bool PrintLineRange(DocumentState& doc, PrinterSurface& printer, const std::string& caption,
                    int first, int last) {
    PrintJob job(doc, printer, caption);
    if (!printer.BeginDoc()) return false;
    const int lastLine = std::clamp(doc.LastLine, 0, kMaxLines - 1);
    first = std::clamp(first, 0, lastLine);
    last = std::min(last, lastLine);
    for (int a = first;;) {
        const int rows = job.StartPage();
        bool done = false;
        for (int i = 0; i < rows && !done; ++i) {
            job.PrintLine(i, a + i);
            done = a + i >= last;
        }
        if (done) break;
        printer.NewPage();
        a += rows;
    }
    return printer.EndDoc();
}

void PrintWithDialog(DocumentState& doc, PrinterSurface& printer, const std::string& caption) {
    platform::DialogService& dialogs = DialogsOf(doc);
    if (!dialogs.RunPrintDialog(printer)) return;
    if (!PrintDocument(doc, printer, caption)) dialogs.ShowError(kPrintFailedMessage);
}

void PrintSelectionWithDialog(DocumentState& doc, PrinterSurface& printer,
                              const std::string& caption) {
    platform::DialogService& dialogs = DialogsOf(doc);
    if (dialogs.RunPrintDialog(printer)) {
        const int first = std::min(doc.Selection.Start.Line, doc.Selection.End.Line);
        const int last = std::max(doc.Selection.Start.Line, doc.Selection.End.Line) - 1;
        if (!PrintLineRange(doc, printer, caption, first, last)) {
            dialogs.ShowError(kPrintFailedMessage);
        }
    }
    doc.Selection.End.Line = doc.Selection.Start.Line;
}

}  // namespace torvic
