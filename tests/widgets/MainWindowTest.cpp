// The main window: its settings store, hand-overs from later starts, the font size cycle
// and the other frame commands.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QAction>
#include <QDialog>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QToolBar>
#include <functional>

#include "app/FrameSettingsStore.h"
#include "app/Handover.h"
#include "support/FrameFixture.h"
#include "windows/FindDialog.h"

namespace {

using testsupport::FrameFixture;
using testsupport::LetEventsRun;
using torvic::DocumentWindow;

using Frame = FrameFixture;

TEST_F(Frame, SettingsStoreRoundTrip) {
    QSettings store(QString::fromStdString(dir.Path("frame.ini")), QSettings::IniFormat);
    EXPECT_FALSE(torvic::ReadFrameSettings(store).Present);
    EXPECT_EQ(torvic::ReadFrameSettings(store).X, 641);  // the designed placement
    torvic::FrameSettings s;
    s.X = 10;
    s.Y = 20;
    s.W = 900;
    s.H = 600;
    s.M = 1;
    s.Ws = 0;
    s.Path = "/src/日本/";
    torvic::WriteFrameSettings(store, s, true);
    // Maximised: the placement of the last normal state stays in the store.
    torvic::FrameSettings max = s;
    max.X = 0;
    max.Ws = 2;
    torvic::WriteFrameSettings(store, max, false);
    const torvic::FrameSettings back = torvic::ReadFrameSettings(store);
    EXPECT_TRUE(back.Present);
    EXPECT_EQ(back.X, 10);
    EXPECT_EQ(back.W, 900);
    EXPECT_EQ(back.M, 1);
    EXPECT_EQ(back.Ws, 2);
    EXPECT_EQ(back.Path, "/src/日本/");

    // The frame writes its placement when it closes and the next one starts there.
    form->move(33, 44);
    form->resize(700, 500);
    form->OpenPath = "/last/";
    // A floating navigator floats where it was left at the next start too.
    form->Navigator->FloatAt(QPoint(300, 250));
    LetEventsRun();
    ASSERT_TRUE(form->close());
    form.reset();
    QSettings user(QStringLiteral("Halde soft"), QStringLiteral("TorviC"));
    const torvic::FrameSettings saved = torvic::ReadFrameSettings(user);
    EXPECT_EQ(saved.W, 700);
    EXPECT_EQ(saved.H, 500);
    EXPECT_EQ(saved.Path, "/last/");
    EXPECT_TRUE(saved.NavFloating);
    EXPECT_EQ(QPoint(saved.NavX, saved.NavY), QPoint(300, 250));
    torvic::MainWindow next;
    EXPECT_EQ(next.width(), 700);
    EXPECT_EQ(next.pos().x(), saved.X);
    EXPECT_TRUE(next.Navigator->isFloating());
    EXPECT_EQ(next.Navigator->geometry().topLeft(), QPoint(300, 250));
}

TEST_F(Frame, ApplyFitsAWindowThatWasOffTheScreen) {
    torvic::FrameSettings s;
    s.Present = true;
    s.X = 5000;
    s.Y = 10;
    s.W = 800;
    s.H = 600;
    form->ApplyFrameSettings(s, torvic::Box{0, 0, 1024, 768});
    EXPECT_EQ(form->pos().x(), 1024 - 800);
    EXPECT_EQ(form->pos().y(), 10);
}

TEST_F(Frame, EveryToolBarButtonShowsAtTheFirstStartWidth) {
    form->resize(763, 301);
    form->show();
    LetEventsRun();
    int buttons = 0;
    for (QAction* a : form->ToolBar->actions()) {
        if (a->isSeparator()) continue;
        QWidget* button = form->ToolBar->widgetForAction(a);
        ASSERT_NE(button, nullptr) << a->text().toStdString();
        EXPECT_TRUE(button->isVisible()) << a->text().toStdString();
        EXPECT_TRUE(form->ToolBar->rect().contains(button->geometry())) << a->text().toStdString();
        ++buttons;
    }
    EXPECT_GE(buttons, 24);
}

TEST_F(Frame, HandoverOpensOrFocusesAndRingHoldsTwenty) {
    const std::string a = dir.Write("a.c", "int a;\r\n");
    const std::string upperA = dir.Write("A.c", "int A;\r\n");
    const std::string b = dir.Write("b.c", "int b;\r\n");
    DocumentWindow* first = Open(a);
    // A.c is another file than the open a.c: it opens beside it.
    form->HandoverReceived({upperA, b});
    LetEventsRun();
    ASSERT_EQ(form->Documents().size(), 3u);
    DocumentWindow* second = form->FindDocument(upperA);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->Doc().Lines[0], "int A;");
    EXPECT_NE(form->FindDocument(b), nullptr);
    // The open a.c handed over again only gets the focus.
    form->HandoverReceived({a});
    LetEventsRun();
    EXPECT_EQ(form->Documents().size(), 3u);
    EXPECT_EQ(form->ActiveDocument(), first);

