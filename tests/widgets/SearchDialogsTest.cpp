// The find, replace and confirmation dialogs on the real windows.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <deque>
#include <functional>

#include "app/SearchCommands.h"
#include "support/FrameFixture.h"
#include "windows/FindDialog.h"
#include "windows/ReplaceConfirmDialog.h"
#include "windows/ReplaceDialog.h"

namespace {

using testsupport::FrameFixture;
using testsupport::LetEventsRun;
using torvic::DocumentWindow;

// Answers the modal dialogs a command shows, in order: each step runs when its dialog is the
// active modal window. A dialog that comes up with no step for it is closed and counts as a
// failure, so that a wrong path ends instead of waiting for a user.
class DialogScript {
public:
    void Then(QDialog* dialog, std::function<void()> act) {
        steps_.push_back({dialog, std::move(act)});
    }

    void RunWhile(const std::function<void()>& command) {
        QTimer timer;
        timer.setInterval(0);
        int strayTicks = 0;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!modal || !modal->isVisible()) return;
            if (!steps_.empty() && steps_.front().Dialog == modal) {
                strayTicks = 0;
                auto act = std::move(steps_.front().Act);
                steps_.pop_front();
                act();
            } else if (++strayTicks > kStrayTicks) {
                ADD_FAILURE() << "unexpected dialog " << modal->windowTitle().toStdString();
                modal->done(0);
            }
        });
        timer.start();
        command();
        timer.stop();
        EXPECT_TRUE(steps_.empty()) << steps_.size() << " dialog steps not reached";
    }

private:
    static constexpr int kStrayTicks = 200;
    struct Step {
        QDialog* Dialog;
        std::function<void()> Act;
    };
    std::deque<Step> steps_;
};

void Key(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

QAction* PopupItem(DocumentWindow* child, const char* name) {
    for (QAction* a : child->TextPaneMenu->actions()) {
        if (a->objectName() == QLatin1String(name)) return a;
    }
    return nullptr;
}

struct Selection {
    int Line, Start, End;
    bool operator==(const Selection&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Selection& s) {
    return os << "line " << s.Line << " cols " << s.Start << ".." << s.End;
}
Selection SelectionOf(DocumentWindow* child) {
    const auto& d = child->Doc();
    EXPECT_EQ(d.Selection.Start.Line, d.Selection.End.Line);
    EXPECT_EQ(d.CaretLine(), d.Selection.Start.Line);
    EXPECT_EQ(d.Caret.Col, d.Selection.End.Col);
    return {d.Selection.Start.Line, d.Selection.Start.Col, d.Selection.End.Col};
}

class SearchDialogs : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        search = form->Search.get();
        f1 = search->FindBox;
        f2 = search->ReplaceBox;
        f3 = search->ReplaceConfirmBox;
        f1->HistoryDir = dir.Path("data");
        f2->HistoryDir = dir.Path("data");
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const auto& s : dialogs.Shown) out.push_back(s.Caption + "|" + s.Text);
        return out;
    }
    void Trigger(const char* action) {
        form->Action(action)->trigger();
        LetEventsRun();
    }
    // The find dialog confirmed with `text`, optionally with all open files.
    void ConfirmFind(DialogScript& script, const QString& text, bool allFiles = false) {
        script.Then(f1, [this, text, allFiles] {
            f1->SearchTextCombo->setEditText(text);
            f1->AllFilesBox->setChecked(allFiles);
            f1->ConfirmButton->click();
        });
    }
    void ConfirmReplace(DialogScript& script, const QString& text, const QString& replacement,
                        bool allFiles) {
        script.Then(f2, [this, text, replacement, allFiles] {
            f2->SearchTextCombo->setEditText(text);
            f2->ReplaceTextCombo->setEditText(replacement);
            f2->AllFilesBox->setChecked(allFiles);
            f2->ConfirmButton->click();
        });
    }
    // Presses the confirmation's buttons: 1 置き換え, 0 スキップ, -1 終了.
    void Confirm(DialogScript& script, std::initializer_list<int> choices) {
        for (int choice : choices) {
            script.Then(f3, [this, choice] {
                (choice == 1   ? f3->ReplaceButton
                 : choice == 0 ? f3->SkipButton
                               : f3->EndButton)
                    ->click();
            });
        }
    }

    torvic::SearchCommands* search = nullptr;
    torvic::FindDialog* f1 = nullptr;
    torvic::ReplaceDialog* f2 = nullptr;
    torvic::ReplaceConfirmDialog* f3 = nullptr;
};

