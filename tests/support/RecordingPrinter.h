// A printer surface that records the pages printed on it, for tests of the page layout.
#pragma once

#include <string>
#include <vector>

#include "platform/PrinterSurface.h"

namespace testsupport {

struct PrintedText {
    int X = 0, Y = 0;
    std::string Text;
    int CellWidth = 0;
    bool Bold = false;
    int Points = 0;
};

struct PrintedLine {
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

struct PrintedPage {
    std::vector<PrintedText> Texts;
    std::vector<PrintedLine> Lines;
};

class RecordingPrinter : public platform::PrinterSurface {
public:
    bool BeginDoc() override {
        ++Jobs;
        if (FailToBegin) return false;
        Pages.emplace_back();
        return true;
    }
    void NewPage() override { Pages.emplace_back(); }
    bool EndDoc() override {
        ++Ended;
        return !FailToEnd;
    }
    int PageHeight() override { return Height; }
    int PageWidth() override { return Width; }
    std::string PdfOutputFile() override { return PdfFile; }
    void SetFont(int points) override {
        Points = points;
        bold_ = false;
    }
    void SetBold(bool bold) override { bold_ = bold; }
    int TextWidthW() override { return WidthW; }
    int TextHeightW() override { return HeightW; }
    void TextOut(int x, int y, std::string_view cp932, int cellWidth) override {
        Pages.back().Texts.push_back({x, y, std::string(cp932), cellWidth, bold_, Points});
    }
    void DrawLine(int x1, int y1, int x2, int y2) override {
        Pages.back().Lines.push_back({x1, y1, x2, y2});
    }

    // The texts of a page printed at height y, left to right as printed.
    std::vector<PrintedText> TextsAt(size_t page, int y) const {
        std::vector<PrintedText> out;
        for (const PrintedText& t : Pages.at(page).Texts)
            if (t.Y == y) out.push_back(t);
        return out;
    }

    // Metrics of the printer face: "W" is WidthW by HeightW dots at every size.
    int WidthW = 17, HeightW = 35, Height = 3300, Width = 2400;
    std::string PdfFile;  // the PDF file a print dialog chose, empty for a printer
    bool FailToBegin = false, FailToEnd = false;
    int Points = 0;
    int Jobs = 0, Ended = 0;
    std::vector<PrintedPage> Pages;

private:
    bool bold_ = false;
};

}  // namespace testsupport
