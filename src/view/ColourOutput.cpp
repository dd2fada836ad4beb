// torvic-cli's coloured text: ANSI colours or class markers for every line of a document.
#include "view/ColourOutput.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "analysis/DocumentLoading.h"
#include "document/ShiftJis.h"
#include "document/SourceFile.h"
#include "platform/Encoding.h"
#include "view/ColouredLine.h"
#include "view/TextPanePainter.h"

namespace torvic {

namespace {

// Colour changes are written just before the text they colour, and only when they change
// something.
class SgrWriter {
public:
    // The writer keeps a reference to `out` and appends to it, so it must not outlive that string.
    explicit SgrWriter(std::string& out) : out_(out) {}
    // SGR 1 turns bold on and 22 sets normal weight, and 38;2 and 48;2 give 24-bit text and
    // background colours. The sequence is only stored here.
    void Want(platform::Rgb text, platform::Rgb background, bool bold) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "\x1b[%d;38;2;%d;%d;%d;48;2;%d;%d;%dm", bold ? 1 : 22,
                      text.R, text.G, text.B, background.R, background.G, background.B);
        wanted_ = buf;
    }
    // The written sequence starts empty, so the first Apply always writes. After that, a run in
    // unchanged colours writes nothing.
    void Apply() {
        if (wanted_ == written_) return;
        out_ += wanted_;
        written_ = wanted_;
    }

private:
    std::string& out_;
    std::string wanted_, written_;
};

// One line as the pane shows it: tabs to their stops, a form feed as "^L", each run on its
// class's background, bold runs on the pane colour.
void AppendAnsiLine(std::string& out, const DocumentState& doc, std::string_view cl) {
    platform::Rgb text = kWhite, background = kPaneColour;
    bool bold = false;
    SgrWriter sgr(out);
    sgr.Want(text, background, bold);
    std::string run;
    // Each run is converted to UTF-8 as a whole, after its colour is written, and a double-byte
    // character is appended with both bytes, so no conversion splits one.
    const auto flush = [&]() {
        if (run.empty()) return;
        sgr.Apply();
        out += platform::Cp932ToUtf8(run);
        run.clear();
    };
    // Display cells so far, needed to find tab stops.
    int cells = 0;
    const int tab = std::max(doc.TabWidth, 1);
    for (size_t i = 0; i < cl.size();) {
        const auto b = static_cast<unsigned char>(cl[i]);
        if (b == static_cast<unsigned char>(kMarkerByte)) {
            // A marker with no class byte after it ends the line. An unknown class is coloured as
            // plain.
            if (i + 1 >= cl.size()) break;
            auto k = static_cast<unsigned char>(cl[i + 1]);
            if (k < kFirstClass || k > kLastClass) k = kClassPlain;
            i += 2;
            flush();
            const ClassLook look = LookOfClass(k, doc.KanjiCheck);
            background = look.Background;
            text = look.Text;
            bold = look.Bold;
            sgr.Want(text, bold ? kPaneColour : background, bold);
            continue;
        }
        // A lead byte at the line's end or before a marker is not a pair and falls through as one
        // single-cell byte.
        if (IsLeadByte(b) && i + 1 < cl.size() && cl[i + 1] != kMarkerByte) {
            run.append(cl.substr(i, 2));
            cells += 2;
            i += 2;
            continue;
        }
        if (b == '\t') {
            // With tab 4 at cell 6, 4 - 2 = 2 spaces reach cell 8.
            const int k = tab - cells % tab;
            run.append(static_cast<size_t>(k), ' ');
            cells += k;
        } else if (b == 0x0C) {
            run += "^L";
            cells += 1;
        } else {
            run += static_cast<char>(b);
            cells += 1;
        }
        ++i;
    }
    flush();
    // The rest of the row on the pane colour, as the pane fills it.
    sgr.Want(text, kPaneColour, false);
    sgr.Apply();
    // Erase to the end of the line in the pane colour just set, then reset all attributes.
    out += "\x1b[K\x1b[0m";
}

void AppendUtf8Markers(std::string& out, std::string_view cl) {
    size_t start = 0;
    // The text between markers is converted piece by piece, so the marker and class bytes are
    // copied unchanged. A marker at the very end keeps its one byte.
    for (size_t i = 0; i <= cl.size();) {
        if (i == cl.size() || cl[i] == kMarkerByte) {
            out += platform::Cp932ToUtf8(cl.substr(start, i - start));
            if (i == cl.size()) break;
            out.append(cl.substr(i, std::min<size_t>(2, cl.size() - i)));
            i += 2;
            start = std::min(i, cl.size());
            continue;
        }
        ++i;
    }
}

}  // namespace

bool LoadDocumentForOutput(DocumentState& doc, const std::string& path) {
    doc.FilePath = path;
    // Included files are looked up beside the file, wherever the command runs.
    const size_t slash = path.rfind('/');
    // A bare file name looks for its included files in the current directory.
    doc.FileDir = slash == std::string::npos ? "./" : path.substr(0, slash + 1);
    doc.FileType = ClassifyFileName(path);
    // On failure the path, directory and type are already set.
    if (!LoadDocument(doc, path)) return false;
    doc.TabWidth = doc.FileType == kTypeAsm ? 8 : 4;
    return true;
}

std::string CutInputMessage(const DocumentState& doc) {
    if (!doc.Truncated) return {};
    // CutAtSize picks the byte limit message, otherwise the line limit message is used.
    if (doc.CutAtSize) {
        const std::string limit = std::to_string(kMaxReadBlocks * kReadBlockSize);
        return "\"" + doc.FilePath + "\" has more than " + limit + " bytes; only the first " +
               limit + " were read";
    }
    const std::string limit = std::to_string(kMaxFileLines);
    return "\"" + doc.FilePath + "\" has more than " + limit + " lines; only the first " + limit +
           " were read";
}

std::string ColourOutput(DocumentState& doc, ColourOutputForm form) {
    std::string out;
    for (int line = 0; line <= doc.LastLine; ++line) {
        // Lines are built without the selection, so none is ever marked in the output.
        const std::string cl = BuildColouredLine(doc, line, false);
        switch (form) {
            case ColourOutputForm::Ansi:
                AppendAnsiLine(out, doc, cl);
                break;
            case ColourOutputForm::MarkersCp932:
                out += cl;
                break;
            case ColourOutputForm::MarkersUtf8:
                AppendUtf8Markers(out, cl);
                break;
        }
        // Every line ends with LF, the last one included.
        out += '\n';
    }
    return out;
}

}  // namespace torvic