TEST_F(SearchDialogs, InitialStatesAndEnableRules) {
    EXPECT_EQ(f1->pos(), form->pos() + QPoint(200, 50));
    EXPECT_EQ(f3->pos(), form->pos() + QPoint(200, 50));
    EXPECT_TRUE(f3->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(f3->ReplaceButton->text(), QStringLiteral("置き換え"));
    EXPECT_EQ(f3->SkipButton->text(), QStringLiteral("スキップ"));
    EXPECT_EQ(f3->EndButton->text(), QStringLiteral("終了"));

    // FindDialog: the all-files box fixes a downward run from the top; the list box is enabled
    // exactly while it is checked.
    EXPECT_EQ(f1->ConfirmButton->text(), QStringLiteral("検索"));
    EXPECT_TRUE(f1->MatchCaseBox->isChecked());
    EXPECT_TRUE(f1->WholeWordBox->isChecked());
    EXPECT_FALSE(f1->AllFilesBox->isChecked());
    EXPECT_FALSE(f1->MakeListBox->isChecked());
    EXPECT_FALSE(f1->MakeListBox->isEnabled());
    EXPECT_EQ(f1->MakeListBox->text(), QStringLiteral("リストを作成"));
    EXPECT_EQ(f1->DirectionGroup->ItemIndex(), 0);
    EXPECT_EQ(f1->StartGroup->ItemIndex(), 0);
    f1->DirectionGroup->SetItemIndex(1);
    f1->AllFilesBox->setChecked(true);
    EXPECT_EQ(f1->DirectionGroup->ItemIndex(), 0);
    EXPECT_EQ(f1->StartGroup->ItemIndex(), 1);
    EXPECT_FALSE(f1->DirectionGroup->isEnabled());
    EXPECT_FALSE(f1->StartGroup->isEnabled());
    EXPECT_TRUE(f1->MakeListBox->isEnabled());
    f1->MakeListBox->setChecked(true);
    f1->AllFilesBox->setChecked(false);
    EXPECT_TRUE(f1->DirectionGroup->isEnabled());
    EXPECT_TRUE(f1->StartGroup->isEnabled());
    EXPECT_FALSE(f1->MakeListBox->isChecked());
    EXPECT_FALSE(f1->MakeListBox->isEnabled());

    // ReplaceDialog: the direction is always downwards; the all-files box fixes the start.
    EXPECT_EQ(f2->ConfirmButton->text(), QStringLiteral("置き換え"));
    EXPECT_TRUE(f2->MatchCaseBox->isChecked());
    EXPECT_TRUE(f2->WholeWordBox->isChecked());
    EXPECT_FALSE(f2->AllFilesBox->isChecked());
    EXPECT_EQ(f2->DirectionGroup->ItemIndex(), 0);
    EXPECT_FALSE(f2->DirectionGroup->isEnabled());
    EXPECT_EQ(f2->StartGroup->ItemIndex(), 1);
    f2->StartGroup->SetItemIndex(0);
    f2->AllFilesBox->setChecked(true);
    EXPECT_EQ(f2->StartGroup->ItemIndex(), 1);
    EXPECT_FALSE(f2->StartGroup->isEnabled());
    f2->AllFilesBox->setChecked(false);
    EXPECT_TRUE(f2->StartGroup->isEnabled());
    EXPECT_FALSE(f2->DirectionGroup->isEnabled());

    // Without a document the commands do nothing.
    for (const char* action : {"FindStart", "FindToBottom", "FindToTop", "RePlaceStart"}) {
        EXPECT_TRUE(form->Action(action)->isEnabled()) << action;
        Trigger(action);
    }
    EXPECT_TRUE(dialogs.Shown.empty());

    // F3 before any search opens the find dialog for this document only.
    DocumentWindow* c = Open(dir.Write("x.c", "x\r\n"));
    f1->AllFilesBox->setChecked(true);
    DialogScript script;
    script.Then(f1, [this] {
        EXPECT_FALSE(f1->AllFilesBox->isChecked());
        EXPECT_FALSE(f1->AllFilesBox->isEnabled());
        f1->CancelButton->click();
    });
    script.RunWhile([c] { Key(c->TextPane, Qt::Key_F3); });
    EXPECT_TRUE(c->Doc().SearchText.empty());
    EXPECT_TRUE(dialogs.Shown.empty());
}

TEST_F(SearchDialogs, FindInOneDocumentThenF3AndTheUpAndDownCommands) {
    DocumentWindow* c = Open(dir.Write("one.c", "int foo;\r\nfoo(foo);\r\nfoobar foo_x FOO;\r\n"));
    ASSERT_NE(c, nullptr);
    DialogScript script;
    script.Then(f1, [this, c] {
        EXPECT_EQ(f1->windowTitle().toStdString(), "検索->" + c->Caption());
        EXPECT_TRUE(f1->AllFilesBox->isEnabled());
        // A second activation while the command runs is ignored.
        EXPECT_TRUE(search->SearchRunGuard.FindStart);
        form->Action("FindStart")->trigger();
        EXPECT_TRUE(f1->SearchTextCombo->isAncestorOf(f1->focusWidget()) ||
                    f1->focusWidget() == f1->SearchTextCombo);
    });
    ConfirmFind(script, QStringLiteral("foo"));
    script.RunWhile([this] { Trigger("FindStart"); });
    EXPECT_EQ(SelectionOf(c), (Selection{0, 5, 8}));
    EXPECT_EQ(c->SearchTextLabel->text(), QStringLiteral("検索：foo"));
    EXPECT_FALSE(search->SearchRunGuard.FindStart);
    EXPECT_EQ(search->FilesRun.SearchStartDocument, &c->Doc());
    EXPECT_TRUE(Messages().empty());

    // F3 goes on from the caret; whole words in their case only.
    Key(c->TextPane, Qt::Key_F3);
    EXPECT_EQ(SelectionOf(c), (Selection{1, 1, 4}));
    Key(c->TextPane, Qt::Key_F3);
    EXPECT_EQ(SelectionOf(c), (Selection{1, 5, 8}));
    Key(c->TextPane, Qt::Key_F3);
    EXPECT_EQ(c->Doc().SearchLine, c->Doc().LastLine);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"検索|" + c->Caption() +
                                                    "\r\n検索文字 foo は、見つかりません"}));

    // Upwards from just after a match skips it; the pop-up's downward command goes on.
    Trigger("FindToTop");
    EXPECT_EQ(SelectionOf(c), (Selection{1, 1, 4}));
    EXPECT_TRUE(c->Doc().SearchBackward);
    PopupItem(c, "FindToBottom")->trigger();
    EXPECT_EQ(SelectionOf(c), (Selection{1, 5, 8}));
    PopupItem(c, "FindToTop")->trigger();
    EXPECT_EQ(SelectionOf(c), (Selection{1, 1, 4}));
    Trigger("FindToBottom");
    EXPECT_EQ(SelectionOf(c), (Selection{1, 5, 8}));
    EXPECT_EQ(Messages().size(), 1u);

    // Case-blind: the selected span is the search string's length.
    DialogScript blind;
    blind.Then(f1, [this] {
        f1->MatchCaseBox->setChecked(false);
        f1->StartGroup->SetItemIndex(1);
    });
    ConfirmFind(blind, QStringLiteral("FOO"));
    blind.RunWhile([this] { Trigger("FindStart"); });
    EXPECT_EQ(SelectionOf(c), (Selection{0, 5, 8}));
    f1->MatchCaseBox->setChecked(true);
}

