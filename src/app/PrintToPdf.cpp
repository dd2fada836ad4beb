// Printing a file to a PDF file from the command line: the file loaded as a document window
// would load it, printed whole on a PDF printer, and an output name that would destroy a
// source refused before anything is written.
#include "app/PrintToPdf.h"

#include <QPrinter>
#include <cstdio>
#include <memory>

#include "document/DocumentState.h"
#include "platform/QtPrinterSurface.h"
#include "view/ColourOutput.h"
#include "view/DocumentPrinter.h"

namespace torvic {

namespace {

// Why OUT must not be written, or empty when it may be.
std::string RefusalToWrite(const std::string& pdf, const std::string& path) {
    switch (CheckPdfOutput(pdf, {path}).Refusal) {
        case PdfOutputRefusal::None:
            return {};
        case PdfOutputRefusal::IsSource:
            return "\"" + pdf + "\" is the file to be printed; nothing was written";
        case PdfOutputRefusal::NotPdf:
            return "\"" + pdf + "\" exists and is not a PDF file; it was left as it is";
    }
    return {};
}

}  // namespace

int PrintFileToPdf(const std::string& pdf, const std::string& path) {
    if (const std::string refusal = RefusalToWrite(pdf, path); !refusal.empty()) {
        std::fprintf(stderr, "torvic --print-pdf: %s\n", refusal.c_str());
        return 1;
    }
    // The document is large (its line table has every slot): on the heap.
    auto doc = std::make_unique<DocumentState>();
    if (!LoadDocumentForOutput(*doc, path)) {
        std::fprintf(stderr, "torvic --print-pdf: cannot read \"%s\"\n", path.c_str());
        return 1;
    }
    QPrinter device(QPrinter::HighResolution);
    platform::QtPrinterSurface printer(device);
    printer.PrintToPdf(pdf);
    if (!PrintDocument(*doc, printer, path)) {
        std::fprintf(stderr, "torvic --print-pdf: cannot write \"%s\": %s\n", pdf.c_str(),
                     printer.LastFailure().c_str());
        return 1;
    }
    if (const std::string cut = CutInputMessage(*doc); !cut.empty()) {
        std::fprintf(stderr, "torvic --print-pdf: %s\n", cut.c_str());
        return 1;
    }
    return 0;
}

}  // namespace torvic
