// The completion pop-up in the editor: Ctrl+Down, typing and narrowing, Enter and Esc, the
// lists of all open documents, placement near the screen's bottom and undo.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <functional>

#include "windows/CompletionPopup.h"
#include "support/FrameFixture.h"

namespace {

using testsupport::FrameFixture;
using testsupport::LetEventsRun;
using torvic::CompletionPopup;
using torvic::DocumentWindow;

using CompletionPopupTest = FrameFixture;

void Send(QWidget* to, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
          const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(to, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(to, &up);
}

// Letters, digits and "#" typed as keys with their text.
void Type(QWidget* to, const std::string& text) {
    for (char c : text) {
        const Qt::Key key = c >= 'a' && c <= 'z' ? Qt::Key(Qt::Key_A + (c - 'a')) : Qt::Key_unknown;
        Send(to, key, Qt::NoModifier, QString(QChar(c)));
    }
}

QString Selected(QListWidget* list) {
    return list->currentItem() ? list->currentItem()->text() : QString();
}

// Caret at the end of line 0, Ctrl+Down; `whileOpen` runs in the open pop-up (it closes the
// pop-up; a pop-up left open is cancelled).
void CtrlDown(CompletionPopup* popup, DocumentWindow* d, const std::function<void(QWidget* keys)>& whileOpen) {
    bool ran = false;
    QTimer::singleShot(0, popup, [&] {
        ran = true;
        EXPECT_TRUE(popup->isVisible());
        whileOpen(popup->ListOfTab(popup->Chooser().ActiveTab));
        if (popup->isVisible()) popup->reject();
    });
    QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    QCoreApplication::sendEvent(d->TextPane, &ctrl);
    Send(d->TextPane, Qt::Key_Down, Qt::ControlModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QCoreApplication::sendEvent(d->TextPane, &release);
    EXPECT_TRUE(ran);
}

// The first opening after start-up shows the selected item at the top of its list, as every
// later one does ("v" selects "void", far down the reserved words).
TEST_F(CompletionPopupTest, EveryOpeningShowsTheSelectedItemAtTheTop) {
    for (int opening = 0; opening < 2; ++opening) {
        DocumentWindow* d = Open(dir.Write("v.c", "v\r\n"));
        d->Doc().Caret.Col = 2;
        CtrlDown(form->CompletionBox, d, [&](QWidget* keys) {
            auto* list = static_cast<QListWidget*>(keys);
            LetEventsRun();
            ASSERT_GE(list->currentRow(), 0);
            EXPECT_EQ(Selected(list), QStringLiteral("void")) << opening;
            // At the top, or as near it as the end of the list lets it come.
            const int top = list->indexAt(QPoint(2, 2)).row();
            const bool atEnd = list->verticalScrollBar()->value() == list->verticalScrollBar()->maximum();
            EXPECT_TRUE(top == list->currentRow() || (atEnd && top < list->currentRow())) << opening;
            EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->currentItem())))
                << opening;
        });
        d->close();
        LetEventsRun();
    }
}

TEST_F(CompletionPopupTest, TypingNarrowsAndEnterOrEscEnds) {
    struct Case {
        const char* line;
        const char* typed;
        Qt::Key end;
        const char* selected;  // in the reserved words before the end key
        const char* result;
    } cases[] = {
        {"str", "", Qt::Key_Return, "struct", "struct"},
        {"#inc", "", Qt::Key_Return, "#include ", "#include "},
        {"x = 1; ", "wh", Qt::Key_Return, "while(", "x = 1; while("},
        {"x = 1; ", "wh", Qt::Key_Escape, "while(", "x = 1; wh"},
        // Every item is less than "y": the selection stays where the last opening left it.
        {"y", "", Qt::Key_Escape, "while(", "y"},
    };
    for (const Case& c : cases) {
        DocumentWindow* d = Open(dir.Write("a.c", std::string(c.line) + "\r\n"));
        d->Doc().Caret.Col = static_cast<int>(std::string(c.line).size()) + 1;
        CtrlDown(form->CompletionBox, d, [&](QWidget* keys) {
            Type(keys, c.typed);
            EXPECT_EQ(d->Doc().Lines[0], std::string(c.line) + c.typed) << c.line;
            EXPECT_EQ(Selected(form->CompletionBox->ReservedWordList), QString::fromLatin1(c.selected)) << c.line;
            Send(keys, c.end);
        });
        EXPECT_FALSE(form->CompletionBox->isVisible());
        EXPECT_EQ(d->Doc().Lines[0], c.result) << c.line;
        EXPECT_EQ(d->Doc().Caret.Col, static_cast<int>(std::string(c.result).size()) + 1) << c.line;
        d->Doc().Modified = false;
        form->FileClose1Execute();
    }
}

