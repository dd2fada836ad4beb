// The printer surface on a QPrinter: glyphs placed cell by cell in printer dots, black on
// white, bold by the face's bold form.
#include "platform/QtPrinterSurface.h"

#include <QFile>
#include <QFontMetrics>
#include <QList>
#include <QPageSize>
#include <QPen>
#include <cmath>

#include "platform/CellGlyphs.h"
#include "platform/Encoding.h"
#include "platform/FileSystem.h"
#include "platform/QtCanvas.h"

namespace platform {

namespace {

constexpr int kDotsPerInch = 300;
constexpr double kPointsPerInch = 72.0;

// The face at a size in printer dots: the raw font places glyphs in device units, so the
// size must not depend on the screen's resolution.
QFont PrinterFont(int points, bool bold) {
    QFont font = EditorFont(points, bold);
    font.setPixelSize(static_cast<int>(std::lround(points * kDotsPerInch / kPointsPerInch)));
    return font;
}

}  // namespace

QtPrinterSurface::QtPrinterSurface(QPrinter& printer) : printer_(printer) {
    printer_.setResolution(kDotsPerInch);
    printer_.setPageSize(QPageSize(QPageSize::A4));
}

QtPrinterSurface::~QtPrinterSurface() {
    if (painter_.isActive()) painter_.end();
}

void QtPrinterSurface::PrintToPdf(const std::string& path) {
    pdfPath_ = path;
    pdfPathShown_ = QFile::decodeName(QByteArray::fromStdString(path));
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setOutputFileName(pdfPathShown_);
}

QPaintDevice& QtPrinterSurface::Device() {
    if (pdfWriter_) return *pdfWriter_;
    return printer_;
}

std::string QtPrinterSurface::PdfOutputFile() {
    if (printer_.outputFormat() != QPrinter::PdfFormat || printer_.outputFileName().isEmpty())
        return {};
    // A name the dialog did not change keeps the bytes it was given in.
    if (printer_.outputFileName() != pdfPathShown_) {
        pdfPathShown_ = printer_.outputFileName();
        pdfPath_ = QFile::encodeName(pdfPathShown_).toStdString();
    }
    return pdfPath_;
}

bool QtPrinterSurface::BeginDoc() {
    failure_.clear();
    // A dialog may have chosen another printer; the layout is in these dots all the same.
    printer_.setResolution(kDotsPerInch);
    if (!PdfOutputFile().empty()) {
        pdfBytes_ = std::make_unique<QBuffer>();
        pdfBytes_->open(QIODevice::WriteOnly);
        pdfWriter_ = std::make_unique<QPdfWriter>(pdfBytes_.get());
        pdfWriter_->setResolution(kDotsPerInch);
        pdfWriter_->setPageLayout(printer_.pageLayout());
        pdfWriter_->setTitle(printer_.docName());
        pdfWriter_->setCreator(printer_.creator());
    }
    if (!painter_.begin(&Device())) {
        failure_ = "the printer could not start the job";
        pdfWriter_.reset();
        pdfBytes_.reset();
        return false;
    }
    painter_.setPen(QPen(Qt::black, 1));
    painter_.setBrush(Qt::white);
    return true;
}

void QtPrinterSurface::NewPage() {
    if (pdfWriter_) {
        pdfWriter_->newPage();
    } else {
        printer_.newPage();
    }
}

bool QtPrinterSurface::EndDoc() {
    bool ok = !painter_.isActive() || painter_.end();
    if (!ok) failure_ = "the printer could not finish the job";
    if (pdfWriter_) {
        pdfWriter_.reset();
        if (ok) ok = WriteOutputFile(pdfPath_, pdfBytes_->data().toStdString(), failure_);
        pdfBytes_.reset();
    }
    return ok;
}

int QtPrinterSurface::PageHeight() { return Device().height(); }
int QtPrinterSurface::PageWidth() { return Device().width(); }

void QtPrinterSurface::SetFont(int points) {
    boldOn_ = false;
    // Every page sets the font again; the faces are made once per size.
    if (points == points_) return;
    points_ = points;
    const QFont regular = PrinterFont(points, false);
    regular_ = QRawFont::fromFont(regular);
    bold_ = QRawFont::fromFont(PrinterFont(points, true));
    const QFontMetrics metrics(regular);
    ascent_ = metrics.ascent();
    widthW_ = metrics.horizontalAdvance(QLatin1Char('W'));
    heightW_ = metrics.height();
}

void QtPrinterSurface::SetBold(bool bold) { boldOn_ = bold; }

int QtPrinterSurface::TextWidthW() { return widthW_; }
int QtPrinterSurface::TextHeightW() { return heightW_; }

void QtPrinterSurface::TextOut(int x, int y, std::string_view cp932, int cellWidth) {
    if (!painter_.isActive()) return;
    DrawCellGlyphs(painter_, boldOn_ ? bold_ : regular_, ascent_, x, y, cp932, cellWidth);
}

void QtPrinterSurface::DrawLine(int x1, int y1, int x2, int y2) {
    if (painter_.isActive()) painter_.drawLine(x1, y1, x2, y2);
}

}  // namespace platform
