// Printing a document on the printer surface: line numbers, a header with the window's caption,
// page numbers for whole documents, and the bold runs of its ColouredLines, black on white.
#pragma once

#include <string>
#include <vector>

#include "document/DocumentState.h"
#include "platform/PrinterSurface.h"

namespace torvic {

class OpenDocuments;

// Printer dots: the pages are laid out at this resolution.
inline constexpr int kPrintDotsPerInch = 300;

// The margins and metrics of a print job, in printer dots. The margins are set at the start
// of every job, the metrics again on every page after the font is set.
struct PrintMetrics {
    int PrintTopMargin = 100;  // the header is printed at half of it
    int PrintBottomMargin = 30;
    int PrintLeftMargin = 150;  // left edge of the line-number column
    int PrintRightMargin = 30;  // a longer line goes on in the next row
    int PrintLineHeight = 0;    // height of "W" + 10
    int PrintCharWidth = 0;     // width of "W"; a byte takes one cell, a double-byte character two
};

// The printer font size for the document's screen size: 14 pt prints at 8, 10 at 6, 17 at 10.
int PrintFontPoints(int fontSizeIndex);

// Rows of a page: what the printable height holds, at least one so that a page too small for
// a row still moves the job on.
int PrintRowsPerPage(int pageHeight, const PrintMetrics& m);

// Lines 0..LastLine with "page / pages" beside the header. `caption` is the document window's
// caption (UTF-8). False when the printer could not start the job or could not finish it.
// Here and in PrintLineRange a line wider than the paper goes on in the rows under it, "+"
// in their line-number column, a double-byte character never split.
bool PrintDocument(DocumentState& doc, platform::PrinterSurface& printer,
                   const std::string& caption);

// Lines first..last without page numbers; only line first when first > last.
bool PrintLineRange(DocumentState& doc, platform::PrinterSurface& printer,
                    const std::string& caption, int first, int last);

// What a printer that cannot start or finish a job shows.
inline constexpr const char* kPrintFailedMessage = "印刷できません";

// Why a PDF output file may not be written. Only a PDF file is replaced: a source named by
// mistake, or reached through a link, must not be lost to a printout.
enum class PdfOutputRefusal {
    None,
    IsSource,  // a source in `sources`, by name or as the same file on disk
    NotPdf,    // an existing plain file that does not start as a PDF file does
};
struct PdfOutputCheck {
    PdfOutputRefusal Refusal = PdfOutputRefusal::None;
    std::string Source;  // the source it is, for IsSource
};
// The one rule for every PDF output: `torvic --print-pdf` with its one source, the print
// dialog with the files of all document windows. A new file, a device or a pipe is allowed.
PdfOutputCheck CheckPdfOutput(const std::string& pdf, const std::vector<std::string>& sources);

// The Print command: the print dialog, and when it is confirmed the whole document. A PDF
// file chosen in the dialog is checked against the files of `windows` first.
void PrintWithDialog(DocumentState& doc, platform::PrinterSurface& printer,
                     const std::string& caption, OpenDocuments& windows);
// The pop-up print commands: the print dialog, and when it is confirmed the lines of the
// line selection; the selection is collapsed either way (the caller repaints).
void PrintSelectionWithDialog(DocumentState& doc, platform::PrinterSurface& printer,
                              const std::string& caption, OpenDocuments& windows);

}  // namespace torvic
