// The error log reader (line ends, limits, a missing log), the click rule over a log line,
// and the scroll arithmetic of the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Encoding.h"
#include "support/DocumentList.h"
#include "support/TempDir.h"
#include "tools/ErrorList.h"
#include "tools/ErrorListPane.h"

using namespace torvic;
using testsupport::TempDir;

namespace {

// ErrorLastIndex is the index of the last line, not a count, hence the +1: "a\r\nb" gives two
// entries.
std::vector<std::string> Shown(const ErrorListState& list) {
    return {list.ErrorLines.begin(), list.ErrorLines.begin() + list.ErrorLastIndex + 1};
}

// NumberedLines(2) is "e1\r\ne2\r\n": n breaks, so the split gives "e1", "e2" and an empty line
// after the last break.
std::string NumberedLines(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += "e" + std::to_string(i) + "\r\n";
    return s;
}

struct LogCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> expected;
};

// Each case splits into a fresh list; in "a\r\r\nb" the lone CR ends "a" and the following CR LF
// is a second break, which gives the empty middle line.
TEST(SplitErrorLog, Table) {
    const std::string kSo = "\x83\x5c";
    const std::vector<LogCase> cases = {
        {"CR LF, lone CR and lone LF", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a final break leaves an empty last line", "a\r\nb\n", {"a", "b", ""}},
        {"empty log", "", {""}},
        {"CR then LF across two lines' breaks", "a\r\r\nb", {"a", "", "b"}},
        {"end-of-file mark dropped",
         "a\x1a"
         "b",
         {"ab"}},
        {"NUL ends the block", std::string("ab\0cd\nef", 8), {"ab"}},
        {"trail byte taken whatever it is",
         "\x81\n"
         "x\n",
         {"\x81\n"
          "x",
          ""}},
        {"double-byte text kept", kSo + "\r\n", {kSo, ""}},
    };
    for (const LogCase& c : cases) {
        ErrorListState list;
        SplitErrorLog(list, c.bytes);
        EXPECT_EQ(Shown(list), c.expected) << c.name;
    }
}

// Each tuple is breaks written, expected last index and expected text there: 98 breaks give 99
// lines ending at index 98, while 100 or 150 breaks still stop at index 99, whose line stays empty
// instead of holding e100.
TEST(SplitErrorLog, LineAndBlockLimits) {
    // At, below and above 99 line breaks: the 100th line stays empty.
    for (const auto& [lines, lastIndex, lastText] : std::vector<std::tuple<int, int, std::string>>{
             {98, 98, ""}, {99, 99, ""}, {100, 99, ""}, {150, 99, ""}}) {
        ErrorListState list;
        SplitErrorLog(list, NumberedLines(lines));
        EXPECT_EQ(list.ErrorLastIndex, lastIndex) << lines;
        // Index 98 holds "e99" only when at least 99 lines were written; with 98 breaks it is the
        // empty line after "e98".
        EXPECT_EQ(list.ErrorLines[98], lines >= 99 ? "e99" : "") << lines;
        EXPECT_EQ(list.ErrorLines[static_cast<size_t>(lastIndex)], lastText) << lines;
    }
    // Bytes past 99 blocks of 1000 are not read; a NUL drops only the rest of its block.
    std::string bytes(99000, 'x');
    bytes += "\nlost";
    ErrorListState list;
    SplitErrorLog(list, bytes);
    EXPECT_EQ(list.ErrorLastIndex, 0);
    EXPECT_EQ(list.ErrorLines[0].size(), 99000u);
    // "a", the NUL and 998 z's make exactly one 1000-byte block, so the NUL drops the z's while
    // "\nnext" starts the next block and still gives a second line; reusing the list shows a
    // second split replaces the first one's lines.
    std::string withNul = "a" + std::string(1, '\0') + std::string(998, 'z') + "\nnext";
    SplitErrorLog(list, withNul);
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"a", "next"}));
}