TEST_F(CompletionPopupTest, OneUndoTakesBackTheCompletion) {
    DocumentWindow* d = Open(dir.Write("a.c", "int n = siz\r\n"));
    d->Doc().Caret.Col = 12;
    CtrlDown(form->CompletionBox, d, [](QWidget* keys) { Send(keys, Qt::Key_Return); });
    EXPECT_EQ(d->Doc().Lines[0], "int n = sizeof(");
    d->UndoExecute();
    EXPECT_EQ(d->Doc().Lines[0], "int n = siz");
    EXPECT_EQ(d->Doc().Caret.Col, 12);
}

TEST_F(CompletionPopupTest, ListsComeFromAllDocumentsAndAreRebuiltAfterAnOpening) {
    Open(dir.Write(
        "a.c", "#define SHARED 1\r\n#define Point 2\r\nint count_items(int max)\r\n{\r\n}\r\n"));
    DocumentWindow* b = Open(dir.Write("b.c", "#define SHARED 1\r\n#define POINT 3\r\n\r\n"));
    CtrlDown(form->CompletionBox, b, [](QWidget* keys) { Send(keys, Qt::Key_Escape); });
    EXPECT_TRUE(form->CompletionListsCurrent);
    auto texts = [this](int tab) {
        QStringList items;
        QListWidget* list = form->CompletionBox->ListOfTab(tab);
        for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
        return items;
    };
    // The most recently active document comes first: b.c before a.c.
    EXPECT_EQ(texts(torvic::kMacroTab), (QStringList{"POINT", "Point", "SHARED"}));
    EXPECT_EQ(texts(torvic::kFunctionTab), QStringList{"count_items(int max)"});

    DocumentWindow* c = Open(dir.Write("c.c", "#define LATE 1\r\n\r\n"));
    EXPECT_FALSE(form->CompletionListsCurrent);
    c->Doc().Caret.Row = 1;
    c->Doc().TopLine = 0;
    c->Doc().Caret.Col = 1;
    CtrlDown(form->CompletionBox, c, [&](QWidget* keys) {
        // Left from the reserved words is the function tab; Right twice on to the macros.
        Send(keys, Qt::Key_Left);
        EXPECT_EQ(form->CompletionBox->Tabs->currentIndex(), torvic::kFunctionTab);
        Send(form->CompletionBox->ListOfTab(torvic::kFunctionTab), Qt::Key_Right);
        Send(form->CompletionBox->ListOfTab(torvic::kReservedTab), Qt::Key_Right);
        Type(form->CompletionBox->ListOfTab(torvic::kMacroTab), "L");
        EXPECT_EQ(Selected(form->CompletionBox->MacroList), QStringLiteral("LATE"));
        Send(form->CompletionBox->MacroList, Qt::Key_Return);
    });
    EXPECT_EQ(c->Doc().Lines[1], "LATE");

    // The font-size command sets the lists to 10 pt when the editor goes to 10 pt.
    form->FontChangeExecute();
    EXPECT_EQ(form->CompletionBox->ReservedWordList->font().pointSize(), 10);
}

