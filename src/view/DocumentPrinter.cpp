// Printing: pages of rows with line numbers, the header, page numbers, and runs printed cell
// by cell with reserved words, type names, macro names and numbers in bold.
#include "view/DocumentPrinter.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include "document/OpenDocuments.h"
#include "document/ShiftJis.h"
#include "platform/DialogService.h"
#include "platform/Encoding.h"
#include "platform/FileNames.h"
#include "platform/FileSystem.h"
#include "view/ColouredLine.h"

namespace torvic {

using platform::PrinterSurface;

namespace {

// How every PDF file starts.
constexpr std::string_view kPdfMagic = "%PDF-";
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
// In the line-number column of a wrapped line's later rows.
constexpr const char* kContinuedMark = "+";

// Character starts of CP932 text, walked from the front: a trail byte may look like a lead
// byte. The first start at or after `from`.
size_t CharacterStartFrom(const std::string& text, size_t from) {
    size_t i = 0;
    while (i < from && i < text.size())
        i += (platform::IsCp932Lead(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ? 2 : 1;
    return i;
}

// The header as it fits in `cells`: a longer path loses its start, so the file name and the
// folders nearest to it stay readable, and "…" shows that something was left out. The file
// name is never cut: one wider than the room is printed whole after the "…".
std::string HeaderThatFits(const std::string& header, int cells) {
    if (static_cast<int>(header.size()) <= cells) return header;
    // "/" is never a CP932 trail byte.
    const size_t slash = header.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash;
    if (nameStart == 0) return header;
    const size_t keep = static_cast<size_t>(std::max(0, cells - static_cast<int>(kEllipsis.size())));
    const size_t from = std::min(CharacterStartFrom(header, header.size() - std::min(keep, header.size())),
                                 nameStart);
    return std::string(kEllipsis) + header.substr(from);
}

// A piece of a line's text on one printed row, `cell` cells right of the text column.
struct RowPiece {
    int Cell = 0;
    std::string Text;
    bool Bold = false;
};
using PrintedRow = std::vector<RowPiece>;

class PrintJob {
public:
    PrintJob(DocumentState& doc, PrinterSurface& printer, const std::string& caption)
        : doc_(doc), printer_(printer), header_(platform::ShownFileNameCp932(caption)) {}

    // Font and metrics of a page; the rows the page holds.
    int Measure() {
        printer_.SetFont(PrintFontPoints(doc_.FontSizeIndex));
        printer_.SetBold(false);
        m_.PrintLineHeight = printer_.TextHeightW() + kRowGap;
        m_.PrintCharWidth = printer_.TextWidthW();
        textX_ = m_.PrintCharWidth * kTextCell + m_.PrintLeftMargin;
        // At least one double-byte character a row, however narrow the paper.
        textCells_ = std::max(2, (printer_.PageWidth() - m_.PrintRightMargin - textX_) /
                                     std::max(1, m_.PrintCharWidth));
        return PrintRowsPerPage(printer_.PageHeight(), m_);
    }

    // Font, metrics and the header of a new page; the rows the page holds. With `pages` not
    // 0 the page number goes beside the header: at its usual place when the header fits
    // before it, else at the right end of the line, so the header has the line's width.
    int StartPage(int pages) {
        const int rows = Measure();
        const int cw = std::max(1, m_.PrintCharWidth);
        const int lineEnd = textX_ + textCells_ * cw;
        auto cellsBefore = [&](int x) { return (x - textX_) / cw - kHeaderGapCells; };
        int headerCells = textCells_;
        if (pages > 0) {
            pageNumberX_ = m_.PrintLeftMargin + kPageNumberOffset;
            headerCells = cellsBefore(pageNumberX_);
            if (static_cast<int>(header_.size()) > headerCells) {
                const int widest = static_cast<int>(PageNumberText(pages, pages).size());
                pageNumberX_ = std::max(pageNumberX_, lineEnd - widest * cw);
                headerCells = cellsBefore(pageNumberX_);
            }
        }
        printer_.TextOut(textX_, m_.PrintTopMargin / 2, HeaderThatFits(header_, headerCells),
                         m_.PrintCharWidth);
        return rows;
    }

    static std::string PageNumberText(int page, int pages) {
        return std::to_string(page) + " / " + std::to_string(pages);
    }

    void PrintPageNumber(int page, int pages) {
        printer_.TextOut(pageNumberX_, m_.PrintTopMargin / 2, PageNumberText(page, pages),
                         m_.PrintCharWidth);
    }

    // Lines first..last from the top of a new page on, a page number beside the header when
    // `pages` is not 0. A wrapped line takes as many rows as it needs, on the next page too.
    void PrintLines(int first, int last, int pages) {
        int page = 1;
        int rows = StartPage(pages);
        if (pages > 0) PrintPageNumber(page, pages);
        int row = 0;
        for (int line = first; line <= last; ++line) {
            const std::vector<PrintedRow> laidOut = LayOutLine(line);
            for (size_t k = 0; k < laidOut.size(); ++k) {
                if (row == rows) {
                    printer_.NewPage();
                    rows = StartPage(pages);
                    if (pages > 0) PrintPageNumber(++page, pages);
                    row = 0;
                }
                PrintRow(row++, line, k > 0, laidOut[k]);
            }
        }
    }

    // The rows of line `line` at the paper's width: at least one. Measure() must have run.
    std::vector<PrintedRow> LayOutLine(int line) {
        CollectRuns(BuildColouredLine(doc_, line, false));
        std::vector<PrintedRow> rows(1);
        int cell = 0;
        for (const Run& r : runs_) {
            // A double-byte character is never split: it goes whole to the next row.
            const int step = r.Double ? 2 : 1;
            for (size_t at = 0; at < r.Text.size();) {
                if (cell + step > textCells_) {
                    rows.emplace_back();
                    cell = 0;
                }
                const size_t fit = static_cast<size_t>((textCells_ - cell) / step * step);
                const size_t take = std::min(fit, r.Text.size() - at);
                rows.back().push_back({cell, r.Text.substr(at, take), r.Bold});
                cell += static_cast<int>(take);
                at += take;
            }
        }
        return rows;
    }

    PrintMetrics m_;

private:
    // Text printed in one go: one kind of cell (single or double bytes), one weight.
    struct Run {
        std::string Text;
        bool Double = false;
        bool Bold = false;
    };

    // The runs of a ColouredLine, TABs expanded to their stops.
    void CollectRuns(const std::string& cl) {
        runs_.clear();
        run_.clear();
        runDouble_ = false;
        boldNextRun_ = false;
        const int tab = std::max(doc_.TabWidth, 1);
        int cells = 0;
        const size_t n = cl.size();
        for (size_t i = 0; i < n;) {
            const auto b = static_cast<unsigned char>(cl[i]);
            if (b == static_cast<unsigned char>(kMarkerByte) && i + 1 < n) {
                const auto k = static_cast<unsigned char>(cl[i + 1]);
                i += 2;
                // External names print as the text around them.
                if (k == kClassExtern) continue;
                EndRun();
                if (k == kClassReserved || k == kClassMacro || k == kClassType) {
                    boldNextRun_ = true;
                }
                continue;
            }
            if (IsLeadByte(b) && i + 1 < n && cl[i + 1] != kMarkerByte) {
                if (!runDouble_ && !run_.empty()) EndRun();
                run_.append(cl, i, 2);
                runDouble_ = true;
                cells += 2;
                i += 2;
                continue;
            }
            if (runDouble_) EndRun();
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
        if (!run_.empty()) EndRun();
    }

    // Ends the run being collected and starts an empty single-byte run. A double-byte run
    // leaves BoldNextRun for the single-byte run after it.
    void EndRun() {
        if (run_.empty()) {
            // An empty run uses up the bold all the same.
            if (!runDouble_) boldNextRun_ = false;
            return;
        }
        const bool bold = !runDouble_ && boldNextRun_;
        if (bold) boldNextRun_ = false;
        runs_.push_back({run_, runDouble_, bold});
        run_.clear();
        runDouble_ = false;
    }

    // Row `row` of the page: the line number, or on a wrapped line's later rows the mark
    // that the line goes on, the separator, and the pieces of text.
    void PrintRow(int row, int line, bool continued, const PrintedRow& pieces) {
        const int y = row * m_.PrintLineHeight + m_.PrintTopMargin;
        char number[16];
        if (continued) {
            std::snprintf(number, sizeof number, "%*s", kLineNumberWidth, kContinuedMark);
        } else {
            std::snprintf(number, sizeof number, "%*d", kLineNumberWidth, line + 1);
        }
        printer_.TextOut(m_.PrintCharWidth + m_.PrintLeftMargin, y + kLineNumberDrop, number,
                         m_.PrintCharWidth);
        const int x = m_.PrintCharWidth * kSeparatorCell + m_.PrintLeftMargin;
        printer_.DrawLine(x, y, x, y + m_.PrintLineHeight);
        for (const RowPiece& p : pieces) {
            if (p.Bold) printer_.SetBold(true);
            printer_.TextOut(textX_ + p.Cell * m_.PrintCharWidth, y, p.Text, m_.PrintCharWidth);
            if (p.Bold) printer_.SetBold(false);
        }
    }

    DocumentState& doc_;
    PrinterSurface& printer_;
    std::string header_;
    int pageNumberX_ = 0;
    std::vector<Run> runs_;
    std::string run_;
    bool runDouble_ = false;
    bool boldNextRun_ = false;
    int textX_ = 0;
    int textCells_ = 2;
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
    // The page count needs every line's rows: a wrapped line pushes the lines after it down.
    const long long rows = job.Measure();
    long long allRows = 0;
    for (int line = 0; line <= last; ++line)
        allRows += static_cast<long long>(job.LayOutLine(line).size());
    job.PrintLines(0, last, static_cast<int>((allRows + rows - 1) / rows));
    return printer.EndDoc();
}

bool PrintLineRange(DocumentState& doc, PrinterSurface& printer, const std::string& caption,
                    int first, int last) {
    PrintJob job(doc, printer, caption);
    if (!printer.BeginDoc()) return false;
    const int lastLine = std::clamp(doc.LastLine, 0, kMaxLines - 1);
    first = std::clamp(first, 0, lastLine);
    job.PrintLines(first, std::max(first, std::min(last, lastLine)), 0);
    return printer.EndDoc();
}

PdfOutputCheck CheckPdfOutput(const std::string& pdf, const std::vector<std::string>& sources) {
    for (const std::string& source : sources) {
        if (pdf == source || platform::SameFileOnDisk(pdf, source))
            return {PdfOutputRefusal::IsSource, source};
    }
    const platform::FileAttributes attrs = platform::GetFileAttributes(pdf);
    // A new file, or a device or a pipe that takes the output as it comes.
    if (!attrs.Exists || !attrs.IsRegular) return {};
    std::string head;
    if (!platform::ReadFileHead(pdf, kPdfMagic.size(), head) || head != kPdfMagic)
        return {PdfOutputRefusal::NotPdf, {}};
    return {};
}

namespace {

// The PDF file the dialog chose, refused with a message when it may not be written.
bool PdfOutputAccepted(DocumentState& doc, PrinterSurface& printer, OpenDocuments& windows) {
    const std::string pdf = printer.PdfOutputFile();
    if (pdf.empty()) return true;
    std::vector<std::string> sources;
    for (int k = 0; k < windows.Count(); ++k) sources.push_back(windows.At(k).FilePath);
    const PdfOutputCheck check = CheckPdfOutput(pdf, sources);
    std::string reason;
    switch (check.Refusal) {
        case PdfOutputRefusal::None:
            return true;
        case PdfOutputRefusal::IsSource:
            reason = "ウィンドウで開いているファイルです: " + platform::ShownFileName(check.Source);
            break;
        case PdfOutputRefusal::NotPdf:
            reason = "PDF ファイルではありません";
            break;
    }
    DialogsOf(doc).ShowError(std::string(kPrintFailedMessage) + "\n" +
                             platform::ShownFileName(pdf) + "\n" + reason);
    return false;
}

}  // namespace

void PrintWithDialog(DocumentState& doc, PrinterSurface& printer, const std::string& caption,
                     OpenDocuments& windows) {
    platform::DialogService& dialogs = DialogsOf(doc);
    if (!dialogs.RunPrintDialog(printer) || !PdfOutputAccepted(doc, printer, windows)) return;
    if (!PrintDocument(doc, printer, caption)) dialogs.ShowError(kPrintFailedMessage);
}

void PrintSelectionWithDialog(DocumentState& doc, PrinterSurface& printer,
                              const std::string& caption, OpenDocuments& windows) {
    platform::DialogService& dialogs = DialogsOf(doc);
    if (dialogs.RunPrintDialog(printer) && PdfOutputAccepted(doc, printer, windows)) {
        const int first = std::min(doc.Selection.Start.Line, doc.Selection.End.Line);
        const int last = std::max(doc.Selection.Start.Line, doc.Selection.End.Line) - 1;
        if (!PrintLineRange(doc, printer, caption, first, last)) {
            dialogs.ShowError(kPrintFailedMessage);
        }
    }
    doc.Selection.End.Line = doc.Selection.Start.Line;
}

}  // namespace torvic
