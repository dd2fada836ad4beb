// Generates a C source file of a given number of lines for the benchmarks: functions with
// nested blocks, block and line comments with Shift-JIS text, and strings whose double-byte
// characters have 0x5C ("\") as their second byte; and headers of declarations for them.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace benchsupport {

// Repeats `body` for `lines` lines, CR LF between them (and after the last one when
// `breakAfterLast`); `format(buf, size, line, repeat)` writes line `line` of the body for its
// `repeat`-th time round into `buf`.
template <size_t N, class Format>
std::string RepeatLines(const char* const (&body)[N], int lines, bool breakAfterLast,
                        Format format) {
    std::string out;
    out.reserve(static_cast<size_t>(lines) * 32);
    char buf[256];
    for (int i = 0; i < lines; ++i) {
        format(buf, sizeof buf, body[i % N], i / static_cast<int>(N));
        out += buf;
        if (breakAfterLast || i + 1 < lines) out += "\r\n";
    }
    return out;
}

inline std::string GenerateCSource(int lines) {
    static const char* const kBody[] = {
        "/* \x8f\x88\x97\x9d\x82\xcc\x8a\x4a\x8e\x6e (processing starts) */",
        "int func_%d(int a, char *p)",
        "{",
        "\tint i;  // \x83\x8b\x81\x5b\x83\x76\x95\xcf\x90\x94",
        "\tfor (i = 0; i < a; i++) {",
        "\t\tif (p[i] == '\\\\') {",
        "\t\t\tprintf(\"\x95\x5c\x8e\xa6 %%d\\n\", i);",
        "\t\t}",
        "\t}",
        "\t/* \x95\xa1\x90\x94\x8d\x73\x82\xcc",
        "\t   \x83\x52\x83\x81\x83\x93\x83\x67 */",
        "\treturn a * 2 + 0x1F;",
        "}",
        "",
    };
    return RepeatLines(kBody, lines, false, [](char* buf, size_t size, const char* line, int fn) {
        std::snprintf(buf, size, line, fn);
    });
}

// Generates a header of a given number of lines, its names made unique by `index`: macros,
// structures and enumerations with typedef names, external declarations and prototypes,
// among comments with Shift-JIS text.
inline std::string GenerateHeader(int index, int lines) {
    static const char* const kBody[] = {
        "/* \x8b\xa4\x92\xca\x92\xe8\x8b\x60 (shared definitions) */",
        "#define LIMIT_%d_%d 100",
        "#define SQUARE_%d_%d(x) ((x) * (x))",
        "typedef struct tag_%d_%d {",
        "\tint count;  /* \x83\x5c\x81\x5b\x83\x67 */",
        "\tchar *name;",
        "} Record_%d_%d;",
        "enum colour_%d_%d { RED_%d_%d, GREEN_%d_%d, BLUE_%d_%d };",
        "typedef unsigned long Size_%d_%d;",
        "extern int counter_%d_%d, total_%d_%d;",
        "extern Record_%d_%d *table_%d_%d[16];",
        "int process_%d_%d(Record_%d_%d *r, int n);",
        "// \x95\x5c\x8e\xa6 helpers",
        "",
    };
    return RepeatLines(kBody, lines, true,
                       [index](char* buf, size_t size, const char* line, int n) {
                           std::snprintf(buf, size, line, index, n, index, n, index, n, index, n);
                       });
}

// A C file whose second line is `bytes` long, like a minified or generated source: short
// statements with calls, literals, operators and braces one after another, a comment with
// Shift-JIS text now and then.
inline std::string GenerateLongLineSource(size_t bytes) {
    static const char* const kPieces[] = {
        "int x%d=a+b*c;", "if(x%d){y=f(z,1);}", "/*\x92\x8d\x88\xd3*/", "s=\"str%d\";",
        "p->q[%d]=0;", "while(i<n){i++;}", "char*s%d;", "x%d=y<<2|z&3;",
    };
    std::string line;
    line.reserve(bytes + 64);
    char buf[64];
    for (int i = 0; line.size() < bytes; ++i) {
        std::snprintf(buf, sizeof buf, kPieces[(i * 7 + i / 8) % 8], i % 1000);
        line += buf;
    }
    line.resize(bytes);
    return "int main(void)\r\n" + line + "\r\nreturn 0;\r\n";
}

}  // namespace benchsupport
