// The line jump dialog, the save confirmation, the settings dialog and the two-answer question.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

#include "platform/QtDialogs.h"
#include "support/QtApp.h"
#include "windows/EditorSettingsDialog.h"
#include "windows/LineJumpDialog.h"
#include "windows/SaveQuestionDialog.h"

namespace {

using testsupport::QtApp;

// Each press carries key code 0 and only the character as text, so the widget sees plain typed
// input; no release events are sent.
void Type(QWidget* w, const QString& text) {
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
    }
}

// Sends a key code with no text, for keys such as Return and Escape.
void Key(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

// Runs a modal dialog while `act` works on it from inside its event loop.
template <typename Dialog, typename Act>
void RunModal(Dialog& dialog, Act act) {
    // The zero-delay timer fires only once exec's event loop is running, so `act` finds the dialog
    // shown. If `act` left the dialog open, done(0) ends the loop so the test never hangs.
    // Capturing the dialog by reference is fine because exec blocks until the timer has run.
    QTimer::singleShot(0, &dialog, [&dialog, act] {
        act(dialog);
        if (dialog.isVisible()) dialog.done(0);
    });
    dialog.exec();
}

TEST(LineJumpDialog, DigitFilterEnterAndEsc) {
    QtApp();
    torvic::LineJumpDialog form;
    RunModal(form, [](torvic::LineJumpDialog& f) {
        Type(f.LineNumberEdit, QStringLiteral("12a3"));
        // The letter is filtered out as it is typed: "12a3" leaves "123".
        EXPECT_EQ(f.LineNumberEdit->text(), QStringLiteral("123"));
        Key(f.LineNumberEdit, Qt::Key_Return);
    });
    EXPECT_EQ(form.JumpLineNumber, 123);
    // The field is emptied on each showing; Enter on an empty field gives 0.
    RunModal(form, [](torvic::LineJumpDialog& f) {
        EXPECT_TRUE(f.LineNumberEdit->text().isEmpty());
        Key(f.LineNumberEdit, Qt::Key_Return);
    });
    EXPECT_EQ(form.JumpLineNumber, 0);
    RunModal(form, [](torvic::LineJumpDialog& f) {
        Type(f.LineNumberEdit, QStringLiteral("77"));
        Key(f.LineNumberEdit, Qt::Key_Escape);
    });
    EXPECT_EQ(form.JumpLineNumber, 0);
    RunModal(form, [](torvic::LineJumpDialog& f) {
        Type(f.LineNumberEdit, QStringLiteral("123456"));
        f.JumpButton->click();
    });
    // The field keeps at most four digits, so typing "123456" gives 1234.
    EXPECT_EQ(form.JumpLineNumber, 1234);
}

TEST(SaveConfirmation, ButtonsAndFrame) {
    QtApp();
    torvic::SaveQuestionDialog form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("保存の確認"));
    struct Case {
        int Button;  // 1..3, 0 = closed by the frame
        int Choice;
    };
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{3, 0}, Case{0, 0}}) {
        // Setting 7 first makes a run that never writes SaveChoice show up as 7 instead of passing
        // by chance.
        form.SaveChoice = 7;
        RunModal(form, [c](torvic::SaveQuestionDialog& f) {
            // The nullptr at index 0 lets the case numbers 1 to 3 index the buttons directly.
            // Cancel, like closing the frame, must give 0.
            QPushButton* buttons[] = {nullptr, f.SaveButton, f.DiscardButton, f.CancelButton};
            if (c.Button) {
                buttons[c.Button]->click();
            } else {
                f.close();
            }
        });
        EXPECT_EQ(form.SaveChoice, c.Choice) << c.Button;
    }
}

