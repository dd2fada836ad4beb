// Undo and redo: steps, the caret, the ring and the line table limit.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "document/LineTable.h"
#include "document/Undo.h"
#include "support/ScriptedDialogs.h"

using namespace torvic;

namespace {

// Edits made the way the editing commands make them: record, change, finish.
struct Editor {
    std::unique_ptr<DocumentState> Doc = std::make_unique<DocumentState>();
    testsupport::ScriptedDialogs Dialogs;

    explicit Editor(std::initializer_list<const char*> lines) {
        Doc->Dialogs = &Dialogs;
        Doc->VisibleRows = 20;
        SetLastLine(*Doc, static_cast<int>(lines.size()) - 1);
        int i = 0;
        for (const char* l : lines) Doc->Lines[static_cast<size_t>(i++)] = l;
    }
    void MoveTo(int line, int col) {
        Doc->TopLine = 0;
        Doc->Caret.Row = line;
        Doc->Caret.Col = col;
        Doc->Selection.Start.Line = Doc->Selection.End.Line = line;
        Doc->Selection.Start.Col = Doc->Selection.End.Col = col;
    }
    void Type(char c) {
        RecordUndo(*Doc, 'E', Doc->CaretLine());
        InsertRawByteAtCaret(*Doc, static_cast<unsigned char>(c));
        Doc->Modified = true;
        FinishUndo(*Doc);
    }
    void Enter() {
        const int l = Doc->CaretLine();
        ASSERT_TRUE(AddLine(*Doc));
        RecordUndo(*Doc, 'E', l);
        RecordUndo(*Doc, 'I', l + 1);
        SplitLineAtCaret(*Doc);
        FinishUndo(*Doc);
    }
    void InsertBlankLineHere() {
        const int l = Doc->CaretLine();
        ASSERT_TRUE(AddLine(*Doc));
        RecordUndo(*Doc, 'I', l);
        InsertLineAt(*Doc, l, "");
        FinishUndo(*Doc);
    }
    void DeleteLineAt(int l) {
        RecordUndo(*Doc, 'D', l);
        DeleteLine(*Doc, l);
        if (Doc->CaretLine() > Doc->LastLine) MoveTo(Doc->LastLine, 1);
        FinishUndo(*Doc);
    }
    void Tick() { ++Doc->UndoGroupCounter; }
    std::vector<std::string> Lines() const {
        return {Doc->Lines.begin(), Doc->Lines.begin() + Doc->LastLine + 1};
    }
};

using Lines = std::vector<std::string>;

TEST(Undo, TypingOnOneLineUndoesInOneStepWhateverThePauses) {
    Editor e({"ab", "cd"});
    e.MoveTo(0, 3);
    e.Type('x');
    e.Tick();
    e.Type('y');
    e.Tick();
    e.Tick();
    e.Type('z');
    EXPECT_EQ(e.Lines(), (Lines{"abxyz", "cd"}));
    e.Doc->Modified = false;  // as after a save
    MarkTextSaved(*e.Doc);
    Undo(*e.Doc);
    EXPECT_EQ(e.Lines(), (Lines{"ab", "cd"}));
    EXPECT_EQ(e.Doc->Caret.Col, 3);
    // The file on disk now differs from the text: the document must be saved again.
    EXPECT_TRUE(e.Doc->Modified);
    EXPECT_TRUE(e.Doc->NeedsRescan);
}

// Undo and redo back to the text the file holds leave the document unmodified; any other
// text is modified. Steps: a letter is typed on the first line (successive letters there fold
// into one record), n types on the second line, s saves, c reads converted text (the file
// holds none of the texts), u undoes, r redoes.
TEST(Undo, BackToTheSavedTextTheDocumentIsUnmodified) {
    const struct {
        const char* steps;
        bool modified;
    } cases[] = {
        {"su", false},      // nothing to undo
        {"sau", false},     // back to the saved text
        {"saur", true},     // redo away from it
        {"asu", true},      // undo past the save
        {"asur", false},    // and redo back to it
        {"asubu", true},    // a new step cut the saved text's redo off
        {"sanuuu", false},  // two steps on two lines (an undo away from the caret first moves)
        {"sanu", true},     //  one of them undone
        {"absu", true},     // folded typing: the saved text lies inside one record
        {"absur", false},   //  redone back to it
        {"asbu", true},     //  the fold after the save reaches back past it
        {"cau", true},      // converted text: the file holds none of the texts
    };
    for (const auto& c : cases) {
        Editor e({"", ""});
        for (const char* p = c.steps; *p; ++p) {
            e.Tick();
            switch (*p) {
                case 's': MarkTextSaved(*e.Doc); e.Doc->Modified = false; break;
                case 'c': MarkTextUnsaved(*e.Doc); e.Doc->Modified = true; break;
                case 'u': Undo(*e.Doc); break;
                case 'r': Redo(*e.Doc); break;
                case 'n':
                    e.MoveTo(1, 1);
                    e.Type('n');
                    break;
                default:
                    e.MoveTo(0, static_cast<int>(e.Doc->Lines[0].size()) + 1);
                    e.Type(*p);
            }
        }
        EXPECT_EQ(e.Doc->Modified, c.modified) << c.steps;
    }
}

TEST(Undo, WithTheCaretElsewhereFirstMovesToTheChange) {
    Editor e({"ab", "cd", "ef"});
    e.MoveTo(0, 3);
    e.Type('x');
    e.MoveTo(2, 1);
    Undo(*e.Doc);
    EXPECT_EQ(e.Lines(), (Lines{"abx", "cd", "ef"}));
    EXPECT_EQ(e.Doc->CaretLine(), 0);
    EXPECT_EQ(e.Doc->Caret.Col, 4);
    Undo(*e.Doc);
    EXPECT_EQ(e.Lines(), (Lines{"ab", "cd", "ef"}));
}

TEST(Undo, RedoRestoresTextAndCaretAndANewEditCutsItOff) {
    Editor e({"ab", "c"});
    e.MoveTo(1, 2);
    e.Type('x');
    e.Tick();
    e.MoveTo(0, 2);
    e.Enter();
    EXPECT_EQ(e.Lines(), (Lines{"a", "b", "cx"}));
    Undo(*e.Doc);
    EXPECT_EQ(e.Lines(), (Lines{"ab", "cx"}));
    Redo(*e.Doc);
    EXPECT_EQ(e.Lines(), (Lines{"a", "b", "cx"}));
    EXPECT_EQ(e.Doc->CaretLine(), 1);
    EXPECT_EQ(e.Doc->Caret.Col, 1);

    Undo(*e.Doc);
    e.Tick();
    e.Type('q');
    Redo(*e.Doc);
    EXPECT_EQ(e.Lines(), (Lines{"aqb", "cx"}));
}

TEST(Undo, TypingThenBreakingTheSameLineUndoesBothTogether) {
    // The line's old text and the new line go back in one step: never a state where the
    // tail of the line has vanished.
    Editor e({"ab"});
    e.MoveTo(0, 2);
    e.Type('x');
    e.Tick();
    e.Enter();
    EXPECT_EQ(e.Lines(), (Lines{"ax", "b"}));
    Undo(*e.Doc);
    EXPECT_EQ(e.Lines(), (Lines{"ab"}));
    Redo(*e.Doc);
    EXPECT_EQ(e.Lines(), (Lines{"ax", "b"}));
}

TEST(Undo, ALineInsertedAfterTypingOnTheSameLineIsRemoved) {
    // Typing on line 1, then a blank line inserted at line 1 in the same group: undo must
    // remove the blank line and restore the typed line, not mix the two up.
    Editor e({"a", "bc"});
    e.MoveTo(1, 3);
    e.Type('x');
    e.MoveTo(1, 1);
    e.InsertBlankLineHere();
    EXPECT_EQ(e.Lines(), (Lines{"a", "", "bcx"}));
    Undo(*e.Doc);
    EXPECT_EQ(e.Lines(), (Lines{"a", "bc"}));
}

TEST(Undo, ALineDeletionComesBack) {
    Editor e({"a", "b", "c"});
    e.MoveTo(1, 1);
    e.DeleteLineAt(1);
    EXPECT_EQ(e.Lines(), (Lines{"a", "c"}));
    Undo(*e.Doc);
    EXPECT_EQ(e.Lines(), (Lines{"a", "b", "c"}));
    Redo(*e.Doc);
    EXPECT_EQ(e.Lines(), (Lines{"a", "c"}));
}

TEST(Undo, ManyLinesOfOneCommandUndoInOneStep) {
    Editor e({"x"});
    e.MoveTo(0, 2);
    for (int i = 0; i < 50; ++i) {
        e.Type('p');
        e.Enter();
    }
    EXPECT_EQ(e.Doc->LastLine, 50);
    Undo(*e.Doc);
    EXPECT_EQ(e.Lines(), (Lines{"x"}));
}

TEST(Undo, TheRingKeepsTheNewestThousandRecords) {
    Editor e({""});
    e.MoveTo(0, 1);
    for (int i = 0; i < 1200; ++i) {
        e.Tick();
        e.Enter();  // two records each
    }
    int steps = 0;
    while (true) {
        const int before = e.Doc->LastLine;
        Undo(*e.Doc);
        if (e.Doc->LastLine == before) break;
        ++steps;
    }
    // 999 records stay reachable (one slot is kept empty): 499 whole groups and the lone
    // "I" record of the oldest one.
    EXPECT_EQ(steps, 500);
    EXPECT_EQ(e.Doc->LastLine, 1200 - 500);
}

TEST(Undo, DeletionUndoInAFullTableStopsWithTheMessage) {
    Editor e({"a", "b"});
    e.MoveTo(0, 1);
    e.DeleteLineAt(0);
    SetLastLine(*e.Doc, kMaxLines - 1);
    Undo(*e.Doc);
    EXPECT_EQ(e.Doc->LastLine, kMaxLines - 1);
    EXPECT_EQ(e.Doc->Lines[0], "b");
    ASSERT_EQ(e.Dialogs.Shown.size(), 1u);
    EXPECT_EQ(e.Dialogs.Shown[0].Text, "行数がいっぱいです");
}

TEST(Undo, RandomEditsUndoBackToTheOriginalLines) {
    std::mt19937 rng(7);
    for (int round = 0; round < 50; ++round) {
        Editor e({"int a;", "\x93\xfa\x96\x7b", "", "b"});
        const Lines original = e.Lines();
        int edits = 0;
        for (int step = 0; step < 60; ++step) {
            const int line = static_cast<int>(rng() % static_cast<unsigned>(e.Doc->LastLine + 1));
            const auto len = static_cast<int>(e.Doc->Lines[static_cast<size_t>(line)].size());
            e.MoveTo(line, 1 + static_cast<int>(rng() % static_cast<unsigned>(len + 1)));
            if (rng() % 3 == 0) e.Tick();
            switch (rng() % 4) {
                case 0: e.Type(static_cast<char>('a' + rng() % 26)); break;
                case 1: e.Enter(); break;
                case 2: e.InsertBlankLineHere(); break;
                case 3:
                    if (e.Doc->LastLine > 0) e.DeleteLineAt(line);
                    break;
            }
            ++edits;
            ASSERT_LE(e.Doc->CaretLine(), e.Doc->LastLine);
        }
        for (int i = 0; i < 2 * edits + 10; ++i) Undo(*e.Doc);
        EXPECT_EQ(e.Lines(), original) << "round " << round;
        EXPECT_LE(e.Doc->CaretLine(), e.Doc->LastLine);
    }
}

}  // namespace
