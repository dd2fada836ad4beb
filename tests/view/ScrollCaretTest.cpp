// Scrolls that move the caret to another line (wheel, scroll bar, Page keys, the drag timer)
// leave it on a character's first byte, so the next typed key never splits a character.
#include <gtest/gtest.h>

#include <functional>

#include "EditorFixture.h"
#include "document/ShiftJis.h"
#include "search/FindEngine.h"
#include "search/ReplaceEditingOnDocument.h"
#include "search/ReplaceEngine.h"
#include "view/TextPaneMouse.h"

using namespace torvic;
using editortest::Editor;
using Lines = std::vector<std::string>;

namespace {

const std::string kKanji = "\x93\xfa\x96\x7b\x8c\xea\x83\x65\x83\x58";  // 日本語テス

// Every line whole: no lead byte at the end or before a byte that cannot follow it.
std::string BrokenCharacter(const Editor& e) {
    for (int i = 0; i <= e.Doc->LastLine; ++i) {
        const std::string& t = e[i];
        for (size_t k = 0; k < t.size(); ++k) {
            if (!IsLeadByte(static_cast<unsigned char>(t[k]))) continue;
            if (k + 1 == t.size() || !IsTrailByte(static_cast<unsigned char>(t[k + 1])))
                return "line " + std::to_string(i) + " byte " + std::to_string(k);
            ++k;
        }
    }
    return "";
}

TEST(ScrollCaret, AScrollUnderTheCaretLeavesItOnACharacterStart) {
    // Row 0 holds seven letters before the Japanese text; the lines below only Japanese,
    // so the caret's cell on row 0 falls on the second byte of a character below.
    Lines lines{"abcdefg" + kKanji};
    for (int i = 1; i < 40; ++i) lines.push_back(kKanji + kKanji);
    struct Case {
        const char* name;
        std::function<void(Editor&)> scroll;
        int topLine;
    };
    const Case cases[] = {
        {"one wheel notch down", [](Editor& e) { e.Wheel(1); }, 5},
        {"the scroll bar moved", [](Editor& e) { e.ScrollBarTo(7); }, 7},
        {"Page Down", [](Editor& e) { e.Key(kKeyPageDown); }, 9},
        {"Shift+Page Down", [](Editor& e) { e.Key(kKeyPageDown, kShiftHeld); }, 9},
        {"a wheel notch down and up again",
         [](Editor& e) {
             e.Wheel(2);
             e.Wheel(-1);
         },
         5},
    };
    for (const Case& c : cases) {
        Editor e(lines, 9);
        e.Ctrl(kKeyHome);
        const int x = 7 * e.Doc->CharWidth + 2, y = 3;  // column 8 of row 0
        PlaceCaretAtPoint(*e.Doc, e.Input, MouseButton::Left, x, y);
        FinishMouseSelection(*e.Doc, e.Input);
        for (int i = 0; i < 4; ++i) e.Key(kKeyRight);
        ASSERT_EQ(e.Doc->Caret.Col, 16);
        c.scroll(e);
        EXPECT_EQ(e.Doc->TopLine, c.topLine) << c.name;
        EXPECT_EQ(e.Doc->Caret.Row, 0) << c.name;
        EXPECT_FALSE(OnTrailByte(e[e.Line()], e.Doc->Caret.Col))
            << c.name << ": column " << e.Doc->Caret.Col;
        e.Type(" ");
        EXPECT_EQ(BrokenCharacter(e), "") << c.name;
    }
}

TEST(ScrollCaret, TheDragTimerKeepsTheCaretCell) {
    Lines lines;
    for (int i = 0; i < 30; ++i) lines.push_back(i % 2 ? "x" + kKanji : kKanji);
    Editor e(lines, 9);
    const int x = 3 * e.Doc->CharWidth + 2;  // cell 3: the second character's first byte
    PlaceCaretAtPoint(*e.Doc, e.Input, MouseButton::Left, x, 3);
    DragSelectTo(*e.Doc, e.Input, x, 9 * e.Doc->LineHeight + 3);
    ASSERT_EQ(e.Line(), 9);
    ASSERT_EQ(e.Doc->Caret.Col, 4);
    DragScrollTick(*e.Doc, e.Input, e.View.PaneHeight + 5);
    EXPECT_EQ(e.Line(), 10);
    EXPECT_EQ(e.Doc->Caret.Col, 3);  // cell 3 is the second byte of a character there
    DragScrollTick(*e.Doc, e.Input, e.View.PaneHeight + 5);
    EXPECT_EQ(e.Doc->Caret.Col, 4);  // and back on the cell one line further
}

}  // namespace

// A found match far down the document is selected and then scrolled into view; bringing the
// scroll bar there must not collapse it, or the confirmed replacement finds nothing to
// replace. Each match of a 300-line document, with its view of 9 rows, is confirmed in turn.
TEST(ScrollCaret, MatchesBelowTheFirstScreenStaySelectedAndAreReplaced) {
    const std::vector<int> matchLines{4, 149, 289};
    Lines lines(300, "int x;");
    for (const int i : matchLines) lines[static_cast<size_t>(i)] = "    make_active(tsk);";
    Editor e(lines, 9);
    e.Doc->SearchText = "make_active";
    e.Doc->ReplaceText = "make_active_tsk";
    e.Doc->SearchLine = 0;
    ASSERT_EQ(FindForward(*e.Doc, SearchStart::FromEdge), 1);
    ReplaceEditingOnDocument editing;
    for (const int line : matchLines) {
        EXPECT_EQ(e.Doc->Selection.Start.Line, line);
        EXPECT_EQ(e.Doc->Selection.End.Line, line);
        EXPECT_EQ(e.Doc->Selection.Start.Col, 5);
        EXPECT_EQ(e.Doc->Selection.End.Col, 16);
        EXPECT_EQ(e.Line(), line);
        EXPECT_EQ(e.View.ScrollPos, e.Doc->TopLine);
        ConfirmStep(*e.Doc, 1, editing);
    }
    for (const int i : matchLines) EXPECT_EQ(e[i], "    make_active_tsk(tsk);") << i;
}

// A confirmation whose match is no longer selected says so and ends, instead of going on as
// though it had been replaced.
TEST(ScrollCaret, AConfirmedReplacementWithoutASelectionIsReported) {
    Editor e({"make_active();", "make_active();"}, 9);
    e.Doc->SearchText = "make_active";
    e.Doc->ReplaceText = "x";
    ASSERT_EQ(FindForward(*e.Doc, SearchStart::FromEdge), 1);
    e.Doc->Selection.End.Col = e.Doc->Selection.Start.Col;
    ReplaceEditingOnDocument editing;
    EXPECT_EQ(ConfirmStep(*e.Doc, 1, editing), 0);
    ASSERT_EQ(e.Dialogs.Shown.size(), 1u);
    EXPECT_NE(e.Dialogs.Shown[0].Text.find("置き換えられませんでした"), std::string::npos);
    EXPECT_EQ(e[0], "make_active();");
    EXPECT_EQ(e[1], "make_active();");
}
