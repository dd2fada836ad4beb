// The printer surface on a QPrinter: pages laid out at 300 dots per inch with the IPAGothic
// face, each character placed on its own cell; a PDF file is written only when whole.
#pragma once

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRawFont>
#include <QString>
#include <memory>
#include <string>

#include "platform/PrinterSurface.h"

namespace platform {

class QtPrinterSurface : public PrinterSurface {
public:
    // Prints on `printer`, which must outlive the surface; its resolution is set to the
    // editor's printer dots.
    explicit QtPrinterSurface(QPrinter& printer);
    ~QtPrinterSurface() override;

    // The printer itself, for the print and page setup dialogs.
    QPrinter& Printer() { return printer_; }
    // Sends the next job to a PDF file instead of the printer; `path` is the file system's
    // bytes.
    void PrintToPdf(const std::string& path);
    // Why the last job failed, for a message.
    const std::string& LastFailure() const { return failure_; }

    bool BeginDoc() override;
    void NewPage() override;
    bool EndDoc() override;
    int PageHeight() override;
    int PageWidth() override;
    std::string PdfOutputFile() override;
    void SetFont(int points) override;
    void SetBold(bool bold) override;
    int TextWidthW() override;
    int TextHeightW() override;
    void TextOut(int x, int y, std::string_view cp932, int cellWidth) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;

private:
    QPaintDevice& Device();

    QPrinter& printer_;
    // A PDF job is drawn into memory and written out only when finished: the PDF writer
    // reports no write error of its own, and a failed job must not cut the old file short.
    std::unique_ptr<QBuffer> pdfBytes_;
    std::unique_ptr<QPdfWriter> pdfWriter_;
    std::string pdfPath_;   // the output file, as the file system's bytes
    QString pdfPathShown_;  // the same as the printer holds it; a dialog may change it
    std::string failure_;
    QPainter painter_;
    QRawFont regular_, bold_;
    bool boldOn_ = false;
    int points_ = 0;
    int ascent_ = 0, widthW_ = 0, heightW_ = 0;
};

}  // namespace platform