    // Twenty-one hand-overs before the first event runs: slot 2 (the next free one) first
    // holds hand-over 0, then hand-over 20; the events arriving while files open wait their turn.
    std::vector<std::string> names;
    for (int i = 0; i < 21; ++i)
        names.push_back(dir.Write("h" + std::to_string(i) + ".c", "x\r\n"));
    for (const auto& n : names) form->HandoverReceived({n});
    EXPECT_EQ(form->Handovers.Take(2), std::vector<std::string>{names[20]});
    LetEventsRun(200);
    EXPECT_EQ(form->FindDocument(names[0]), nullptr);
    for (int i = 1; i < 21; ++i)
        EXPECT_NE(form->FindDocument(names[static_cast<size_t>(i)]), nullptr) << i;
    EXPECT_EQ(form->Documents().size(), 23u);
}

// Starts made in other folders name an open file differently: it only gets the focus.
TEST_F(Frame, HandoverOfAnotherNameOfAnOpenFileFocusesIt) {
    const std::string a = dir.Write("a.c", "int a;\r\n");
    DocumentWindow* first = Open(a);
    DocumentWindow* other = Open(dir.Write("b.c", "int b;\r\n"));
    const std::string link = dir.Path("link.c");
    ASSERT_EQ(::symlink(a.c_str(), link.c_str()), 0);
    for (const std::string& name : {dir.Dir() + "/./a.c", link, link + " l=1"}) {
        form->MdiArea->setActiveSubWindow(other);
        form->HandoverReceived({name});
        LetEventsRun();
        EXPECT_EQ(form->Documents().size(), 2u) << name;
        EXPECT_EQ(form->ActiveDocument(), first) << name;
    }
}

// A name that is a file as given is that file, though it reads like a line form.
TEST_F(Frame, HandedOverNamesOfFilesAreNotReadAsLineForms) {
    for (const char* name : {"tool=x.c", "l=5.c", "x.c+3", "k=1 l=2.c"}) {
        const std::string path = dir.Write(name, "int v;\r\n");
        form->HandoverReceived({path});
        LetEventsRun();
        const DocumentWindow* opened = form->FindDocument(path);
        ASSERT_NE(opened, nullptr) << name;
        EXPECT_EQ(opened->Doc().Lines[0], "int v;") << name;
    }
    EXPECT_EQ(form->Documents().size(), 4u);
    EXPECT_TRUE(dialogs.Shown.empty());
}

TEST_F(Frame, DocumentListFollowsOpeningActivationAndClosing) {
    // The frame keeps the list between its changes; each change must show in the next answer.
    DocumentWindow* a = Open(dir.Write("a.c", "int a;\r\n"));
    DocumentWindow* b = Open(dir.Write("b.c", "int b;\r\n"));
    DocumentWindow* c = Open(dir.Write("c.c", "int c;\r\n"));
    EXPECT_EQ(form->Documents(), (std::vector<DocumentWindow*>{c, b, a}));
    form->ActivateDocumentWindow(*a);
    LetEventsRun();
    EXPECT_EQ(form->Documents(), (std::vector<DocumentWindow*>{a, c, b}));
    EXPECT_EQ(&form->At(0), &a->Doc());
    b->close();
    LetEventsRun();
    EXPECT_EQ(form->Documents(), (std::vector<DocumentWindow*>{a, c}));
    EXPECT_EQ(form->Count(), 2);
}

