// torvic-cli keys: the editor's key handling run on a file without a window; prints the bytes
// a save would write, or the pane's first rows as painted. The file itself is never written.
#include <cstdio>
#include <string>

#include "cli/CommandTable.h"
#include "cli/CutInput.h"
#include "cli/Utf8Input.h"
#include "view/KeyDriver.h"
#include "view/KeyNames.h"

namespace {

constexpr const char* kUsage = "usage: torvic-cli keys [--rows N] [--] FILE KEYS...\n";

bool ParseRows(const std::string& text, int& rows) {
    // At most three digits keep `rows` from overflowing. "0" and values above kDriverPaneRows fail
    // the range test, while "007" is accepted as 7.
    if (text.empty() || text.size() > 3) return false;
    rows = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        rows = rows * 10 + (c - '0');
    }
    return rows >= 1 && rows <= torvic::kDriverPaneRows;
}

int RunKeys(const cli::Args& args) {
    int rows = 0;
    std::string path;
    std::string keys;
    bool haveKeys = false;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Options are recognised only before the file name and before "--". After the file, every
        // argument, even "--rows" or "-x", is taken as keys.
        if (!optionsEnded && path.empty() && a == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && path.empty() && (a == "--rows" || a.rfind("--rows=", 0) == 0)) {
            std::string value;
            if (a == "--rows") {
                if (i + 1 == args.size()) {
                    std::fprintf(stderr, "torvic-cli keys: --rows needs a number\n");
                    return 2;
                }
                value = args[++i];
            } else {
                // Drops the 7 bytes of "--rows=".
                value = a.substr(7);
            }
            if (!ParseRows(value, rows)) {
                std::fprintf(stderr, "torvic-cli keys: --rows takes 1 to %d, not \"%s\"\n",
                             torvic::kDriverPaneRows, value.c_str());
                return 2;
            }
        } else if (!optionsEnded && path.empty() && !a.empty() && a[0] == '-') {
            std::fprintf(stderr, "torvic-cli keys: unknown option \"%s\"\n", a.c_str());
            return 2;
        } else if (path.empty()) {
            path = a;
        } else {
            // The key arguments are joined with single blanks into one string for ParseKeys.
            if (haveKeys) keys += ' ';
            keys += a;
            haveKeys = true;
        }
    }
    if (path.empty() || !haveKeys) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    const torvic::ParsedKeys parsed = torvic::ParseKeys(keys);
    if (!parsed.Error.empty()) {
        std::fprintf(stderr, "torvic-cli keys: %s\n", parsed.Error.c_str());
        return 2;
    }
    // Every token is checked before the file is opened, so a key that needs the window ends the
    // run with 2 before any key is run.
    for (const torvic::KeyToken& token : parsed.Tokens) {
        const std::string why = torvic::KeyDriver::NeedsWindow(token);
        if (!why.empty()) {
            std::fprintf(stderr, "torvic-cli keys: %s, which needs the editor's window\n", why.c_str());
            return 2;
        }
    }

    // Refused before opening because the driver runs on Shift-JIS files only.
    if (cli::RefuseUtf8Input(path, "keys", "the keys run on Shift-JIS files only")) return 1;

    torvic::KeyDriver driver;
    if (!driver.Open(path)) {
        std::fprintf(stderr, "torvic-cli keys: cannot read \"%s\"\n", path.c_str());
        return 1;
    }
    const std::vector<std::string> refused = driver.Run(parsed.Tokens);

    std::string out;
    // Without --rows, `rows` stays 0 and the bytes a save would write are printed instead of
    // painted rows.
    if (rows > 0) {
        for (int row = 0; row < rows; ++row) out += driver.PaintedRow(row) + "\n";
    } else {
        out = driver.SavedBytes();
    }
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "torvic-cli keys: cannot write the output\n");
        return 1;
    }
    // Texts with no Shift-JIS form are reported only after the output is written, one message
    // each.
    for (const std::string& text : refused) {
        std::fprintf(stderr,
                     "torvic-cli keys: \"%s\" has no Shift-JIS form; the editor refuses it with a "
                     "beep and types nothing\n",
                     text.c_str());
    }
    const bool cut = cli::ReportCutInput(driver.Document(), "keys");
    if (driver.ErrorsShown() > 0) {
        std::fprintf(stderr, "torvic-cli keys: the editor refused %d key%s (said above)\n",
                     driver.ErrorsShown(), driver.ErrorsShown() == 1 ? "" : "s");
    }
    // A cut file, any refused text or any error the editor showed each turn the exit code to 1,
    // even though the output was written.
    return cut || !refused.empty() || driver.ErrorsShown() > 0 ? 1 : 0;
}

cli::RegisterCommand reg({"keys",
                          "keys [--rows N] [--] FILE KEYS...   the editor's keys run on FILE: the "
                          "bytes a save would write, or the pane's first N rows",
                          &RunKeys});

}  // namespace
