// A real document window: the wheel, the first tick, the function-list pane's width, the
// margin's line jump, and keys as the desktop delivers them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QScrollBar>
#include <QSplitter>
#include <QWheelEvent>

#include "document/ShiftJis.h"
#include "support/FrameFixture.h"
#include "view/TextPaneKeys.h"

namespace {

using testsupport::FrameFixture;
using testsupport::LetEventsRun;
using torvic::DocumentWindow;

using DocumentWindowTest = FrameFixture;

TEST_F(DocumentWindowTest, WheelScrollsFiveLinesAndStopsAtTheEnd) {
    DocumentWindow* d = Open(dir.Write("a.c", Lines(100)));
    // Painting the pane once is what gives VisibleRows a value; the assertion below stops the test
    // if it is still zero.
    d->TextPane->repaint();
    const int rows = d->Doc().VisibleRows;
    ASSERT_GT(rows, 0);
    // One notch moves the top line by five, and the vertical bar follows to the same value.
    d->TextPaneMouseWheel(1);
    EXPECT_EQ(d->Doc().TopLine, 5);
    EXPECT_EQ(d->TextScrollBar->value(), 5);
    d->TextPaneMouseWheel(-2);
    EXPECT_EQ(d->Doc().TopLine, 0);
    // Forty notches ask for 200 lines in a 100-line file, so the top line stops where the last
    // line sits on the bottom visible row: LastLine − rows.
    for (int i = 0; i < 40; ++i) d->TextPaneMouseWheel(1);
    EXPECT_EQ(d->Doc().TopLine, d->Doc().LastLine - rows);
    // The status label must still show its line field after the scrolling.
    EXPECT_NE(d->CaretPositionLabel->text().indexOf(QStringLiteral("行：")), -1);
}

// A touchpad sends a notch in small steps; the text pane and its margin add them up.
TEST_F(DocumentWindowTest, WheelStepsOfLessThanANotchAddUp) {
    DocumentWindow* d = Open(dir.Write("a.c", Lines(100)));
    d->TextPane->repaint();
    // Sends one wheel event with a vertical angle delta; a negative delta turns the wheel
    // downwards, as a notch of 120 does.
    auto turn = [](QWidget* w, int delta) {
        const QPointF at(5, 5);
        QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w, &e);
    };
    // The first two steps of −40 add up to −80, less than a notch, so the top line has not moved
    // yet.
    turn(d->TextPane, -40);
    turn(d->TextPane, -40);
    EXPECT_EQ(d->Doc().TopLine, 0);
    // The third step completes −120, one notch, and the top line moves five lines.
    turn(d->TextPane, -40);
    EXPECT_EQ(d->Doc().TopLine, 5);
    // Two margin steps of −60 make another notch, which moves the text a further five lines.
    turn(d->LineNumberPane, -60);
    turn(d->LineNumberPane, -60);
    EXPECT_EQ(d->Doc().TopLine, 10);
}

TEST_F(DocumentWindowTest, AResizedPaneKeepsTheCaretOnItsLine) {
    DocumentWindow* d = Open(dir.Write("a.c", Lines(200)) + "+150");
    d->TextPane->repaint();
    ASSERT_EQ(d->Doc().CaretLine(), 149);
    // The pane shrinks and grows in turn, so the caret's screen row has to be pulled back inside
    // the visible rows each time.
    for (const int height : {120, 60, 600, 90}) {
        d->resize(d->width(), height);
        // Lets the resize be handled before the pane is painted and measured again.
        LetEventsRun();
        d->TextPane->repaint();
        EXPECT_EQ(d->Doc().CaretLine(), 149) << height;
        EXPECT_LE(d->Doc().Caret.Row, d->Doc().VisibleRows) << height;
    }
}

TEST_F(DocumentWindowTest, FirstTickSetsUpAsmTabsAndPendingLine) {
    DocumentWindow* asmDoc = Open(dir.Write("a.asm", Lines(300)) + "+200");
    EXPECT_TRUE(asmDoc->Doc().Initialised);
    // An .asm file gets tabs of 8, while the C file below keeps 4.
    EXPECT_EQ(asmDoc->Doc().TabWidth, 8);
    EXPECT_EQ(asmDoc->Doc().CaretLine(), 199);
    EXPECT_EQ(asmDoc->Doc().PendingJumpLine, 0);
    EXPECT_EQ(asmDoc->FileTypeLabel->text(), QStringLiteral("ASM"));
    DocumentWindow* c = Open(dir.Write("b.c", "int b;\r\n"));
    EXPECT_EQ(c->Doc().TabWidth, 4);
}