// Utf8Lines keeps a line's own bytes only when it was read as UTF-8; a line that is all ASCII or
// read as Shift-JIS gets an empty entry, as the second line of the first and third cases shows.
TEST(SplitErrorLog, LinesWrittenInUtf8ShowInShiftJis) {
    using platform::Utf8ToCp932;
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> shown;  // UTF-8 here, Shift-JIS in the list
        std::vector<std::string> written;
    };
    const std::string kSo = "\x83\x5c";  // ソ in Shift-JIS: its trail byte is a backslash
    // In the second case é and the four-byte emoji each become a single ?, one per character
    // rather than one per byte.
    const std::vector<Case> cases = {
        // The closing quote's last byte is a Shift-JIS lead byte: read as Shift-JIS it would
        // take the line break and join two lines.
        {"gcc in a UTF-8 locale",
         "a.c:3:1: error: stray \u2018@\u2019\nb.c:1:1: note\n",
         {"a.c:3:1: error: stray \u2018@\u2019", "b.c:1:1: note", ""},
         {"a.c:3:1: error: stray \u2018@\u2019", "", ""}},
        {"no Shift-JIS form becomes ?",
         "x \u00e9\U0001F600 y\r\n",
         {"x ?? y", ""},
         {"x \u00e9\U0001F600 y", ""}},
        {"a quoted Shift-JIS source line keeps its bytes",
         "\u30bd.c:1:1: \u30a8\u30e9\u30fc\r\n  1 | " + kSo + "\r\n",
         {"\u30bd.c:1:1: \u30a8\u30e9\u30fc", "  1 | \u30bd", ""},
         {"\u30bd.c:1:1: \u30a8\u30e9\u30fc", "", ""}},
        // テスト.c named in Shift-JIS bytes on disk, gcc's words after it in UTF-8.
        {"a Shift-JIS file name before UTF-8 words",
         "\x83\x65\x83\x58\x83\x67.c:2:1: error: stray \u2018@\u2019\n",
         {"\u30c6\u30b9\u30c8.c:2:1: error: stray \u2018@\u2019", ""},
         {"\x83\x65\x83\x58\x83\x67.c:2:1: error: stray \u2018@\u2019", ""}},
        // The rows without a line number name the file the same way.
        {"a Shift-JIS file name before UTF-8 words on a row without a line number",
         "\x83\x65\x83\x58\x83\x67.c: In function \u2018main\u2019:\n"
         "In file included from \x83\x65.c:3:\n",
         {"\u30c6\u30b9\u30c8.c: In function \u2018main\u2019:",
          "In file included from \u30c6.c:3:", ""},
         {"\x83\x65\x83\x58\x83\x67.c: In function \u2018main\u2019:", "", ""}},
        {"end-of-file mark dropped", "\u3042\x1a\u3044", {"\u3042\u3044"}, {"\u3042\u3044"}},
    };
    for (const Case& c : cases) {
        ErrorListState list;
        SplitErrorLog(list, c.bytes);
        std::vector<std::string> shown;
        // The expected lines are written in UTF-8 and converted here, since the list holds CP932
        // bytes.
        for (const std::string& l : c.shown) shown.push_back(Utf8ToCp932(l));
        EXPECT_EQ(Shown(list), shown) << c.name;
        EXPECT_EQ(std::vector<std::string>(list.Utf8Lines.begin(),
                                           list.Utf8Lines.begin() + list.ErrorLastIndex + 1),
                  c.written)
            << c.name;
    }
}

// The CR LF ending the written log gives an empty second line; the lines for a missing file are
// CP932 text, hence the conversions before comparing.
TEST(LoadErrorList, ReadsTheFileOrExplainsWhatIsMissing) {
    TempDir dir;
    ErrorListState list;
    LoadErrorList(list, dir.Write("error.err", "main.c(3) : error\r\n"));
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"main.c(3) : error", ""}));

    const std::string missing = dir.Path("none/error.err");
    LoadErrorList(list, missing);
    ASSERT_EQ(list.ErrorLastIndex, 2);
    EXPECT_EQ(platform::Cp932ToUtf8(list.ErrorLines[0]), missing + " が見つかりません");
    EXPECT_EQ(platform::Cp932ToUtf8(list.ErrorLines[1]),
              "エラーファイル名を error.err としてください");
    EXPECT_EQ(platform::Cp932ToUtf8(list.ErrorLines[2]),
              "error.errは、バッチファイルと同じディレクトリーに作成してください。");
    EXPECT_EQ(list.ErrorLines[3], "");  // the old log's lines are gone

    // A folder named in CP932 bytes (ソース, a trail byte 0x5C) is listed as its characters.
    const std::string sjisFolder = dir.Path("\x83\x5C\x81\x5B\x83\x58/error.err");
    LoadErrorList(list, sjisFolder);
    EXPECT_EQ(platform::Cp932ToUtf8(list.ErrorLines[0]),
              dir.Path("ソース/error.err") + " が見つかりません");
}

struct ClickCase {
    const char* name;
    std::string line;
    int column;
    bool clicked;
    int number;
    std::string file;
};

