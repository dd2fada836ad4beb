// torvic-cli calltree: rows of the roots, of a root expanded, and of a selected name, as
// lines of text; a missing root or file is an error.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/TempDir.h"

namespace {

struct Result {
    std::string Out;
    int Status = 0;
};

Result RunCallTree(const std::string& args) {
    const std::string command = std::string(TORVIC_CLI) + " calltree " + args + " 2>/dev/null";
    std::FILE* p = ::popen(command.c_str(), "r");
    Result r;
    if (!p) return {"popen failed", -1};
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.Out.append(buf, n);
    r.Status = ::pclose(p);
    return r;
}

TEST(CallTreeCli, RowsOfRootsExpansionsAndSelections) {
    testsupport::TempDir dir;
    const std::string a = dir.Write("a.c",
                                    "int init(void)\r\n{\r\n\treturn 0;\r\n}\r\nint main(void)\r\n"
                                    "{\r\n\tinit();\r\n\thelper(2);\r\n\tprintf(\"x\");\r\n}\r\n");
    const std::string b =
        dir.Write("b.c", "int helper(int n)\r\n{\r\n\treturn helper(n - 1);\r\n}\r\n");
    const std::string files = "'" + a + "' '" + b + "'";
    // The same header in two #if branches, and a function after them.
    const std::string r = dir.Write("r.c",
                                    "#ifdef X\r\nint f(void) {}\r\n#else\r\nint f(void) {}\r\n"
                                    "#endif\r\nint g(void)\r\n{\r\n}\r\n");
    struct Case {
        std::string Args;
        std::string Out;
    };
    const Case cases[] = {
        {files, "main() a.c 5\n"},
        {"--expand main " + files,
         "main() a.c 5\n   init() a.c 7\n   helper() a.c 8\n   *printf() a.c 9\n"},
        {"--expand main --levels 3 " + files,
         "main() a.c 5\n   init() a.c 7\n   helper() a.c 8\n      helper() b.c 3\n"
         "         helper() b.c 3\n   *printf() a.c 9\n"},
        {"--selected helper '" + b + "' '" + a + "'",
         "SELECTED_ helper() 1\n   helper() b.c 1\n      helper() b.c 3\n"},
        // A file given again, by the same name or another, is read once.
        {files + " '" + a + "' '" + dir.Dir() + "/./a.c'", "main() a.c 5\n"},
        {"'" + r + "'", "f() r.c 2\nf() r.c 4\ng() r.c 6\n"},
    };
    for (const Case& c : cases) {
        const Result r = RunCallTree(c.Args);
        EXPECT_EQ(r.Status, 0) << c.Args;
        EXPECT_EQ(r.Out, c.Out) << c.Args;
    }
    EXPECT_NE(RunCallTree("--expand nothing " + files).Status, 0);
    EXPECT_NE(RunCallTree("'" + dir.Path("missing.c") + "'").Status, 0);
    EXPECT_NE(RunCallTree("--levels 11 " + files).Status, 0);
}

}  // namespace