TEST(SettingsDialog, ShowsAndTakesTheOptions) {
    QtApp();
    torvic::EditorSettingsDialog form;
    EXPECT_TRUE(form.Kanji->isChecked());
    EXPECT_FALSE(form.opendialog->isChecked());
    platform::EditorOptions o;
    o.KanjiCheck = false;
    o.NewlineMode = 1;
    form.ShowOptions(o);
    RunModal(form, [](torvic::EditorSettingsDialog& f) {
        // Unchecking Desit must come back as NumberHighlight false.
        f.Desit->setChecked(false);
        f.opendialog->setChecked(true);
        f.CloseButton->click();
    });
    const platform::EditorOptions back = form.Options();
    EXPECT_FALSE(back.KanjiCheck);
    EXPECT_FALSE(back.NumberHighlight);
    EXPECT_TRUE(back.OpenDialog);
    EXPECT_EQ(back.NewlineMode, 1);
    // The open-dialog box keeps its state when the options are shown again.
    form.ShowOptions(platform::EditorOptions{});
    EXPECT_TRUE(form.Options().OpenDialog);
    EXPECT_EQ(form.Options().NewlineMode, 0);
    // Each line end is shown on its own button and read back.
    for (const int mode : {0, 1, 2}) {
        o.NewlineMode = mode;
        form.ShowOptions(o);
        EXPECT_EQ(form.Options().NewlineMode, mode);
    }
    // The last mode shown was 2, so mode 2 is the one shown on delimLf.
    EXPECT_TRUE(form.delimLf->isChecked());
}

TEST(SettingsDialog, NoControlIsCut) {
    QtApp();
    torvic::EditorSettingsDialog form;
    form.show();
    // Lets the layout run so the sizes and positions read below are final.
    QCoreApplication::processEvents();
    for (QWidget* w :
         std::initializer_list<QWidget*>{form.opendialog, form.Kanji, form.Desit, form.delimCrLf,
                                         form.delimCr, form.CloseButton}) {
        EXPECT_GE(w->height(), w->minimumSizeHint().height()) << w->objectName().toStdString();
        EXPECT_GE(w->width(), w->minimumSizeHint().width()) << w->objectName().toStdString();
        const QRect inParent = w->geometry();
        // geometry() is in the parent's coordinates, so it is compared with the parent's own
        // rectangle.
        EXPECT_TRUE(w->parentWidget()->rect().contains(inParent)) << w->objectName().toStdString();
    }
    // The button must lie inside the group box's contents, not over its frame or title.
    EXPECT_TRUE(form.delim->contentsRect().contains(form.delimCrLf->geometry()));
}

}  // namespace

// The box that asks between two answers: only its first button says yes; Escape and the
// window's close give the second, the answer that changes nothing.
TEST(TwoAnswerQuestion, OnlyTheFirstButtonGivesTheFirstAnswer) {
    QtApp();
    struct Case {
        const char* name;
        std::function<void(QMessageBox&)> act;
        bool want;
    } cases[] = {
        {"first", [](QMessageBox& b) { b.buttons()[0]->click(); }, true},
        {"second", [](QMessageBox& b) { b.buttons()[1]->click(); }, false},
        {"Escape", [](QMessageBox& b) { Key(&b, Qt::Key_Escape); }, false},
        {"Enter on the default button", [](QMessageBox& b) { Key(&b, Qt::Key_Return); }, false},
        {"closed", [](QMessageBox& b) { b.close(); }, false},
    };
    platform::QtDialogs dialogs;
    for (const Case& c : cases) {
        QStringList labels;
        QTimer::singleShot(0, [&] {
            // AskBetween shows its box as the active modal widget. The ASSERT only returns from
            // this lambda.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // The labels are collected before `act` runs, so the order of the buttons is checked
            // as well.
            for (QAbstractButton* b : box->buttons()) labels << b->text();
            c.act(*box);
        });
        // AskBetween blocks in its own modal loop, where the queued timer runs. Enter must give
        // the second answer just as Escape and closing do.
        EXPECT_EQ(dialogs.AskBetween("text", "caption", "変換", "そのまま"), c.want) << c.name;
        EXPECT_EQ(labels, (QStringList{QStringLiteral("変換"), QStringLiteral("そのまま")})) << c.name;
    }
}