TEST_F(DocumentWindowTest, FunctionPaneWidthRules) {
    DocumentWindow* d = Open(dir.Write("a.c", "int a;\r\n"));
    // The splitter's sizes are read after the window has been given this size.
    d->resize(783, 386);
    EXPECT_FALSE(d->FunctionPaneShown());
    d->ToggleFunctionPane();
    LetEventsRun();
    EXPECT_TRUE(d->FunctionPaneShown());
    // When the pane is first shown it is 200 wide.
    EXPECT_EQ(d->PaneSplitter->sizes().value(0), 200);
    // Dragged to the far left: a pane 5 wide, remembered as the width.
    d->PaneSplitter->setSizes({2, 700});
    emit d->PaneSplitter->splitterMoved(2, 1);
    // The 2 pixels asked for are raised to 5, and that width is both stored and applied.
    EXPECT_EQ(d->Doc().FuncPaneWidth, 5);
    EXPECT_EQ(d->PaneSplitter->sizes().value(0), 5);
    d->ToggleFunctionPane();
    EXPECT_FALSE(d->FunctionPaneShown());
}

TEST_F(DocumentWindowTest, MarginRightClickJumpsToTheEnteredLine) {
    DocumentWindow* d = Open(dir.Write("a.c", Lines(50)));
    dialogs.LineNumbers = {30};
    d->LineNumberPaneRightButtonUp();
    EXPECT_EQ(d->Doc().CaretLine(), 29);
    EXPECT_EQ(dialogs.Shown.back().Kind, "jump");
    // After the jump the caret timer must be running.
    EXPECT_TRUE(d->CaretTimer.isActive());
}

}  // namespace

