// Arbitrary key lists as torvic-cli keys reads them from its command line: the parser never
// reads past its input, and the keys it accepts, run on a small document, leave every
// double-byte character whole.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/Encoding.h"
#include "view/KeyDriver.h"
#include "view/KeyNames.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

// The document the keys act on, written once: ア and ソ carry ASCII trail bytes.
const std::string& FixturePath() {
    static const std::string path = [] {
        char name[] = "/tmp/torvic-keys-fuzz-XXXXXX";
        const int fd = ::mkstemp(name);
        Check(fd >= 0);
        ::close(fd);
        std::ofstream(name, std::ios::binary) << "int main(void)\r\n{\r\n\t/* \x83\x41\x83\x5c */\r\n\treturn 0;\r\n}\r\n";
        return std::string(name);
    }();
    static const bool removedAtExit = [] {
        std::atexit([] { ::unlink(path.c_str()); });
        return true;
    }();
    (void)removedAtExit;
    return path;
}

// Every lead byte is followed by its trail byte, and no line break hides inside a line.
void CheckWhole(std::string_view bytes) {
    for (size_t k = 0; k < bytes.size(); ++k) {
        const auto b = static_cast<unsigned char>(bytes[k]);
        if (platform::IsCp932Lead(b)) {
            Check(k + 1 < bytes.size() && bytes[k + 1] != '\r' && bytes[k + 1] != '\n');
            ++k;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view keys(reinterpret_cast<const char*>(data), size);
    const torvic::ParsedKeys parsed = torvic::ParseKeys(keys);
    if (!parsed.Error.empty()) {
        Check(parsed.Tokens.empty());
        return 0;
    }
    size_t presses = 0;
    for (const torvic::KeyToken& token : parsed.Tokens) {
        for (const torvic::KeyPress& p : token.Presses) Check(platform::IsValidUtf8(p.Text));
        if (!torvic::KeyDriver::NeedsWindow(token).empty()) return 0;
        presses += token.Presses.size();
    }
    // Long runs say nothing more and slow the search down.
    if (presses > 200) return 0;
    torvic::KeyDriver driver;
    Check(driver.Open(FixturePath()));
    driver.Run(parsed.Tokens);
    CheckWhole(driver.SavedBytes());
    for (int row = 0; row < torvic::kDriverPaneRows; ++row) (void)driver.PaintedRow(row);
    return 0;
}