TEST_F(Frame, HandoverBringsTheWindowBackInItsNormalState) {
    const std::string a = dir.Write("a.c", "int a;\r\n");
    for (const auto state : {Qt::WindowMaximized, Qt::WindowMinimized}) {
        form->setWindowState(state);
        LetEventsRun();
        ASSERT_EQ(form->windowState(), state);
        form->HandoverReceived({a});
        LetEventsRun();
        EXPECT_EQ(form->windowState(), Qt::WindowNoState) << state;
    }
    EXPECT_NE(form->FindDocument(a), nullptr);
}

// Files handed over while a modal dialog is shown wait for it to close: opened under it, they
// would bring the frame over it and change the document it works on.
TEST_F(Frame, HandedOverFilesWaitForTheModalDialog) {
    DocumentWindow* a = Open(dir.Write("a.c", "int a;\r\n"));
    const std::string b = dir.Write("b.c", "int b;\r\n");
    const std::string c = dir.Write("c.c", "int c;\r\n");
    QDialog modal(form.get());
    bool waited = false;
    QTimer::singleShot(0, &modal, [&] {
        form->HandoverReceived({b});
        form->HandoverReceived({c});
        LetEventsRun();
        waited = form->Documents().size() == 1 && form->ActiveDocument() == a && modal.isVisible();
        modal.accept();
    });
    modal.exec();
    EXPECT_TRUE(waited);
    LetEventsRun();
    EXPECT_NE(form->FindDocument(b), nullptr);
    EXPECT_EQ(form->ActiveDocument(), form->FindDocument(c));
}

// After a modal dialog or a message box closes, the frame is active with the keys in the
// active document's text pane, wherever they were before; one over another hands them on to
// the one below it first.
TEST_F(Frame, TheKeysGoBackToTheDocumentAfterAModalDialog) {
    DocumentWindow* a = Open(dir.Write("a.c", "int a;\r\n"));
    const auto messageBox = [this](const std::function<void()>& inside) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("検索"), QStringLiteral("x"),
                        QMessageBox::Ok, form.get());
        QTimer::singleShot(0, &box, [&] {
            if (inside) inside();
            box.accept();
        });
        box.exec();
    };
    torvic::FindDialog* find = form->Search->FindBox;
    const struct {
        const char* What;
        std::function<void()> Run;
    } cases[] = {
        {"the find dialog cancelled", [&] {
             QTimer::singleShot(0, find, [find] { find->CancelButton->click(); });
             form->Action("FindStart")->trigger();
         }},
        {"a message box", [&] { messageBox(nullptr); }},
        {"a dialog over a message box", [&] {
             messageBox([&] {
                 QDialog over(form.get());
                 QTimer::singleShot(0, &over, [&] { over.accept(); });
                 over.exec();
                 LetEventsRun();
                 EXPECT_NE(QApplication::focusWidget(), a->TextPane) << "the message box lost the keys";
             });
         }},
    };
    for (const auto& c : cases) {
        form->Action("ShowNavigator")->trigger();
        LetEventsRun();
        ASSERT_NE(QApplication::focusWidget(), a->TextPane) << c.What;
        c.Run();
        LetEventsRun();
        EXPECT_EQ(QApplication::activeWindow(), form.get()) << c.What;
        EXPECT_EQ(QApplication::focusWidget(), a->TextPane) << c.What;
    }

    // Ctrl went down in the pane and the keys left before it came up: back in the pane, a
    // shifted character types.
    a->TextPane->setFocus();
    QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    QApplication::sendEvent(a->TextPane, &ctrl);
    messageBox(nullptr);
    LetEventsRun();
    QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::ShiftModifier, QStringLiteral("X"));
    QApplication::sendEvent(a->TextPane, &x);
    EXPECT_EQ(a->Doc().Lines[0], "Xint a;");
}