TEST_F(SearchDialogs, PresetHistoriesAndCancel) {
    const std::string data = dir.Path("data");
    std::filesystem::create_directories(data);
    dir.Write("data/find.txt", "bar\r\nFoo\r\n");
    DocumentWindow* c = Open(dir.Write("p.c", "int foo;\r\nfoo;\r\n"));
    auto& d = c->Doc();
    d.Selection.Start.Line = d.Selection.End.Line = 0;
    d.Selection.Start.Col = 8;  // selected from right to left
    d.Selection.End.Col = d.Caret.Col = 5;

    // The pop-up's find: this file only; the selection goes to the top of the history,
    // replacing the entry that differs from it only in letter case.
    f1->AllFilesBox->setChecked(true);
    DialogScript script;
    script.Then(f1, [this] {
        EXPECT_FALSE(f1->AllFilesBox->isChecked());
        EXPECT_FALSE(f1->AllFilesBox->isEnabled());
        EXPECT_TRUE(f1->StartGroup->isEnabled());
        ASSERT_EQ(f1->SearchTextCombo->count(), 2);
        EXPECT_EQ(f1->SearchTextCombo->itemText(0), QStringLiteral("foo"));
        EXPECT_EQ(f1->SearchTextCombo->itemText(1), QStringLiteral("bar"));
        EXPECT_EQ(f1->SearchTextCombo->currentText(), QStringLiteral("foo"));
        EXPECT_EQ(f1->focusWidget(), f1->ConfirmButton);
        f1->ConfirmButton->click();
    });
    script.RunWhile([&] { PopupItem(c, "Find1")->trigger(); });
    EXPECT_EQ(testsupport::TempDir::Read(data + "/find.txt"), "foo\r\nbar\r\n");
    EXPECT_EQ(SelectionOf(c), (Selection{0, 5, 8}));

    // キャンセル (Esc): nothing searched, the history not written.
    DialogScript cancel;
    cancel.Then(f1, [this] {
        f1->SearchTextCombo->setEditText(QStringLiteral("zzz"));
        Key(f1, Qt::Key_Escape);
    });
    cancel.RunWhile([this] { Trigger("FindStart"); });
    EXPECT_EQ(f1->DialogSearchText, "");
    EXPECT_EQ(testsupport::TempDir::Read(data + "/find.txt"), "foo\r\nbar\r\n");
    EXPECT_EQ(SelectionOf(c), (Selection{0, 5, 8}));
    EXPECT_EQ(d.SearchText, "foo");

    // Confirmed empty: a cancel too.
    DialogScript empty;
    ConfirmFind(empty, QString());
    empty.RunWhile([this] { Trigger("FindStart"); });
    EXPECT_EQ(SelectionOf(c), (Selection{0, 5, 8}));
    EXPECT_TRUE(Messages().empty());

    // The replace dialog keeps both strings in their histories even when cancelled; with a
    // preset the replacement field has the focus.
    DialogScript replace;
    replace.Then(f2, [this] {
        EXPECT_EQ(f2->SearchTextCombo->currentText(), QStringLiteral("foo"));
        EXPECT_TRUE(f2->ReplaceTextCombo->isAncestorOf(f2->focusWidget()) ||
                    f2->focusWidget() == f2->ReplaceTextCombo);
        f2->SearchTextCombo->setEditText(QStringLiteral("BAR"));
        f2->ReplaceTextCombo->setEditText(QStringLiteral("baz"));
        f2->CancelButton->click();
    });
    replace.RunWhile([this] { Trigger("RePlaceStart"); });
    EXPECT_EQ(testsupport::TempDir::Read(data + "/find.txt"), "BAR\r\nfoo\r\n");
    EXPECT_EQ(testsupport::TempDir::Read(data + "/replase.txt"), "baz\r\n");
    EXPECT_EQ(d.Lines[1], "foo;");

    // A string with no Shift-JIS form is refused with a message; the dialog stays open.
    DialogScript refused;
    refused.Then(f1, [this] {
        f1->SearchTextCombo->setEditText(QStringLiteral("x😀"));
        f1->ConfirmButton->click();
        EXPECT_TRUE(f1->isVisible());
        f1->CancelButton->click();
    });
    refused.RunWhile([this] { Trigger("FindStart"); });
    ASSERT_EQ(dialogs.Shown.size(), 1u);
    EXPECT_EQ(dialogs.Shown[0].Kind, "error");
}