// Columns are 1-based bytes: in "MAIN.C(123)" the digits sit at 8 to 10, so 9 clicks the middle 2
// and the whole run 123 is read, while a click on the name gives nothing. Folders are dropped, so
// "src/main.c" gives "main.c".
TEST(ClickTargetAt, Table) {
    const std::vector<ClickCase> cases = {
        {"middle digit, the name as written", "MAIN.C(123) : error", 9, true, 123, "MAIN.C"},
        {"letter of the name", "MAIN.C(123) : error", 2, false, 0, ""},
        {"number at the very end", "warning in main.c line 45", 25, true, 45, "main.c"},
        {"header", "header.h(7): bad", 10, true, 7, "header.h"},
        {"gcc line", "src/main.c:123:5: error: expected ';'", 13, true, 123, "main.c"},
        {"gcc column number is read as a line", "src/main.c:123:5: error", 16, true, 5, "main.c"},
        {"assembler source", "boot.asm 12: undefined", 11, true, 12, "boot.asm"},
        {"no known extension", "foo.txt 12", 10, true, 12, ""},
        {"zero", "main.c(0)", 8, true, 0, ""},
        {"too large to read", "main.c(99999999999)", 10, true, 0, ""},
        {"past the end", "main.c(1)", 20, false, 0, ""},
        {"double-byte character before the name", "\x83\x65main.c(3)", 10, true, 3, "main.c"},
    };
    // An unrecognized extension such as .txt, a zero, or a number too large for an int still
    // counts as clicked but gives no file; in the last case \x83\x65 is one character, so its
    // trail byte "e" does not join the name.
    for (const ClickCase& c : cases) {
        const ErrorClickTarget t = ClickTargetAt(c.line, c.column);
        EXPECT_EQ(t.Clicked, c.clicked) << c.name;
        EXPECT_EQ(t.LineNumber, c.number) << c.name;
        EXPECT_EQ(t.FileName, c.file) << c.name;
    }
}

