// Byte columns and screen cells.
#include <gtest/gtest.h>

#include "view/ScreenColumns.h"

using namespace torvic;

namespace {

TEST(ScreenColumns, CellsAndColumns) {
    struct Case {
        const char* line;
        int col;
        int cell;
    };
    const Case cases[] = {
        {"abc", 1, 0},    {"abc", 4, 3},       {"\tx", 2, 4}, {"ab\tx", 4, 4},
        {"abcd\t", 6, 8}, {"\x8a\xbfx", 3, 2}, {"ab", 9, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScreenColOf(c.line, c.col, 4), c.cell) << c.line << " col " << c.col;
        EXPECT_EQ(ColumnAtCell(c.line, c.cell, 4),
                  std::min<int>(c.col, static_cast<int>(std::string(c.line).size()) + 1));
    }
    EXPECT_EQ(ColumnAtCell("\tx", 2, 4), 2);  // inside a TAB: the column after it
    EXPECT_EQ(ColumnAtCell("\tx", 2, 8), 2);
    EXPECT_TRUE(OnTrailByte("a\x8a\xbf", 3));
    EXPECT_FALSE(OnTrailByte("a\x8a\xbf", 2));
    EXPECT_TRUE(OnTrailByte("\x8a\x8a\xbf", 2));  // read from the start: lead, trail, single
    EXPECT_FALSE(OnTrailByte("\x8a\x8a\xbf", 3));
}

}  // namespace
