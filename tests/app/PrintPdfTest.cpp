// `torvic --print-pdf OUT.pdf FILE` run as a program: the pages of the PDF file as pdfinfo and
// pdftotext read them, and the exit status and message when a file cannot be read or written.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

// Only where the editor is built (not in the builds of the core alone).
#ifdef TORVIC_EDITOR

namespace {

// Status is the exit code, or -1 when popen failed or the program did not exit normally.
struct ProgramRun {
    int Status = -1;
    std::string Output;
};

// The command runs through the shell with stderr merged into the output. All of it is read until
// the pipe closes, and then pclose waits for the exit status.
ProgramRun Shell(const std::string& command) {
    ProgramRun r;
    std::FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) r.Output.append(buffer, n);
    const int status = ::pclose(p);
    r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Single quotes keep a path with spaces or non-ASCII bytes as one shell word.
std::string Quoted(const std::string& s) { return "'" + s + "'"; }

ProgramRun RunPrintPdf(const std::string& pdf, const std::string& file) {
    return Shell(std::string(TORVIC_EDITOR) + " --print-pdf " + Quoted(pdf) + " " + Quoted(file));
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A C source in Shift-JIS of `count` lines, its first line a Japanese comment.
std::string Source(int count) {
    std::string s = "/* \x8d\x87\x8c\x76\x82\xf0\x8b\x81\x82\xdf\x82\xe9 */\r\n";  // 合計を求める
    for (int i = 2; i <= count; ++i)
        s += "int v" + std::to_string(i) + " = " + std::to_string(i) + ";\r\n";
    // The last CRLF is cut, so the file ends without a line end.
    return s.substr(0, s.size() - 2);
}

// Each test gets its own TempDir, so entry counts and file names start fresh.
class PrintPdfCommand : public ::testing::Test {
protected:
    testsupport::TempDir dir;
};

TEST_F(PrintPdfCommand, PagesHeaderPageNumberLineNumbersAndJapaneseText) {
    constexpr int kLines = 200;
    const std::string file = dir.Write("合計.c", Source(kLines));
    const std::string pdf = dir.Path("out.pdf");
    const ProgramRun run = RunPrintPdf(pdf, file);
    ASSERT_EQ(run.Status, 0) << run.Output;

    const std::vector<std::string> page1 =
        LinesOf(Shell("pdftotext -layout -f 1 -l 1 " + Quoted(pdf) + " -").Output);
    ASSERT_GE(page1.size(), 12u);
    // Rows of a full page: the numbered lines of page 1.
    int rows = 0;
    // Rows are counted as the source lines on page 1, each holding " = " or the opening comment,
    // which gives the number of lines a page holds.
    for (const std::string& line : page1) {
        if (line.find(" = ") != std::string::npos || line.find("/*") != std::string::npos) ++rows;
    }
    ASSERT_GT(rows, 40);
    // Pages are rounded up: with 60 rows, (200 + 59) / 60 = 4.
    const int pages = (kLines + rows - 1) / rows;
    const ProgramRun info = Shell("pdfinfo " + Quoted(pdf));
    // pdfinfo prints the page count after "Pages:" padded with blanks, and that line is matched
    // here exactly.
    EXPECT_NE(info.Output.find("Pages:           " + std::to_string(pages) + "\n"),
              std::string::npos)
        << info.Output << rows << " rows a page";

    // The header is the first non-empty text line, and it must hold the full path and "1 / pages".
    size_t at = 0;
    while (at < page1.size() && page1[at].empty()) ++at;
    ASSERT_LT(at, page1.size());
    const std::string& header = page1[at];
    EXPECT_NE(header.find(file), std::string::npos) << header;
    EXPECT_NE(header.find("1 / " + std::to_string(pages)), std::string::npos) << header;
    auto lineWith = [&page1](const std::string& text) -> std::string {
        for (const std::string& line : page1)
            if (line.find(text) != std::string::npos) return line;
        return "";
    };
    EXPECT_NE(lineWith("/* 合計を求める */"), "");
    // Line numbers are padded on the left: "9" stands under the "0" of "10".
    const std::string nine = lineWith("int v9 = 9;");
    const std::string ten = lineWith("int v10 = 10;");
    ASSERT_NE(nine, "");
    ASSERT_NE(ten, "");
    // The number is right-aligned, so '9' sits one column after the start of "10", and the code of
    // both lines starts in one column.
    EXPECT_EQ(nine.find('9'), ten.find("10") + 1) << nine << "\n" << ten;
    EXPECT_EQ(nine.find("int"), ten.find("int"));

    const std::vector<std::string> last =
        LinesOf(Shell("pdftotext -layout -f " + std::to_string(pages) + " -l " +
                      std::to_string(pages) + " " + Quoted(pdf) + " -")
                    .Output);
    ASSERT_FALSE(last.empty());
    // The last page's header may follow one blank line, and it must read "pages / pages".
    EXPECT_NE(
        last[last[0].empty() ? 1 : 0].find(std::to_string(pages) + " / " + std::to_string(pages)),
        std::string::npos);
}

// A path of 120 characters gives way to the page number: its start is shortened to "…", the
// file name and "1 / 1" both read whole, apart.
TEST_F(PrintPdfCommand, ALongPathKeepsClearOfThePageNumber) {
    // Deeper folders are added until the full path reaches 120 characters.
    std::string folder = "long_folder_name_for_printing";
    while (dir.Path(folder + "/header_check.c").size() < 120) folder += "/deeper_folder";
    std::filesystem::create_directories(dir.Path(folder));
    const std::string file = dir.Write(folder + "/header_check.c", Source(3));
    ASSERT_GE(file.size(), 120u);
    const std::string pdf = dir.Path("long.pdf");
    const ProgramRun run = RunPrintPdf(pdf, file);
    ASSERT_EQ(run.Status, 0) << run.Output;
    const std::vector<std::string> page =
        LinesOf(Shell("pdftotext -layout -f 1 -l 1 " + Quoted(pdf) + " -").Output);
    size_t at = 0;
    while (at < page.size() && page[at].empty()) ++at;
    ASSERT_LT(at, page.size());
    const std::string& header = page[at];
    const size_t ellipsis = header.find("…");
    const size_t name = header.find("/header_check.c");
    const size_t number = header.find("1 / 1");
    ASSERT_NE(ellipsis, std::string::npos) << header;
    ASSERT_NE(name, std::string::npos) << header;
    ASSERT_NE(number, std::string::npos) << header;
    EXPECT_LT(ellipsis, name) << header;
    // At least two columns must separate the end of the file name from the page number.
    EXPECT_GE(number, name + std::string("/header_check.c").size() + 2) << header;
}

// A line wider than the paper goes on under the text: its end is on paper, every character
// of it once, and the line after it is still numbered 2.
TEST_F(PrintPdfCommand, ALongLineIsWrappedNotCut) {
    std::string line = "/* ";
    // This makes 60 groups of 4 double-byte characters, 240 characters in all.
    for (int i = 0; i < 60; ++i) line += "\x83\x65\x83\x58\x83\x67\x92\xb7";  // テスト長
    const std::string file = dir.Write("long.c", line + " END */\r\nint after;\r\n");
    const std::string pdf = dir.Path("long.pdf");
    const ProgramRun run = RunPrintPdf(pdf, file);
    ASSERT_EQ(run.Status, 0) << run.Output;
    const std::string text = Shell("pdftotext -layout " + Quoted(pdf) + " -").Output;
    EXPECT_NE(text.find("END */"), std::string::npos) << text;
    size_t characters = 0;
    bool numbered = false;
    for (const std::string& l : LinesOf(text)) {
        for (const char* ch : {"テ", "ス", "ト", "長"})
            for (size_t p = l.find(ch); p != std::string::npos; p = l.find(ch, p + 1)) ++characters;
        const size_t after = l.find("int after;");
        // The text before "int after;" must contain a 2, so the wrapping did not shift the next
        // line's number.
        if (after != std::string::npos) numbered = l.substr(0, after).find('2') != std::string::npos;
    }
    // Finding 240 means every character was printed exactly once across the wrapped rows.
    EXPECT_EQ(characters, 240u) << text;
    EXPECT_TRUE(numbered) << text;
}

TEST_F(PrintPdfCommand, UnreadableFileOrUnwritablePdfExitsWithAMessage) {
    const std::string file = dir.Write("a.c", Source(3));
    std::filesystem::create_directory(dir.Path("folder"));
    // A missing file and a folder cannot be read; a path in a missing folder and a folder cannot
    // be written.
    const struct {
        std::string pdf, file, message;
    } cases[] = {
        {dir.Path("out.pdf"), dir.Path("missing.c"), "cannot read"},
        {dir.Path("out.pdf"), dir.Path("folder"), "cannot read"},
        {dir.Path("no/such/out.pdf"), file, "cannot write"},
        {dir.Path("folder"), file, "cannot write"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pdf + " " + c.file);
        const ProgramRun run = RunPrintPdf(c.pdf, c.file);
        EXPECT_EQ(run.Status, 1);
        EXPECT_NE(run.Output.find(c.message), std::string::npos) << run.Output;
        // out.pdf must not exist after any case, so a failed read leaves no PDF behind.
        EXPECT_FALSE(std::filesystem::exists(dir.Path("out.pdf")));
    }
    EXPECT_EQ(testsupport::TempDir::Read(file), Source(3));  // the source is left as it was
    // A single argument after --print-pdf is refused with a usage message and status 1.
    const ProgramRun usage = Shell(std::string(TORVIC_EDITOR) + " --print-pdf " + Quoted(file));
    EXPECT_EQ(usage.Status, 1);
    EXPECT_NE(usage.Output.find("usage"), std::string::npos);
}

TEST_F(PrintPdfCommand, NeverWritesOverTheSourceOrAFileThatIsNotAPdf) {
    const std::string src = dir.Write("src.c", Source(3));
    const std::string notes = dir.Write("notes.txt", "keep me\n");
    const std::string empty = dir.Write("empty.pdf", "");
    // A link named like a PDF that points at the source must be recognised as the source itself.
    std::filesystem::create_symlink(src, dir.Path("link.pdf"));
    const std::string pdf = dir.Path("doc.pdf");
    ASSERT_EQ(RunPrintPdf(pdf, src).Status, 0);
    const std::string pdfBytes = testsupport::TempDir::Read(pdf);
    // rfind from position 0 matches only at the start, so the file begins with "%PDF-".
    ASSERT_EQ(pdfBytes.rfind("%PDF-", 0), 0u);
    // The folder's entry count is taken now, and every refused run must leave it unchanged, so no
    // temporary file stays behind.
    const size_t entries = dir.EntryCount();
    const struct {
        std::string out, file, message;
    } cases[] = {
        {src, src, "is the file to be printed"},
        {dir.Path("link.pdf"), src, "is the file to be printed"},
        {src, pdf, "is not a PDF file"},  // the arguments swapped
        {notes, src, "is not a PDF file"},
        {empty, src, "is not a PDF file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out + " " + c.file);
        const ProgramRun run = RunPrintPdf(c.out, c.file);
        EXPECT_EQ(run.Status, 1);
        EXPECT_NE(run.Output.find(c.message), std::string::npos) << run.Output;
        // After each refusal every file keeps its bytes and the link stays a link.
        EXPECT_EQ(testsupport::TempDir::Read(src), Source(3));
        EXPECT_EQ(testsupport::TempDir::Read(notes), "keep me\n");
        EXPECT_EQ(testsupport::TempDir::Read(empty), "");
        EXPECT_EQ(testsupport::TempDir::Read(pdf), pdfBytes);
        EXPECT_TRUE(std::filesystem::is_symlink(dir.Path("link.pdf")));
        EXPECT_EQ(dir.EntryCount(), entries);
    }
    // An old PDF is replaced, with nothing left beside it.
    dir.Write("src.c", Source(300));
    // The 300-line source gives a different PDF, which replaces the old one at the same path with
    // the same entry count.
    EXPECT_EQ(RunPrintPdf(pdf, src).Status, 0);
    EXPECT_NE(testsupport::TempDir::Read(pdf), pdfBytes);
    EXPECT_EQ(dir.EntryCount(), entries);
}

TEST_F(PrintPdfCommand, AWriteThatFailsIsReportedAndLeavesTheOldPdf) {
    const std::string src = dir.Write("src.c", Source(300));
    const std::string pdf = dir.Path("old.pdf");
    ASSERT_EQ(RunPrintPdf(pdf, dir.Write("small.c", Source(3))).Status, 0);
    const std::string old = testsupport::TempDir::Read(pdf);
    const size_t entries = dir.EntryCount();
    const std::string run = std::string(TORVIC_EDITOR) + " --print-pdf ";
    // /dev/full accepts an open but fails writes with ENOSPC, whose message is "No space left on
    // device".
    const struct {
        std::string command, message;
    } cases[] = {
        {run + "/dev/full " + Quoted(src), "No space left on device"},
        // A file-size limit (its signal ignored) makes the temporary file's writes fail.
        {"trap '' XFSZ; ulimit -f 8; " + run + Quoted(pdf) + " " + Quoted(src), "too large"},
    };
    // Each failure must name its cause, keep the old PDF's bytes and leave no extra entry.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const ProgramRun r = Shell(c.command);
        EXPECT_EQ(r.Status, 1);
        EXPECT_NE(r.Output.find("cannot write"), std::string::npos) << r.Output;
        EXPECT_NE(r.Output.find(c.message), std::string::npos) << r.Output;
        EXPECT_EQ(testsupport::TempDir::Read(pdf), old);
        EXPECT_EQ(dir.EntryCount(), entries);
    }
}

TEST_F(PrintPdfCommand, AFileCutAtTheLineLimitIsPrintedAsReadAndFails) {
    // 10500 lines is past the 9999-line limit that the message names.
    const std::string file = dir.Write("long.c", Source(10500));
    const std::string pdf = dir.Path("long.pdf");
    const ProgramRun run = RunPrintPdf(pdf, file);
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Output.find("\"" + file + "\" has more than 9999 lines"), std::string::npos)
        << run.Output;
    // The lines read are printed, to the last one read and no further.
    const std::string found =
        Shell("pdftotext " + Quoted(pdf) + " - | grep -c -e 'int v9999 = 9999;' -e 'int v10000 = '")
            .Output;
    // grep -c counts matching text lines: one for v9999 and none for any v10000 means printing
    // stopped at the last line read.
    EXPECT_EQ(found, "1\n");
}

}  // namespace

#endif  // TORVIC_EDITOR
