// The printer in the editor's own terms: a document of pages drawn in printer dots, black
// text on white with the printer face. The Qt implementation drives a QPrinter; tests record.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class PrinterSurface {
public:
    virtual ~PrinterSurface() = default;
    // Starts a print job on its first page; false when the printer or the output file cannot
    // be opened (nothing is printed then).
    virtual bool BeginDoc() = 0;
    virtual void NewPage() = 0;
    // Finishes the job; false when the finished document could not be handed on (the printer
    // refused it, or the output file could not be written whole).
    virtual bool EndDoc() = 0;
    // Height and width of the printable area in printer dots.
    virtual int PageHeight() = 0;
    virtual int PageWidth() = 0;
    // The PDF file the next job writes, in the file system's bytes; empty when it goes to a
    // printer.
    virtual std::string PdfOutputFile() { return {}; }

    // The printer face at this size, regular; measurements follow the font.
    virtual void SetFont(int points) = 0;
    virtual void SetBold(bool bold) = 0;
    // Width and height of "W" in the current font, in printer dots.
    virtual int TextWidthW() = 0;
    virtual int TextHeightW() = 0;

    // Prints CP932 bytes with their top-left corner at (x, y), each byte on a cell of
    // `cellWidth` dots and a double-byte character on two, in black.
    virtual void TextOut(int x, int y, std::string_view cp932, int cellWidth) = 0;
    // A black line one dot wide.
    virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
};

}  // namespace platform