namespace {

// Keys through the text pane, as the desktop delivers them.
void Press(QWidget* pane, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
    // Both the press and its release go straight to the pane through sendEvent, so their effects
    // can be checked as soon as Press returns.
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(pane, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(pane, &up);
}

TEST_F(DocumentWindowTest, TypingAndSelectingKeysMoveTheStatusLineWithTheCaret) {
    DocumentWindow* d = Open(dir.Write("a.c", Lines(20)));
    d->TextPane->repaint();
    Press(d->TextPane, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    EXPECT_EQ(d->Doc().Lines[0].substr(0, 1), "x");
    EXPECT_TRUE(d->Doc().Modified);
    Press(d->TextPane, Qt::Key_Down, Qt::ShiftModifier);
    Press(d->TextPane, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(d->Doc().CaretLine(), 2);
    EXPECT_EQ(d->Doc().Selection.Start.Line, 0);
    EXPECT_EQ(d->Doc().Selection.End.Line, 2);
    EXPECT_TRUE(d->CaretPositionLabel->text().startsWith(QStringLiteral("行：3 ")));
    // Ctrl+S saves and types nothing.
    Press(d->TextPane, Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
    EXPECT_EQ(d->Doc().Lines[0].substr(0, 2), "xl");
}

TEST_F(DocumentWindowTest, TheSideScrollBarFollowsTheCaretToAnyColumn) {
    // A single 5000-byte line is used to check horizontal scrolling far past the pane's width.
    DocumentWindow* d = Open(dir.Write("wide.c", "int a;\r\n" + std::string(5000, 'x') + "\r\n"));
    d->TextPane->repaint();
    const torvic::DocumentState& doc = d->Doc();
    // The bar's range reaches the end of the longest line before the caret goes there.
    EXPECT_GE(d->SideScrollBar->maximum() + d->TextPane->width() / doc.CharWidth, 5000);
    Press(d->TextPane, Qt::Key_Down, Qt::NoModifier);
    const auto caretShown = [&] {
        // The caret's pixel x is its screen cell less the left column, times the cell width; it
        // must fall inside the pane.
        const int x = (doc.Caret.ScreenCol - doc.LeftCol) * doc.CharWidth;
        return x >= 0 && x < d->TextPane->width();
    };
    // End jumps to column 5000, then "abc" is typed past it; after each step the bar and the label
    // must both equal LeftCol.
    for (const char* keys : {"End", "abc"}) {
        if (std::string(keys) == "End") {
            Press(d->TextPane, Qt::Key_End, Qt::NoModifier);
        } else {
            for (const char c : std::string(keys)) {
                Press(d->TextPane, static_cast<Qt::Key>(Qt::Key_A + (c - 'a')), Qt::NoModifier,
                      QString(QChar(c)));
            }
        }
        EXPECT_TRUE(caretShown()) << keys << ": cell " << doc.Caret.ScreenCol << ", view from "
                                  << doc.LeftCol;
        EXPECT_EQ(d->SideScrollBar->value(), doc.LeftCol) << keys;
        EXPECT_EQ(d->LeftColumnLabel->text().toInt(), doc.LeftCol) << keys;
    }
    // The last two x's are followed by the three typed letters.
    EXPECT_EQ(doc.Lines[1].substr(4998), "xxabc");
    Press(d->TextPane, Qt::Key_Home, Qt::NoModifier);
    EXPECT_EQ(d->SideScrollBar->value(), 0);
}

TEST_F(DocumentWindowTest, WheelAndScrollBarLeaveTheCaretOnACharacterStart) {
    // Row 0 holds seven letters before the Japanese text, the lines below only Japanese: the
    // caret's cell on row 0 falls on the second byte of a character on every other line.
    const std::string kanji = "\x93\xfa\x96\x7b\x8c\xea\x83\x65\x83\x58";  // 日本語テス
    // Row 0 has 7 single-byte letters followed by 10 bytes of two-byte characters, while every
    // other line holds only the two-byte characters.
    std::string text = "abcdefg" + kanji + "\r\n";
    for (int i = 1; i < 60; ++i) text += kanji + kanji + "\r\n";
    DocumentWindow* d = Open(dir.Write("j.c", text));
    d->TextPane->repaint();
    torvic::DocumentState& doc = d->Doc();
    // Eleven Right presses pass the 7 letters and then 4 two-byte characters: 7 + 8 = 15 bytes, so
    // the one-based column is 16.
    for (int i = 0; i < 11; ++i) Press(d->TextPane, Qt::Key_Right, Qt::NoModifier);
    ASSERT_EQ(doc.Caret.Col, 16);
    const auto onCharacterStart = [&doc] {
        const std::string& line = doc.Lines[static_cast<size_t>(doc.CaretLine())];
        // On the other lines each character starts on an even byte, so byte 15 is a trail byte;
        // the caret must have been moved off it.
        return torvic::RoleOfByte(line, static_cast<size_t>(doc.Caret.Col - 1)) !=
               torvic::ByteRole::Trail;
    };
    d->TextPaneMouseWheel(1);
    EXPECT_EQ(doc.CaretLine(), 5);
    EXPECT_TRUE(onCharacterStart()) << "column " << doc.Caret.Col;
    d->TextScrollBar->setValue(12);
    EXPECT_EQ(doc.CaretLine(), 12);
    EXPECT_TRUE(onCharacterStart()) << "column " << doc.Caret.Col;
    Press(d->TextPane, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    const std::string& typed = doc.Lines[12];
    for (size_t k = 0; k < typed.size(); ++k) {
        if (!torvic::IsLeadByte(static_cast<unsigned char>(typed[k]))) continue;
        ASSERT_LT(k + 1, typed.size());
        EXPECT_TRUE(torvic::IsTrailByte(static_cast<unsigned char>(typed[k + 1]))) << k;
        ++k;
    }
}

TEST_F(DocumentWindowTest, OnlyTextWithoutAltCtrlOrSuperTypes) {
    // X11 gives these keys their letter's text; AltGr arrives as the group switch.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        const char* line;  // the line after the key
    };
    // The cases run in order on the same line, so each expected line builds on the one before it.
    // Alt, Meta and Ctrl letters leave the line as it was; AltGr's "@" and Shift's "A" are typed
    // at the caret.
    const Case cases[] = {
        {Qt::Key_A, Qt::AltModifier, "a", "int;"},
        {Qt::Key_A, Qt::MetaModifier, "a", "int;"},
        {Qt::Key_A, Qt::ControlModifier, "a", "int;"},
        {Qt::Key_A, Qt::AltModifier | Qt::ShiftModifier, "A", "int;"},
        {Qt::Key_At, Qt::GroupSwitchModifier, "@", "@int;"},
        {Qt::Key_A, Qt::ShiftModifier, "A", "@Aint;"},
        {Qt::Key_B, Qt::NoModifier, "b", "@Abint;"},
    };
    DocumentWindow* d = Open(dir.Write("a.c", "int;\r\n"));
    for (const Case& c : cases) {
        Press(d->TextPane, c.key, c.modifiers, QString::fromLatin1(c.text));
        EXPECT_EQ(d->Doc().Lines[0], c.line) << c.text << " " << c.modifiers.toInt();
    }
}

// Every key the pane receives that has no row of the key table and types nothing (function
// keys, Insert, Shift+Escape, Shift+Return, keys with Ctrl or Alt...) leaves the selected lines
// and the selection as they were.
TEST_F(DocumentWindowTest, KeysWithoutARowThatTypeNothingLeaveTheSelectionAndTheText) {
    // Each entry pairs a desktop key with the key code the core uses and the text the key carries
    // when no modifier is held.
    struct Key {
        Qt::Key Qt;
        int Core;
        QString Text;  // without modifiers
    };
    std::vector<Key> keys = {
        {Qt::Key_Insert, torvic::kKeyInsert, {}},        {Qt::Key_Escape, torvic::kKeyEscape, "\x1b"},
        {Qt::Key_Return, torvic::kKeyEnter, "\r"},       {Qt::Key_Enter, torvic::kKeyEnter, "\r"},
        {Qt::Key_Backspace, torvic::kKeyBackspace, "\b"}, {Qt::Key_Delete, torvic::kKeyDelete, "\x7f"},
        {Qt::Key_Tab, torvic::kKeyTab, "\t"},            {Qt::Key_Space, torvic::kKeySpace, " "},
        {Qt::Key_Home, torvic::kKeyHome, {}},            {Qt::Key_End, torvic::kKeyEnd, {}},
        {Qt::Key_PageUp, torvic::kKeyPageUp, {}},        {Qt::Key_PageDown, torvic::kKeyPageDown, {}},
        {Qt::Key_Left, torvic::kKeyLeft, {}},            {Qt::Key_Right, torvic::kKeyRight, {}},
        {Qt::Key_Up, torvic::kKeyUp, {}},                {Qt::Key_Down, torvic::kKeyDown, {}},
        {Qt::Key_Pause, torvic::kKeyNone, {}},           {Qt::Key_Menu, torvic::kKeyNone, {}},
    };
    // F1 to F24 and the 26 letters bring the list to 68 keys. With 5 modifier sets that makes 340
    // combinations before any are skipped.
    for (int n = 0; n < 24; ++n) keys.push_back({Qt::Key(Qt::Key_F1 + n), torvic::kKeyF1 + n, {}});
    for (int c = 0; c < 26; ++c) keys.push_back({Qt::Key(Qt::Key_A + c), 'A' + c, QString(QChar('a' + c))});
    const Qt::KeyboardModifiers modifierSets[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier,
                                                  Qt::AltModifier, Qt::ControlModifier | Qt::ShiftModifier};
    DocumentWindow* d = Open(dir.Write("a.c", "abc\r\ndef\r\nghi\r\n"));
    torvic::DocumentState& doc = d->Doc();
    const std::vector<std::string> text(doc.Lines.begin(), doc.Lines.begin() + 3);
    int checked = 0;
    for (const Key& k : keys) {
        for (const Qt::KeyboardModifiers m : modifierSets) {
            // The desktop modifiers are turned into the core's held-modifier bits so the key table
            // can be searched.
            unsigned held = torvic::kNoModifier;
            if (m & Qt::ShiftModifier) held |= torvic::kShiftHeld;
            if (m & Qt::ControlModifier) held |= torvic::kCtrlHeld;
            if (m & Qt::AltModifier) held |= torvic::kAltHeld;
            const auto rows = torvic::KeyTable();
            // Combinations that have a row of the key table are skipped, because they carry out
            // that row's command.
            if (std::any_of(rows.begin(), rows.end(), [&](const torvic::KeyTableRow& r) {
                    return r.Key == k.Core && r.Mods == held;
                }))
                continue;
            QString eventText = k.Text;
            // Builds the text the desktop would send: Shift makes letters capitals, and Ctrl turns
            // a letter into its control character, for example Ctrl+C into 3.
            if (m & Qt::ShiftModifier) eventText = eventText.toUpper();
            if ((m & Qt::ControlModifier) && k.Core >= 'A' && k.Core <= 'Z') eventText = QChar(k.Core - 'A' + 1);
            // Tab or printable text with modifiers that allow typing would be typed, so it is
            // skipped. DEL is not counted as typing.
            const bool types = torvic::KeyTypesText(held) && !eventText.isEmpty() &&
                               (eventText == "\t" || eventText[0].unicode() >= 0x20) && eventText != "\x7f";
            if (types) continue;
            doc.Caret.Row = 1;
            doc.Caret.Col = 1;
            doc.Selection.Start.Line = 0;
            doc.Selection.End.Line = 1;
            doc.Selection.Start.Col = doc.Selection.End.Col = 1;
            Press(d->TextPane, k.Qt, m, eventText);
            // Names the key and its modifiers in the failure messages.
            const std::string name = QKeySequence(QKeyCombination(m, k.Qt)).toString().toStdString();
            EXPECT_EQ(std::vector<std::string>(doc.Lines.begin(), doc.Lines.begin() + 3), text) << name;
            EXPECT_EQ(doc.Selection.Start.Line, 0) << name;
            EXPECT_EQ(doc.Selection.End.Line, 1) << name;
            ++checked;
        }
    }
    // Requires that a large share of the 340 combinations were really pressed, not skipped.
    EXPECT_GT(checked, 150);
}

}  // namespace