TEST_F(SearchDialogs, UnwritableHistoryStopsNoSearch) {
    f1->HistoryDir = dir.Write("plain", "") + "/data";
    DocumentWindow* c = Open(dir.Write("u.c", "int foo;\r\n"));
    DialogScript script;
    ConfirmFind(script, QStringLiteral("foo"));
    script.RunWhile([this] { Trigger("FindStart"); });
    EXPECT_EQ(SelectionOf(c), (Selection{0, 5, 8}));
    ASSERT_EQ(dialogs.Shown.size(), 1u);
    EXPECT_EQ(dialogs.Shown[0].Kind, "error");
    EXPECT_NE(dialogs.Shown[0].Text.find("find.txt"), std::string::npos) << dialogs.Shown[0].Text;
}

TEST_F(SearchDialogs, AllFilesFindStepsThroughTheDocuments) {
    DocumentWindow* a = Open(dir.Write("a.c", "foo a\r\n"));
    DocumentWindow* b = Open(dir.Write("b.c", "no\r\nfoo b foo\r\n"));
    DocumentWindow* c = Open(dir.Write("c.c", "c foo\r\n"));
    ASSERT_EQ(form->ActiveDocument(), c);

    // Cancelled with all files checked: no other document is visited.
    DialogScript cancel;
    cancel.Then(f1, [this] {
        f1->AllFilesBox->setChecked(true);
        f1->CancelButton->click();
    });
    cancel.RunWhile([this] { Trigger("FindStart"); });
    EXPECT_EQ(form->ActiveDocument(), c);
    EXPECT_TRUE(a->Doc().SearchText.empty());

    DialogScript script;
    ConfirmFind(script, QStringLiteral("foo"), true);
    script.RunWhile([this] { Trigger("FindStart"); });
    EXPECT_EQ(form->ActiveDocument(), c);
    EXPECT_EQ(SelectionOf(c), (Selection{0, 3, 6}));
    EXPECT_EQ(c->SearchTextLabel->text(), QStringLiteral("Ｇ検索：foo"));

    // From the least recently active document on, until the run is back where it began.
    struct Step {
        DocumentWindow* Doc;
        Selection Sel;
    };
    for (const Step& s : {Step{a, {0, 1, 4}}, Step{b, {1, 1, 4}}, Step{b, {1, 7, 10}}}) {
        Trigger("FindToBottom");
        EXPECT_EQ(form->ActiveDocument(), s.Doc) << s.Doc->Caption();
        EXPECT_EQ(SelectionOf(s.Doc), s.Sel) << s.Doc->Caption();
        EXPECT_EQ(s.Doc->SearchTextLabel->text(), QStringLiteral("Ｇ検索：foo"));
        EXPECT_TRUE(Messages().empty());
    }
    Trigger("FindToBottom");
    EXPECT_EQ(form->ActiveDocument(), c);
    EXPECT_EQ(
        Messages(),
        (std::vector<std::string>{"検索|検索文字 foo 開いているファイルをすべて検索しました。"}));
}

