// torvic-cli functions / symbols: the function list and the symbol tables of a file as the
// editor has them right after opening it.
#include <cstdio>
#include <memory>
#include <string>

#include "analysis/CScanner.h"
#include "cli/CommandTable.h"
#include "cli/CutInput.h"
#include "document/SourceFile.h"
#include "platform/Encoding.h"
#include "view/ColourOutput.h"

namespace {

struct Options {
    std::string File;
    bool Cp932 = false;
};

// Encoding options may repeat, and the last one wins. A second file name, or any other "--"
// argument, is refused. A single-dash word such as "-x" is taken as the file name.
bool ParseOptions(const cli::Args& args, const char* command, Options& out) {
    for (const std::string& a : args) {
        if (a == "--encoding=cp932") {
            out.Cp932 = true;
        } else if (a == "--encoding=utf-8" || a == "--encoding=utf8") {
            out.Cp932 = false;
        } else if (a.rfind("--", 0) == 0 || !out.File.empty()) {
            std::fprintf(stderr, "torvic-cli %s: unexpected argument \"%s\"\n", command, a.c_str());
            return false;
        } else {
            out.File = a;
        }
    }
    if (out.File.empty()) {
        std::fprintf(stderr, "usage: torvic-cli %s [--encoding=cp932] FILE\n", command);
        return false;
    }
    return true;
}

// Opens the file as the editor does, the same way as `colour`.
std::unique_ptr<torvic::DocumentState> Open(const std::string& file, const char* command) {
    auto doc = std::make_unique<torvic::DocumentState>();
    if (!torvic::LoadDocumentForOutput(*doc, file)) {
        std::fprintf(stderr, "torvic-cli %s: cannot read \"%s\"\n", command, file.c_str());
        return nullptr;
    }
    return doc;
}

int Write(const std::string& cp932, bool asCp932) {
    // The text is built in CP932 and converted to UTF-8 unless --encoding=cp932 was given.
    const std::string out = asCp932 ? cp932 : platform::Cp932ToUtf8(cp932);
    // A short write or a failed flush both count as failure.
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "torvic-cli: cannot write the output\n");
        return 1;
    }
    return 0;
}

int RunFunctions(const cli::Args& args) {
    Options o;
    // Exit code 2 means bad arguments; 1 means the file could not be read, the output failed, or
    // the input was cut.
    if (!ParseOptions(args, "functions", o)) return 2;
    auto doc = Open(o.File, "functions");
    if (!doc) return 1;
    if (Write(torvic::ExportFunctionList(*doc), o.Cp932) != 0) return 1;
    // The listing is written before the cut check, so a file cut at the limit still prints but
    // ends with 1.
    return cli::ReportCutInput(*doc, "functions") ? 1 : 0;
}

int RunSymbols(const cli::Args& args) {
    Options o;
    if (!ParseOptions(args, "symbols", o)) return 2;
    auto doc = Open(o.File, "symbols");
    if (!doc) return 1;
    std::string out;
    // Include files come first, then macro, type and extern names in that order, each line led by
    // its kind word.
    for (const std::string& name : doc->IncludeFiles) out += "include " + name + "\n";
    const std::pair<const char*, const torvic::SortedWordList*> lists[] = {
        {"macro ", &doc->MacroNames}, {"type ", &doc->TypeNames}, {"extern ", &doc->ExternNames}};
    for (const auto& [kind, list] : lists) {
        for (const std::string& name : list->Words()) {
            if (name != "000") out += kind + name + "\n";
        }
    }
    if (Write(out, o.Cp932) != 0) return 1;
    return cli::ReportCutInput(*doc, "symbols") ? 1 : 0;
}

cli::RegisterCommand functionsCommand(
    {"functions", "functions [--encoding=cp932] FILE   the function list, as copied from the pane",
     &RunFunctions});
cli::RegisterCommand symbolsCommand(
    {"symbols", "symbols [--encoding=cp932] FILE     include files, macro, type and extern names",
     &RunSymbols});

}  // namespace