// 関数ツリーの表示 in the ウィンドウ menu and the font size in 設定, each with its key.
TEST_F(Frame, TheNavigatorAndTheFontSizeHaveMenuEntriesAndKeys) {
    const auto menu = [this](const QString& title) -> QMenu* {
        for (QAction* a : form->menuBar()->actions()) {
            if (a->text() == title) return a->menu();
        }
        return nullptr;
    };
    const struct {
        const char* Action;
        QString Menu;
        const char* Key;
    } cases[] = {
        {"ShowNavigator", QStringLiteral("ウィンドウ(&W)"), "Ctrl+Shift+T"},
        {"FontChange", QStringLiteral("設定(&A)"), "Ctrl+Shift+A"},
    };
    for (const auto& c : cases) {
        QMenu* m = menu(c.Menu);
        ASSERT_NE(m, nullptr) << c.Action;
        emit m->aboutToShow();
        EXPECT_TRUE(m->actions().contains(form->Action(c.Action))) << c.Action;
        EXPECT_EQ(form->Action(c.Action)->shortcut(), QKeySequence(QString::fromLatin1(c.Key))) << c.Action;
    }
}

TEST_F(Frame, FontSizeCycleReachesEveryDocument) {
    DocumentWindow* a = Open(dir.Write("a.c", "int a;\r\n"));
    DocumentWindow* b = Open(dir.Write("b.c", "int b;\r\n"));
    const int height14 = a->Doc().LineHeight;
    form->FontChangeExecute();
    EXPECT_EQ(form->MainFontSizeIndex, 1);
    EXPECT_EQ(a->Doc().FontSizeIndex, 1);
    EXPECT_EQ(b->Doc().FontSizeIndex, 1);
    EXPECT_LT(a->Doc().LineHeight, height14);
    // A document opened now starts at the new size.
    DocumentWindow* c = Open(dir.Write("c.c", "int c;\r\n"));
    EXPECT_EQ(c->Doc().FontSizeIndex, 1);
    EXPECT_EQ(c->Doc().LineHeight, a->Doc().LineHeight);
}

TEST_F(Frame, SettingsDialogCopiesOptionsIntoEveryDocument) {
    DocumentWindow* a = Open(dir.Write("a.c", "int a;\r\n"));
    DocumentWindow* b = Open(dir.Write("b.c", "int b;\r\n"));
    DocumentWindow* lf = Open(dir.Write("lf.c", "int l;\n"));
    EXPECT_EQ(lf->Doc().NewlineMode, 2);
    dialogs.OnSettings = [](platform::EditorOptions& o) {
        EXPECT_TRUE(o.KanjiCheck);
        o.KanjiCheck = false;
        o.NumberHighlight = false;
        o.NewlineMode = 1;
    };
    form->SetChangeExecute();
    for (DocumentWindow* c : {a, b}) {
        EXPECT_FALSE(c->Doc().KanjiCheck);
        EXPECT_FALSE(c->Doc().NumberHighlight);
        EXPECT_EQ(c->Doc().NewlineMode, 1);
    }
    EXPECT_EQ(form->OptNewlineMode, 1);
    // A file read with LF breaks keeps them.
    EXPECT_EQ(lf->Doc().NewlineMode, 2);
    DocumentWindow* later = Open(dir.Write("c.c", "int c;\r\n"));
    EXPECT_EQ(later->Doc().NewlineMode, 1);
}

TEST_F(Frame, LineJump) {
    std::string text = Lines(500);
    text.resize(text.size() - 2);
    DocumentWindow* d = Open(dir.Write("a.c", text));
    ASSERT_EQ(d->Doc().LastLine, 499);
    dialogs.LineNumbers = {9999, 0, 42};
    form->LineJumpExecute();
    EXPECT_EQ(d->Doc().CaretLine(), 499);  // line 500, the last
    form->LineJumpExecute();               // cancel moves nothing
    EXPECT_EQ(d->Doc().CaretLine(), 499);
    form->LineJumpExecute();
    EXPECT_EQ(d->Doc().CaretLine(), 41);
    EXPECT_EQ(dialogs.Shown.back().Text, d->Caption());
}

}  // namespace
