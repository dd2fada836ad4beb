// Printing a file to a PDF file from the command line: the file loaded as a document window
// would load it, printed whole on a PDF printer.
#include "app/PrintToPdf.h"

#include <QPrinter>
#include <QString>
#include <cstdio>
#include <memory>

#include "document/DocumentState.h"
#include "platform/QtPrinterSurface.h"
#include "view/ColourOutput.h"
#include "view/Editprinter.h"

namespace torvic {

int PrintFileToPdf(const std::string& pdf, const std::string& path) {
    // The document is large (its line table has every slot): on the heap.
    auto doc = std::make_unique<DocumentState>();
    if (!LoadDocumentForOutput(*doc, path)) {
        std::fprintf(stderr, "torvic --print-pdf: cannot read \"%s\"\n", path.c_str());
        return 1;
    }
    QPrinter device(QPrinter::HighResolution);
    platform::QtPrinterSurface printer(device);
    printer.PrintToPdf(QString::fromUtf8(pdf.data(), static_cast<qsizetype>(pdf.size())));
    if (!PrintDocument(*doc, printer, path)) {
        std::fprintf(stderr, "torvic --print-pdf: cannot write \"%s\"\n", pdf.c_str());
        return 1;
    }
    return 0;
}

}  // namespace torvic
