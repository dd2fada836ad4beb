// torvic-cli colour: a source file with the editor's syntax colours, for a terminal, or each
// line's ColouredLine bytes for scripts.
#include <cstdio>
#include <memory>
#include <string>

#include "cli/CommandTable.h"
#include "cli/CutInput.h"
#include "document/DocumentState.h"
#include "view/ColourOutput.h"

namespace {

int RunColour(const cli::Args& args) {
    bool markers = false;
    std::string encoding = "utf-8";
    std::string path;
    // Options and the file may come in any order, but a second non-option argument is refused.
    for (const std::string& a : args) {
        if (a == "--markers") {
            markers = true;
        } else if (a.rfind("--encoding=", 0) == 0) {
            // Keeps the text after the 11 bytes of "--encoding="; it is checked only after the
            // loop, so the last one given wins.
            encoding = a.substr(11);
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "torvic-cli colour: unknown option \"%s\"\n", a.c_str());
            return 2;
        } else if (path.empty()) {
            path = a;
        } else {
            std::fprintf(stderr, "torvic-cli colour: one file only\n");
            return 2;
        }
    }
    if (path.empty()) {
        std::fprintf(stderr,
                     "usage: torvic-cli colour [--markers] [--encoding=cp932|utf-8] FILE\n");
        return 2;
    }
    // Anything but exactly "cp932" or "utf-8" is refused; "utf8" is not accepted here.
    if (encoding != "cp932" && encoding != "utf-8") {
        std::fprintf(stderr, "torvic-cli colour: unknown encoding \"%s\" (cp932 or utf-8)\n",
                     encoding.c_str());
        return 2;
    }
    // The terminal form is UTF-8 only, so cp932 is allowed only together with --markers.
    if (!markers && encoding == "cp932") {
        std::fprintf(stderr,
                     "torvic-cli colour: the coloured text is UTF-8; cp932 goes with --markers\n");
        return 2;
    }

    auto doc = std::make_unique<torvic::DocumentState>();
    if (!torvic::LoadDocumentForOutput(*doc, path)) {
        std::fprintf(stderr, "torvic-cli colour: cannot read \"%s\"\n", path.c_str());
        return 1;
    }

    // No markers gives ANSI colours; with markers the encoding picks CP932 or UTF-8 marker bytes.
    const torvic::ColourOutputForm form = !markers ? torvic::ColourOutputForm::Ansi
                                          : encoding == "cp932"
                                              ? torvic::ColourOutputForm::MarkersCp932
                                              : torvic::ColourOutputForm::MarkersUtf8;
    const std::string out = torvic::ColourOutput(*doc, form);
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "torvic-cli colour: cannot write the output\n");
        return 1;
    }
    // The output is already written when a cut file turns the exit code to 1.
    return cli::ReportCutInput(*doc, "colour") ? 1 : 0;
}

cli::RegisterCommand reg({"colour",
                          "colour [--markers] [--encoding=cp932|utf-8] FILE   the file in its "
                          "syntax colours, or each line's class markers",
                          &RunColour});

}  // namespace
