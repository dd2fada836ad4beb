// A generated corpus of C files: `torvic-cli functions` must list exactly the function
// definitions the generator wrote, and none of its prototypes, calls, macros, commented-out
// headers or declarations.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "CorpusGenerator.h"
#include "support/TempDir.h"

namespace {

using corpus::CorpusGenerator;
using corpus::GeneratedFile;

std::string RunFunctions(const std::string& path) {
    const std::string command =
        std::string(TORVIC_CLI) + " functions --encoding=cp932 '" + path + "'";
    std::FILE* p = ::popen(command.c_str(), "r");
    if (!p) return "popen failed";
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int status = ::pclose(p);
    if (status != 0) out += "\n(exit status " + std::to_string(status) + ")";
    return out;
}

// The clipboard form of one header: ";" after the first ")", then CR LF.
std::string Exported(const std::string& header) {
    std::string s = header;
    s.insert(s.find(')') + 1, ";");
    return s + "\r\n";
}

TEST(Corpus, FunctionsListsExactlyTheDefinitions) {
    constexpr int kFiles = 24;
    constexpr int kLinesPerFile = 2200;
    testsupport::TempDir dir;
    CorpusGenerator gen(20240605u);
    int totalLines = 0, totalDefinitions = 0;
    for (int f = 0; f < kFiles; ++f) {
        const GeneratedFile file = gen.Generate(f, kLinesPerFile);
        totalLines += file.Lines;
        totalDefinitions += static_cast<int>(file.Definitions.size());
        const std::string path = dir.Write("gen" + std::to_string(f) + ".c", file.Bytes);
        std::string want;
        for (const std::string& h : file.Definitions) want += Exported(h);
        EXPECT_EQ(RunFunctions(path), want) << path;
    }
    EXPECT_GE(totalLines, 50000);
    EXPECT_GT(totalDefinitions, 150);
}

}  // namespace
