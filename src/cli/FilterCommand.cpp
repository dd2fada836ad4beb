// torvic-cli filter: what the compile run's filter 1 writes for a file, on standard output,
// for scripts and build systems that want the /* */ copy without the editor.
#include <cstdio>
#include <memory>
#include <string>

#include "cli/CommandTable.h"
#include "cli/CutInput.h"
#include "cli/Utf8Input.h"
#include "document/DocumentState.h"
#include "tools/CommentFilter.h"
#include "view/ColourOutput.h"

namespace {

int RunFilter(const cli::Args& args) {
    bool strip = false;
    std::string path;
    for (const std::string& a : args) {
        // --strip may come before or after the file name.
        if (a == "--strip") {
            strip = true;
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "torvic-cli filter: unknown option \"%s\"\n", a.c_str());
            return 2;
        } else if (path.empty()) {
            path = a;
        } else {
            std::fprintf(stderr, "torvic-cli filter: one file only\n");
            return 2;
        }
    }
    if (path.empty()) {
        std::fprintf(stderr, "usage: torvic-cli filter [--strip] FILE\n");
        return 2;
    }
    // Checked before loading, so a UTF-8 file is refused without being read as a document; it
    // exits 1 because the arguments themselves were fine.
    if (cli::RefuseUtf8Input(path, "filter", "only Shift-JIS is converted")) return 1;

    auto doc = std::make_unique<torvic::DocumentState>();
    if (!torvic::LoadDocumentForOutput(*doc, path)) {
        std::fprintf(stderr, "torvic-cli filter: cannot read \"%s\"\n", path.c_str());
        return 1;
    }
    // With `strip` set, the filter also drops double-byte text inside comments.
    const std::string out = torvic::FilteredDocumentBytes(*doc, strip);
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "torvic-cli filter: cannot write the output\n");
        return 1;
    }
    // Exit code 1 here still follows a complete write of what was read.
    return cli::ReportCutInput(*doc, "filter") ? 1 : 0;
}

cli::RegisterCommand reg({"filter",
                          "filter [--strip] FILE   the file with every comment in /* */ form "
                          "(--strip: without double-byte text in comments)",
                          &RunFilter});

}  // namespace
