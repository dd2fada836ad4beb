// A generator of C files for the analysis tests: function definitions (whose header lines it
// records) among prototypes, calls, macros, comments with Shift-JIS text and declarations.
#pragma once

#include <random>
#include <string>
#include <vector>

namespace corpus {

// Lines is raised once for each emitted line, blank ones included, so it counts the CRLF-ended
// lines in Bytes.
struct GeneratedFile {
    std::string Bytes;
    std::vector<std::string> Definitions;  // header lines in file order
    int Lines = 0;
};

// Shift-JIS text, some of whose characters have "\" (0x5C) or "{" (0x7B) as second byte.
const char* const kJapanese[] = {
    "\x8f\x88\x97\x9d",          // 処理
    "\x95\x5c\x8e\xa6",          // 表示
    "\x83\x5c\x81\x5b\x83\x67",  // ソート
    "\x8a\xd6\x90\x94",          // 関数
    "\x88\xea\x97\x97\x81\x7b",  // 一覧＋
};

// One engine serves every Generate call, so files made in the same order from the same seed come
// out byte for byte alike. Each call resets the file, the name prefix and the counter.
class CorpusGenerator {
public:
    explicit CorpusGenerator(unsigned seed) : rng_(seed) {}

    // Whole blocks are written until Lines reaches minLines, so a file may run past it by the last
    // block's length. Pick(9) gives the four non-function blocks one chance in nine each and
    // Function the other five.
    GeneratedFile Generate(int fileIndex, int minLines) {
        file_ = {};
        prefix_ = "f" + std::to_string(fileIndex) + "_";
        counter_ = 0;
        Line("/* " + Jp() + " generated file " + std::to_string(fileIndex) + " */");
        Line("#include <stdio.h>");
        while (file_.Lines < minLines) {
            switch (Pick(9)) {
                case 0:
                    Macros();
                    break;
                case 1:
                    BlockComment();
                    break;
                case 2:
                    Declarations();
                    break;
                case 3:
                    Struct();
                    break;
                default:
                    Function();
                    break;
            }
        }
        return file_;
    }

private:
    // The result lies in [0, n); n must not be zero.
    unsigned Pick(unsigned n) { return static_cast<unsigned>(rng_() % n); }
    std::string Jp() { return kJapanese[Pick(std::size(kJapanese))]; }
    // The shared counter is bumped first, so the first name in file 3 is "func_f3_1" if it comes
    // from Function. The counter runs through macros, declarations and functions alike, so no two
    // names in a file repeat, and the prefix keeps files with different indexes apart.
    std::string Name(const char* stem) { return stem + prefix_ + std::to_string(++counter_); }
    void Line(const std::string& text) {
        file_.Bytes += text;
        // Every line ends in CRLF, the last one too.
        file_.Bytes += "\r\n";
        ++file_.Lines;
    }

    // Writes an object-like macro, a function-like macro and one whose body holds braces and a
    // call. None of them goes into Definitions.
    void Macros() {
        Line("#define LIMIT_" + prefix_ + std::to_string(++counter_) + " " +
             std::to_string(Pick(1000)));
        Line("#define SQUARE_" + prefix_ + std::to_string(++counter_) + "(x) ((x) * (x))");
        Line("#define BLOCK_" + prefix_ + std::to_string(++counter_) +
             "(n) do { call_it(n); } while (0)");
    }

    // Lines that look like function headers are put inside block and line comments, so any of them
    // found as a definition is an error.
    void BlockComment() {
        Line("/*");
        Line(" * " + Jp() + " int commented_" + prefix_ + std::to_string(++counter_) + "(void) {");
        Line("int also_commented(int a)");
        Line(" */");
        Line("// int line_commented(void) { " + Jp());
    }

    // Prototypes, an extern and initializers with braces or a quoted "{" end in ';' and are never
    // recorded as definitions.
    void Declarations() {
        Line("int " + Name("proto_") + "(int a, char *p);");
        Line("extern long " + Name("ext_") + "(void);");
        Line("static int " + Name("g_") + " = " + std::to_string(Pick(50)) + ";");
        Line("int " + Name("table_") + "[4] = { 1, 2, 3, 4 };");
        Line("static const char *" + Name("msg_") + " = \"" + Jp() + " {\";");
    }

    void Struct() {
        Line("typedef struct " + Name("tag_") + " {");
        Line("    int x;");
        Line("    union { int i; char c; } u;");
        Line("} " + Name("T_") + ";");
        Line("enum " + Name("e_") + " { A" + prefix_ + ", B" + prefix_ + " = 2 };");
    }

    // Each body holds 2 to 9 statements. At depth 6 the nesting cases write nothing, which caps
    // the brace depth. Braces also appear inside strings, character literals and comments, where
    // they must not be counted.
    void Body(int depth) {
        const int statements = 2 + static_cast<int>(Pick(8));
        const std::string indent(static_cast<size_t>(depth) * 4, ' ');
        for (int s = 0; s < statements; ++s) {
            switch (Pick(9)) {
                case 0:
                    Line(indent + "x = helper_" + std::to_string(Pick(30)) + "(x, 1);");
                    break;
                case 1:
                    Line(indent + "printf(\"{%d} " + Jp() + "\\n\", x);  /* } */");
                    break;
                case 2:
                    // In the written C this reads '\\', a character literal for a backslash.
                    Line(indent + "if (c == '{' || c == '\\\\') x++;  // " + Jp() + " }");
                    break;
                case 3:
                    if (depth < 6) {
                        Line(indent + "for (i = 0; i < n; i++) {");
                        Body(depth + 1);
                        Line(indent + "}");
                    }
                    break;
                case 4:
                    if (depth < 6) {
                        Line(indent + "if (x > 0)");
                        Line(indent + "{");
                        Body(depth + 1);
                        Line(indent + "} else {");
                        Body(depth + 1);
                        Line(indent + "}");
                    }
                    break;
                case 5:
                    Line(indent + "/* " + Jp() + " {");
                    Line(indent + "   int not_a_header(void) { */");
                    break;
                case 6:
                    Line(indent + "SQUARE(x);");
                    break;
                case 7:
                    Line(indent + "s = \"" + Jp() + "\";");
                    break;
                default:
                    Line(indent + "x += " + std::to_string(Pick(100)) + ";");
                    break;
            }
        }
    }

    // Five header styles are used: the brace on the header line, the brace on the next line,
    // old-style parameter declarations before the brace, a tab with a trailing comment, and a
    // pointer return type.
    void Function() {
        const std::string name = Name("func_");
        std::string header;
        switch (Pick(5)) {
            case 0:
                header = "int " + name + "(int a, char *p) {";
                Line(header);
                break;
            case 1:
                header = "static void " + name + "(void)";
                Line(header);
                Line("{");
                break;
            case 2:
                header = "long " + name + "(a, b)";
                Line(header);
                Line("int a;");
                Line("char *b;");
                Line("{");
                break;
            case 3:
                header = "int\t" + name + "(int n)  /* " + Jp() + " */";
                Line(header);
                Line("{");
                break;
            default:
                header = "char *" + name + "(const char *s)";
                Line(header);
                Line("{");
                break;
        }
        // The header is stored exactly as written, tab and comment included, and in file order.
        file_.Definitions.push_back(header);
        Line("    int x = 0, i, n = 3;");
        Body(1);
        Line("    return x;");
        Line("}");
        Line("");
    }

    std::mt19937 rng_;
    GeneratedFile file_;
    std::string prefix_;
    int counter_ = 0;
};

}  // namespace corpus
