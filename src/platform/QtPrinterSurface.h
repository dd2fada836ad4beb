// The printer surface on a QPrinter: pages laid out at 300 dots per inch with the IPAGothic
// face, each character placed on its own cell.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QRawFont>
#include <QString>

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
    // Sends the next job to a PDF file instead of the printer.
    void PrintToPdf(const QString& path);

    bool BeginDoc() override;
    void NewPage() override;
    void EndDoc() override;
    int PageHeight() override;
    void SetFont(int points) override;
    void SetBold(bool bold) override;
    int TextWidthW() override;
    int TextHeightW() override;
    void TextOut(int x, int y, std::string_view cp932, int cellWidth) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;

private:
    QPrinter& printer_;
    QPainter painter_;
    QRawFont regular_, bold_;
    bool boldOn_ = false;
    int points_ = 0;
    int ascent_ = 0, widthW_ = 0, heightW_ = 0;
};

}  // namespace platform