TEST_F(CompletionPopupTest, StandsAboveTheCaretRowNearTheScreenBottom) {
    CompletionPopup* popup = form->CompletionBox;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    popup->Prepare("", QPoint(40, screen.top() + 100), 18, {});
    EXPECT_EQ(popup->pos(), QPoint(40, screen.top() + 100));
    const int low = screen.bottom() + 1 - 100;
    popup->Prepare("", QPoint(40, low), 18, {});
    EXPECT_EQ(popup->pos(), QPoint(40, low - popup->height() - 18));
    EXPECT_EQ(popup->width(), CompletionPopup::kWidth);
    EXPECT_LE(popup->height(), CompletionPopup::kHeight);
}

// "lua_" opens on the functions, each function listed once however often it is declared and
// defined, in one document or several.
TEST_F(CompletionPopupTest, AnOpeningShowsTheTabWithTheWordsCandidatesEachOnce) {
    const std::string functions =
        "int lsys_sym(int n);\r\nint lua_gettop(int L)\r\n{\r\n}\r\n"
        "int lsys_sym(int n)\r\n{\r\n}\r\nint lsys_sym(int n)\r\n{\r\n}\r\n";
    Open(dir.Write("b.c", functions));
    DocumentWindow* a = Open(dir.Write("a.c", functions + "lua_\r\n"));
    a->Doc().Caret.Row = 10;
    a->Doc().TopLine = 0;
    a->Doc().Caret.Col = 5;
    CtrlDown(form->CompletionBox, a, [&](QWidget* keys) {
        EXPECT_EQ(form->CompletionBox->Tabs->currentIndex(), torvic::kFunctionTab);
        EXPECT_EQ(keys, form->CompletionBox->FunctionNameList);
        EXPECT_EQ(Selected(form->CompletionBox->FunctionNameList),
                  QStringLiteral("lua_gettop(int L)"));
        Send(keys, Qt::Key_Escape);
    });
    QStringList items;
    for (int i = 0; i < form->CompletionBox->FunctionNameList->count(); ++i)
        items << form->CompletionBox->FunctionNameList->item(i)->text();
    EXPECT_EQ(items, (QStringList{"lsys_sym(int n)", "lua_gettop(int L)"}));
}

// The selected tab's face differs from every other tab's, whichever it is.
TEST_F(CompletionPopupTest, TheSelectedTabStandsOut) {
    CompletionPopup* popup = form->CompletionBox;
    popup->Prepare("", QPoint(40, 100), 18, {});
    popup->show();
    LetEventsRun();
    QTabBar* bar = popup->Tabs->tabBar();
    for (int selected = 0; selected < torvic::kCompletionTabCount; ++selected) {
        popup->Tabs->setCurrentIndex(selected);
        LetEventsRun();
        const QImage shot = bar->grab().toImage();
        auto face = [&](int tab) {
            const QRect r = bar->tabRect(tab);
            return shot.pixelColor(QPoint(r.left() + 2, r.center().y()) * shot.devicePixelRatio());
        };
        EXPECT_EQ(face(selected), QColor(0, 0, 128)) << selected;
        for (int tab = 0; tab < torvic::kCompletionTabCount; ++tab) {
            if (tab == selected) continue;
            EXPECT_NE(face(tab), face(selected)) << selected << " " << tab;
        }
    }
    popup->hide();
}

// At each font size the lists show whole rows: no part of a row at the bottom.
TEST_F(CompletionPopupTest, TheListsHoldWholeRowsAtEveryFontSize) {
    CompletionPopup* popup = form->CompletionBox;
    for (int points : {0, 10, 14}) {
        if (points != 0) popup->SetCompletionFontSize(points);
        popup->Prepare("", QPoint(40, 100), 18, {});
        popup->show();
        LetEventsRun();
        for (int tab = 0; tab < torvic::kCompletionTabCount; ++tab) {
            popup->Tabs->setCurrentIndex(tab);
            LetEventsRun();
            QListWidget* list = popup->ListOfTab(tab);
            const int row = popup->ReservedWordList->sizeHintForRow(0);
            ASSERT_GT(row, 0);
            EXPECT_GE(list->viewport()->height(), row) << points;
            EXPECT_EQ(list->viewport()->height() % row, 0) << points << " " << tab;
        }
        popup->hide();
    }
}

}  // namespace
