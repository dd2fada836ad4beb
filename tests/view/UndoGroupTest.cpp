// Undo after an edit that folds into the newest record of its line: the records of one
// command go back together, and nothing that was undone before can be redone.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "EditorFixture.h"
#include "document/Undo.h"

using namespace torvic;
using editortest::Editor;
using Lines = std::vector<std::string>;

namespace {

TEST(UndoGroups, TypingAfterAPauseOnALineTheLastCommandChangedUndoesToAStateThatExisted) {
    struct Case {
        const char* name;
        Lines lines;
        std::function<void(Editor&)> command;  // the first command, then a pause
        int typeLine, typeCol;                 // where the blank is typed afterwards
    };
    const Case cases[] = {
        {"Delete joins the next line",
         {"first", "second", "third"},
         [](Editor& e) {
             e.Caret(0, 6);
             e.Key(kKeyDelete);
         },
         0,
         6},
        {"Backspace joins with the line above",
         {"first", "second", "third"},
         [](Editor& e) {
             e.Caret(1, 1);
             e.Key(kKeyBackspace);
         },
         0,
         6},
        {"a paste of three lines into the middle of a line",
         {"abcTAIL"},
         [](Editor& e) {
             e.Caret(0, 4);
             e.Clipboard.SetForeignText("X\nY\nZ");
             PasteClipboard(*e.Doc, e.Clipboard);
         },
         0,
         2},
    };
    for (const Case& c : cases) {
        Editor e(c.lines);
        std::vector<Lines> existed{e.Text()};
        c.command(e);
        existed.push_back(e.Text());
        e.Tick();
        e.Caret(c.typeLine, c.typeCol);
        e.Type(" ");
        const Lines typed = e.Text();
        Undo(*e.Doc);
        EXPECT_NE(e.Text(), typed) << c.name;
        EXPECT_NE(std::find(existed.begin(), existed.end(), e.Text()), existed.end())
            << c.name << ": the text reads " << ::testing::PrintToString(e.Text());
        Redo(*e.Doc);
        EXPECT_EQ(e.Text(), typed) << c.name;
    }
}

TEST(UndoGroups, RedoDoesNothingAfterANewEditThatFolds) {
    Editor e({"ab", "cd"});
    e.Caret(0, 3);
    e.Type("x");
    e.Tick();
    e.Caret(1, 3);
    e.Type("y");
    Undo(*e.Doc);
    ASSERT_EQ(e.Text(), (Lines{"abx", "cd"}));
    // The newest record left is the one of line 0: typing there again folds into it.
    e.Caret(0, 4);
    e.Type("z");
    Redo(*e.Doc);
    Redo(*e.Doc);  // a first one with the caret elsewhere would only move it
    EXPECT_EQ(e.Text(), (Lines{"abxz", "cd"}));
    Undo(*e.Doc);
    EXPECT_EQ(e.Text(), (Lines{"ab", "cd"}));
}

}  // namespace
