// Printing a 9999-line C document to a PDF file on the Qt printer, as the Print command and
// --print-pdf do.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QPrinter>
#include <memory>

#include "SourceGenerator.h"
#include "analysis/DocumentLoading.h"
#include "document/SourceFile.h"
#include "platform/QtPrinterSurface.h"
#include "view/DocumentPrinter.h"

namespace {

void BM_Print9999LinesToPdf(benchmark::State& state) {
    auto doc = std::make_unique<torvic::DocumentState>();
    doc->FileType = torvic::kTypeC;
    torvic::LoadDocumentBytes(*doc, benchsupport::GenerateCSource(9999), false);
    // The PDF goes to the system temporary directory and is deleted after the loop.
    const QString pdf = QDir::temp().filePath(QStringLiteral("torvic-print-bench.pdf"));
    for (auto _ : state) {
        // A new high-resolution printer and surface are made on each iteration, so device setup is
        // part of the timed cost.
        QPrinter device(QPrinter::HighResolution);
        platform::QtPrinterSurface printer(device);
        printer.PrintToPdf(QFile::encodeName(pdf).toStdString());
        // If the document fails to print, the benchmark is marked as an error and stops, so no
        // timings are reported for it.
        if (!torvic::PrintDocument(*doc, printer, "/bench/generated.c")) {
            state.SkipWithError("cannot write the PDF file");
            break;
        }
    }
    QFile::remove(pdf);
}
// The count is fixed at 3 iterations.
BENCHMARK(BM_Print9999LinesToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