TEST_F(SearchDialogs, ReplaceWithTheConfirmation) {
    DocumentWindow* c = Open(dir.Write("r.c", "foo foo\r\nfoo\r\nfoo\r\n"));
    DialogScript script;
    ConfirmReplace(script, QStringLiteral("foo"), QStringLiteral("barbaz"), false);
    script.Then(f3, [this, c] {
        EXPECT_EQ(f3->windowTitle().toStdString(), "置換->" + c->Caption());
        EXPECT_EQ(f3->SearchTextLabel->text(), QStringLiteral("foo"));
        EXPECT_EQ(f3->ReplacementLabel->text(), QStringLiteral("barbaz"));
        EXPECT_EQ(SelectionOf(c), (Selection{0, 1, 4}));
        f3->ReplaceButton->click();
        EXPECT_EQ(SelectionOf(c), (Selection{0, 8, 11}));
    });
    Confirm(script, {0, 1, -1});
    script.RunWhile([this] { Trigger("RePlaceStart"); });
    const auto& d = c->Doc();
    EXPECT_EQ(d.Lines[0], "barbaz foo");
    EXPECT_EQ(d.Lines[1], "barbaz");
    EXPECT_EQ(d.Lines[2], "foo");
    EXPECT_TRUE(d.Modified);
    EXPECT_EQ(c->SearchTextLabel->text(), QStringLiteral("検索：foo <- 置換：barbaz"));
    EXPECT_TRUE(Messages().empty());

    // Shorter and empty replacements through the pop-up; when no match is left the
    // confirmation closes and the not-found message follows.
    DialogScript again;
    ConfirmReplace(again, QStringLiteral("barbaz"), QString(), false);
    Confirm(again, {1, 1});
    again.RunWhile([&] { PopupItem(c, "RePlace1")->trigger(); });
    EXPECT_EQ(d.Lines[0], " foo");
    EXPECT_EQ(d.Lines[1], "");
    EXPECT_FALSE(f2->AllFilesBox->isEnabled());
    EXPECT_EQ(Messages(), (std::vector<std::string>{"置換|検索文字 barbaz は、見つかりません"}));
}

