// Finding, line by line, what loading a file would repair, misread or cut.
#include "document/SourceCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "document/ShiftJis.h"
#include "document/SourceEncoding.h"
#include "document/SourceFile.h"
#include "platform/Encoding.h"

namespace torvic {

namespace {

enum class LineEnd { None, CrLf, Cr, Lf };

struct FileLine {
    size_t Begin = 0;
    size_t End = 0;  // the line's bytes are [Begin, End); its break follows
    LineEnd Break = LineEnd::None;
};

// CR LF, a lone CR and a lone LF each end a line, as loading reads them: a line break is one
// even right after a lead byte.
std::vector<FileLine> FileLines(std::string_view bytes) {
    std::vector<FileLine> lines;
    FileLine line;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        line.End = i;
        if (bytes[i] == '\n') {
            line.Break = LineEnd::Lf;
        } else if (i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            line.Break = LineEnd::CrLf;
            ++i;
        } else {
            line.Break = LineEnd::Cr;
        }
        lines.push_back(line);
        line = FileLine{i + 1, i + 1, LineEnd::None};
    }
    line.End = bytes.size();
    lines.push_back(line);
    return lines;
}

std::string Hex(unsigned char b) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", b);
    return text;
}

int ColumnOf(size_t offset) { return static_cast<int>(offset) + 1; }

// The findings of one line's bytes: NULs, then what UndisplayableSpots finds in the line as
// loading builds it (0x1A dropped, a NUL a blank), or, for a UTF-8 line, that alone.
void CheckLine(std::string_view raw, int lineNumber, std::vector<SourceFinding>& findings) {
    std::string loaded;
    std::vector<size_t> columnOf;  // offset in `raw` of each byte of `loaded`
    bool afterLead = false;
    for (size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c == '\0') {
            findings.push_back({lineNumber, ColumnOf(i), "NUL byte (loading makes it a blank)"});
            c = ' ';
        }
        // The byte after a lead byte belongs to it, an end-of-file mark too.
        if (c == 0x1A && !afterLead) continue;
        afterLead = !afterLead && IsLeadByte(static_cast<unsigned char>(c));
        loaded += c;
        columnOf.push_back(i);
    }
    // Judged as a file is when it opens: half-width katakana that happen to be UTF-8 too
    // (ﾃｽ is C3 BD) are Shift-JIS.
    if (IsUtf8Source(loaded)) {
        const auto first = std::find_if(
            raw.begin(), raw.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        findings.push_back({lineNumber, ColumnOf(static_cast<size_t>(first - raw.begin())),
                            std::string(kUtf8LineFinding)});
        return;
    }
    for (const UndisplayableSpot& spot : UndisplayableSpots(loaded)) {
        const size_t at = columnOf[spot.At];
        const auto b = static_cast<unsigned char>(raw[at]);
        std::string what;
        if (!spot.StrayLead) {
            what = "undisplayable byte " + Hex(b) + " (loading makes it a blank)";
        } else if (spot.At + 1 == loaded.size()) {
            what = "lead byte " + Hex(b) +
                   " without a trail byte at the line's end (loading "
                   "makes it a blank)";
        } else {
            what = "lead byte " + Hex(b) + " before " +
                   Hex(static_cast<unsigned char>(raw[columnOf[spot.At + 1]])) +
                   ", which is no trail byte (loading makes both blanks)";
        }
        findings.push_back({lineNumber, ColumnOf(at), what});
    }
}

}  // namespace

std::vector<SourceFinding> CheckSourceBytes(std::string_view bytes) {
    const std::vector<FileLine> lines = FileLines(bytes);
    bool crLf = false, cr = false, lf = false;
    for (const FileLine& l : lines) {
        crLf = crLf || l.Break == LineEnd::CrLf;
        cr = cr || l.Break == LineEnd::Cr;
        lf = lf || l.Break == LineEnd::Lf;
    }
    // A file with one kind of line end keeps it; in a mixed one a save writes every break the
    // same, so a lone CR or LF is a line whose end would change.
    const bool mixed = static_cast<int>(crLf) + static_cast<int>(cr) + static_cast<int>(lf) > 1;
    const size_t readLimit = kMaxReadBlocks * kReadBlockSize;

    std::vector<SourceFinding> findings;
    for (size_t k = 0; k < lines.size(); ++k) {
        const FileLine& l = lines[k];
        const int lineNumber = static_cast<int>(k) + 1;
        const size_t lineStart = findings.size();
        if (k == static_cast<size_t>(kMaxFileLines) && LineStartsAt(bytes, l.Begin)) {
            findings.push_back({lineNumber, 1,
                                "past the " + std::to_string(kMaxFileLines) +
                                    "-line limit (loading keeps the lines above)"});
        }
        const size_t next = k + 1 < lines.size() ? lines[k + 1].Begin : bytes.size();
        if (l.Begin <= readLimit && readLimit < next) {
            findings.push_back({lineNumber, ColumnOf(readLimit - l.Begin),
                                "past the read limit of " + std::to_string(readLimit) +
                                    " bytes (loading keeps the bytes before)"});
        }
        CheckLine(bytes.substr(l.Begin, l.End - l.Begin), lineNumber, findings);
        if (mixed && (l.Break == LineEnd::Cr || l.Break == LineEnd::Lf)) {
            findings.push_back({lineNumber, ColumnOf(l.End - l.Begin),
                                std::string(l.Break == LineEnd::Cr ? "lone CR" : "lone LF") +
                                    " in a file of mixed line ends"});
        }
        std::stable_sort(
            findings.begin() + static_cast<std::ptrdiff_t>(lineStart), findings.end(),
            [](const SourceFinding& a, const SourceFinding& b) { return a.Column < b.Column; });
    }
    return findings;
}

}  // namespace torvic