// The column of the first digit of a nonzero number directly after a file name, else 0:
// "main.c(123)" gives 8 and "src/main2.c:45:5" gives 13, the 4; words between name and number, a
// zero, no name, or no number all give 0.
TEST(LineNumberColumn, TheNumberRightAfterTheFileNameAndTheRowsThatGiveOne) {
    const struct {
        const char* line;
        int column;
    } cases[] = {
        {"main.c(123) : error", 8},
        {"src/main2.c:45:5: error: expected ';'", 13},  // not the 2 of the name, nor the column
        {"boot.asm 12: undefined", 10},
        {"main.c: In function 'f2':", 0},
        {"warning in main.c line 45", 0},
        {"main.c(0)", 0},
        {"no file named 12", 0},
        {"main.c", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(LineNumberColumn(c.line), c.column) << c.line;

    ErrorListState list;
    // Rows 0 to 4: rows 1 and 3 carry a line number, and row 2 names a file without one.
    SplitErrorLog(list, "make: start\nmain.c(3): a\nmain.c: In function\nx.h:9: b\ndone");
    const struct {
        int from, step, next;
    } walks[] = {{-1, 1, 1}, {1, 1, 3}, {3, 1, -1}, {-1, -1, 3}, {3, -1, 1}, {1, -1, -1}};
    // Forward from -1 finds row 1; backward from -1 starts at the last row and finds 3; past
    // either end the result is -1, with no wrap-around.
    for (const auto& w : walks) {
        EXPECT_EQ(NextMessageRow(list, w.from, w.step), w.next) << w.from << " " << w.step;
    }
}

// Each log follows a first line, so the click is on row 1. The shown line is CP932, so the clicked
// column is the CP932 length of the text before the digit plus one, while the returned name keeps
// the log's own bytes: UTF-8 names stay UTF-8, Shift-JIS names stay Shift-JIS.
TEST(ClickTargetInList, ANameWrittenInUtf8IsTheNameOnDisk) {
    struct Case {
        const char* name;
        std::string log;
        std::string clickAfter;  // the column after this shown text is clicked
        int number;
        std::string file;
    };
    // In the last two cases ソ's trail byte 0x5C and ア's trail byte 0x41 stay parts of their
    // characters, so the whole name is returned, without the folder 資 before the slash.
    const std::vector<Case> cases = {
        {"Japanese name", "\u30bd\u30fc\u30b9.c:3:1: error", "\u30bd\u30fc\u30b9.c:", 3,
         "\u30bd\u30fc\u30b9.c"},
        {"folder before the name", "src/\u30c6\u30b9\u30c8.H:12: \u30a8\u30e9\u30fc",
         "src/\u30c6\u30b9\u30c8.H:1", 12, "\u30c6\u30b9\u30c8.H"},
        {"quotes are no part of it", "\u2018\u540d\u524d.c\u2019:7 \u3068",
         "\u2018\u540d\u524d.c\u2019:", 7, "\u540d\u524d.c"},
        {"an ASCII name in a UTF-8 line", "main.c:5:2: error: \u2018x\u2019", "main.c:", 5,
         "main.c"},
        {"no name", "\u884c 9", "\u884c ", 9, ""},
        {"a name in Shift-JIS bytes before UTF-8 words",
         "\x83\x65\x83\x58\x83\x67.c:2:1: error: \u2018@\u2019", "\u30c6\u30b9\u30c8.c:", 2,
         "\x83\x65\x83\x58\x83\x67.c"},
        {"ソース.h (ソ ends in 0x5C) included from a Shift-JIS folder",
         "In file included from \x8e\x91/\x83\x5c\x81\x5b\x83\x58.h:4, \u2018x\u2019",
         "In file included from \u8cc7/\u30bd\u30fc\u30b9.h:", 4, "\x83\x5c\x81\x5b\x83\x58.h"},
        {"ア.c (ア ends in the letter A) before UTF-8 words",
         "\x8e\x91/\x83\x41.c:6:1: \u2018x\u2019", "\u8cc7/\u30a2.c:", 6, "\x83\x41.c"},
    };
    for (const Case& c : cases) {
        ErrorListState list;
        SplitErrorLog(list, "first line\n" + c.log + "\n");
        const int column = static_cast<int>(platform::Utf8ToCp932(c.clickAfter).size()) + 1;
        const ErrorClickTarget t = ClickTargetInList(list, 1, column);
        EXPECT_TRUE(t.Clicked) << c.name;
        EXPECT_EQ(t.LineNumber, c.number) << c.name;
        EXPECT_EQ(t.FileName, c.file) << c.name;
    }
}

// FilePath keeps the folders as the log writes them, whether relative, absolute or "..", and
// Column is the number after the line number when one follows, else 0; in "x.c:63:9: e" column 8
// is the 9, read as the line with no column.
TEST(ClickTargetInList, PathAsWrittenAndGccsColumn) {
    struct Case {
        const char* name;
        std::string log;
        int column;  // clicked
        std::string path;
        int line, gccColumn;
    };
    // Column 31 is the 3 of "inc/a.h:3:", and the path starts after the space before inc.
    const std::vector<Case> cases = {
        {"folders before the name", "src/sub/x.c:63:9: error", 13, "src/sub/x.c", 63, 9},
        {"absolute", "/tmp/w/x.c:5:12: warning", 12, "/tmp/w/x.c", 5, 12},
        {"up a folder", "../x.h:7: note", 8, "../x.h", 7, 0},
        {"the column number clicked is a line number of its own", "x.c:63:9: e", 8, "x.c", 9,
         0},
        {"a folder after another word", "In file included from inc/a.h:3:", 31, "inc/a.h", 3, 0},
        {"a Shift-JIS folder before UTF-8 words", "\x8e\x91/\x83\x41.c:6:2: \u2018x\u2019", 0,
         "\x8e\x91/\x83\x41.c", 6, 2},
        {"a UTF-8 folder", "\u8cc7/a.c:4:3: \u2018x\u2019", 0, "\u8cc7/a.c", 4, 3},
    };
    for (const Case& c : cases) {
        ErrorListState list;
        SplitErrorLog(list, c.log + "\n");
        // 0: the line number's own column, as F4 clicks it.
        const int column = c.column > 0 ? c.column : LineNumberColumn(list.ErrorLines[0]);
        const ErrorClickTarget t = ClickTargetInList(list, 0, column);
        EXPECT_EQ(t.LineNumber, c.line) << c.name;
        EXPECT_EQ(t.FilePath, c.path) << c.name;
        EXPECT_EQ(t.Column, c.gccColumn) << c.name;
    }
}

// A relative path is joined to the given folder only when that file exists there; an absolute path
// comes back as written despite another folder, and a missing file or an empty path gives "".
TEST(FileOfClickTarget, UnderTheLogsFolderOnlyWhenThere) {
    testsupport::TempDir dir;
    dir.Write("x.c", "");
    ErrorClickTarget t;
    t.FilePath = "x.c";
    EXPECT_EQ(FileOfClickTarget(t, dir.Dir() + "/"), dir.Path("x.c"));
    t.FilePath = dir.Path("x.c");
    EXPECT_EQ(FileOfClickTarget(t, "/elsewhere/"), dir.Path("x.c"));
    t.FilePath = "gone.c";
    EXPECT_EQ(FileOfClickTarget(t, dir.Dir() + "/"), "");
    t.FilePath.clear();
    EXPECT_EQ(FileOfClickTarget(t, dir.Dir() + "/"), "");
}

// Each byte counts one gcc column and a tab jumps to the next stop of eight: in "\t\tint x = y;"
// the tabs cover columns 1 to 16, so 25 is the y at byte 11; in "ab\tc" the tab spans 3 to 8 and c
// is column 9, byte 4.
TEST(ByteColumnOfGccColumn, BytesOneEachTabsToStopsOfEight) {
    struct Case {
        const char* name;
        std::string line;
        int gcc, byte;
    };
    const Case cases[] = {
        {"plain", "int x = y;", 9, 9},
        {"first column", "int", 1, 1},
        {"two tabs", "\t\tint x = y;", 25, 11},
        {"inside a tab's span: the tab", "\tx", 5, 1},
        {"a tab after text goes to the next stop", "ab\tc", 9, 4},
        {"a Shift-JIS character is two columns", "s = \"\x82\xa0\"; y", 10, 10},
        {"past the end: after the last byte", "ab", 6, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(ByteColumnOfGccColumn(c.line, c.gcc), c.byte) << c.name;
}

// Only the text after the last slash is compared, exactly: /p/xmain.c is not main.c,
// /p/main.c/other.c is found only as other.c, and case must match, so MAIN.C finds nothing.
TEST(FindDocumentNamed, WholeFileNameAfterTheLastSlashByteForByte) {
    testsupport::DocumentList docs;
    docs.Add("/p/xmain.c");
    docs.Add("/p/main.c/other.c");
    docs.Add("/P/Main.C");
    docs.Add("/q/main.c");
    docs.Add("/r/main.c");
    EXPECT_EQ(FindDocumentNamed(docs, "main.c"), 3);  // the first in activation order, not Main.C
    EXPECT_EQ(FindDocumentNamed(docs, "Main.C"), 2);
    EXPECT_EQ(FindDocumentNamed(docs, "MAIN.C"), -1);
    EXPECT_EQ(FindDocumentNamed(docs, "other.c"), 1);
    EXPECT_EQ(FindDocumentNamed(docs, "ain.c"), -1);
    EXPECT_EQ(FindDocumentNamed(docs, ""), -1);
    testsupport::DocumentList none;
    EXPECT_EQ(FindDocumentNamed(none, "main.c"), -1);
}

TEST(ErrorListScrolling, RangeTopAndWheel) {
    ErrorListState list;
    list.ErrorLastIndex = 30;
    // 10 rows of 16 pixels: the scroll bar covers the lines.
    ErrorListScroll s = FitErrorList(list, 165, 16);
    EXPECT_EQ(list.ErrorListRows, 10);
    EXPECT_EQ(s.Maximum, 30);
    EXPECT_EQ(s.PageSize, 10);
    EXPECT_EQ(s.LargeStep, 10);
    ErrorListScrolled(list, 25);
    EXPECT_EQ(list.ErrorListTop, 21);  // the last line stays on the bottom row
    ErrorListScrolled(list, 5);
    EXPECT_EQ(list.ErrorListTop, 5);
    EXPECT_EQ(ErrorListWheelPosition(20, 3, s), 21);
    EXPECT_EQ(ErrorListWheelPosition(1, -3, s), 0);

    // Fewer lines than rows: nothing to scroll, and the top goes back to 0.
    list.ErrorLastIndex = 4;
    // With five lines and ten rows, Maximum 1 and PageSize 2 leave the bar no room to move, so any
    // scroll keeps the top at 0.
    s = FitErrorList(list, 165, 16);
    EXPECT_EQ(list.ErrorListTop, 0);
    EXPECT_EQ(s.Maximum, 1);
    EXPECT_EQ(s.PageSize, 2);
    ErrorListScrolled(list, 1);
    EXPECT_EQ(list.ErrorListTop, 0);

    // 67 over rows of 16 is row 4, the last line, and 80 is row 5, past it, so -1; for columns 17
    // over a width of 8 is 2, plus one gives column 3.
    EXPECT_EQ(ErrorLineAt(list, 16 * 4 + 3, 16), 4);
    EXPECT_EQ(ErrorLineAt(list, 16 * 5, 16), -1);
    EXPECT_EQ(ErrorColumnAt(0, 8), 1);
    EXPECT_EQ(ErrorColumnAt(17, 8), 3);
}

}  // namespace