// The confirmation keeps off the row of the match it asks about: a match near the top of the
// pane and one on its bottom row, with the dialog first lying over each.
TEST_F(SearchDialogs, TheConfirmationLeavesTheMatchsRowInSight) {
    std::string text = "x\r\nx\r\nfoo\r\n";
    for (int i = 0; i < 200; ++i) text += "x\r\n";
    DocumentWindow* c = Open(dir.Write("p.c", text + "foo"));
    const QRect screen = form->screen()->availableGeometry();
    form->setGeometry(screen);
    LetEventsRun();
    const QWidget* pane = c->TextPane;
    const auto rowOnScreen = [pane, c] {
        const auto& d = c->Doc();
        return QRect(pane->mapToGlobal(QPoint(0, d.Caret.Row * d.LineHeight)), QSize(pane->width(), d.LineHeight));
    };
    const auto clearOfRowAndOnScreen = [&](int line) {
        ASSERT_EQ(c->Doc().CaretLine(), line);
        const QRect box = f3->frameGeometry();
        EXPECT_FALSE(box.intersects(rowOnScreen())) << "line " << line;
        EXPECT_TRUE(screen.contains(box)) << "line " << line;
    };
    f3->move(pane->mapToGlobal(QPoint(0, 0)));
    DialogScript script;
    ConfirmReplace(script, QStringLiteral("foo"), QStringLiteral("bar"), false);
    script.Then(f3, [&] {
        clearOfRowAndOnScreen(2);
        // Over the pane's bottom rows, where the last line will be shown.
        f3->move(f3->x(), pane->mapToGlobal(QPoint(0, pane->height())).y() - f3->frameGeometry().height());
        f3->SkipButton->click();
    });
    script.Then(f3, [&] {
        EXPECT_EQ(c->Doc().Caret.Row, c->Doc().VisibleRows);  // the bottom row
        clearOfRowAndOnScreen(203);
        f3->EndButton->click();
    });
    script.RunWhile([this] { Trigger("RePlaceStart"); });
}

// Where the confirmation goes for a row it would cover: below the row when there is room,
// else above it, always on the screen; a box off the row stays where it is.
TEST(ReplaceConfirmPlacement, OffTheRowAndOnTheScreen) {
    const QRect screen(0, 0, 800, 600);
    const QSize size(300, 150);
    const struct {
        const char* What;
        QPoint At;
        QRect Row;
        QPoint Expected;
    } cases[] = {
        {"off the row", {100, 300}, {0, 100, 800, 16}, {100, 300}},
        {"on the row, room below", {100, 50}, {0, 100, 800, 16}, {100, 120}},
        {"on the row near the bottom", {100, 400}, {0, 500, 800, 16}, {100, 346}},
        {"partly off the screen, then off the row", {700, -20}, {0, 300, 800, 16}, {500, 0}},
        {"no room either way: the larger side, on the screen", {0, 0}, {0, 120, 800, 400}, {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(torvic::PlaceClearOfRow(QRect(c.At, size), c.Row, screen), c.Expected) << c.What;
    }
}

TEST_F(SearchDialogs, AllFilesReplaceEndedOrRunToTheEnd) {
    DocumentWindow* a = Open(dir.Write("a.c", "foo\r\n"));
    DocumentWindow* b = Open(dir.Write("b.c", "x foo\r\n"));
    DocumentWindow* c = Open(dir.Write("c.c", "foo foo\r\n"));

    // 終了 in the second document ends the whole run, without the completion message.
    DialogScript ended;
    ConfirmReplace(ended, QStringLiteral("foo"), QStringLiteral("q"), true);
    Confirm(ended, {1, 1, -1});
    ended.RunWhile([this] { Trigger("RePlaceStart"); });
    EXPECT_EQ(c->Doc().Lines[0], "q q");
    EXPECT_EQ(a->Doc().Lines[0], "foo");
    EXPECT_EQ(b->Doc().Lines[0], "x foo");
    EXPECT_EQ(form->ActiveDocument(), a);
    EXPECT_EQ(a->SearchTextLabel->text(), QStringLiteral("Ｇ検索：foo <- 置換：q"));
    EXPECT_TRUE(Messages().empty());

    // Run to the end: every document visited once, then the completion message.
    DialogScript all;
    ConfirmReplace(all, QStringLiteral("foo"), QStringLiteral("q"), true);
    Confirm(all, {1, 1});
    all.RunWhile([this] { Trigger("RePlaceStart"); });
    EXPECT_EQ(a->Doc().Lines[0], "q");
    EXPECT_EQ(b->Doc().Lines[0], "x q");
    EXPECT_EQ(form->ActiveDocument(), a);
    EXPECT_EQ(
        Messages(),
        (std::vector<std::string>{"検索|検索文字 foo 開いているファイルをすべて検索しました。"}));
}

// Tab walks the controls in reading order, and leaving a string field puts what it holds at
// the top of its history list.
TEST(SearchDialogFields, TabOrderAndLeavingAFieldKeepsItsText) {
    testsupport::QtApp();
    const auto open = [](QDialog& dialog, QComboBox* field) {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        LetEventsRun();
        field->setFocus();
        LetEventsRun();
    };
    const auto focused = [](QWidget* w) {
        QWidget* f = QApplication::focusWidget();
        return f == w || (f && w->isAncestorOf(f));
    };
    const auto walk = [&](std::vector<QWidget*> chain) {
        for (size_t i = 0; i < chain.size(); ++i) {
            EXPECT_TRUE(focused(chain[i])) << "stop " << i;
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(QApplication::focusWidget(), &tab);
        }
    };
    const auto leave = [&](QComboBox* field, const QString& text) {
        field->setFocus();
        LetEventsRun();
        field->setEditText(text);
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &tab);
        LetEventsRun();
        EXPECT_FALSE(focused(field));
        return field->count() > 0 ? field->itemText(0) : QString();
    };

    torvic::FindDialog find;
    open(find, find.SearchTextCombo);
    // "リストを作成" is off the way while "開いている全ファイル" is off; each group is one stop.
    walk({find.SearchTextCombo, find.MatchCaseBox, find.WholeWordBox, find.AllFilesBox,
          find.DirectionGroup, find.StartGroup, find.ConfirmButton, find.CancelButton,
          find.SearchTextCombo});
    EXPECT_EQ(leave(find.SearchTextCombo, QStringLiteral("ソース")), QStringLiteral("ソース"));
    find.close();

    torvic::ReplaceDialog replace;
    open(replace, replace.SearchTextCombo);
    walk({replace.SearchTextCombo, replace.ReplaceTextCombo, replace.MatchCaseBox,
          replace.WholeWordBox, replace.AllFilesBox, replace.StartGroup, replace.ConfirmButton,
          replace.CancelButton, replace.SearchTextCombo});
    EXPECT_EQ(leave(replace.SearchTextCombo, QStringLiteral("foo")), QStringLiteral("foo"));
    EXPECT_EQ(leave(replace.ReplaceTextCombo, QStringLiteral("bar")), QStringLiteral("bar"));
    EXPECT_EQ(replace.SearchTextCombo->count(), 1);
}

}  // namespace
