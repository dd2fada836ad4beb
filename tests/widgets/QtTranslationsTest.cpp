// Qt's own texts read Japanese once the editor's start-up has loaded Qt's translations.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLocale>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QTranslator>

#include "platform/QtTranslations.h"
#include "support/QtApp.h"

namespace {

TEST(QtTranslations, StandardButtonsOfAQuestionReadJapanese) {
    QTranslator* translator = platform::InstallQtJapaneseTranslations(testsupport::QtApp());
    ASSERT_NE(translator, nullptr) << "Qt's Japanese translations (qtbase_ja.qm) are not installed";
    QMessageBox box(QMessageBox::Question, QStringLiteral("TorviC-LT"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    const struct {
        QMessageBox::StandardButton Button;
        const char* Text;
    } cases[] = {
        {QMessageBox::Cancel, "キャンセル"},
        {QMessageBox::Yes, "はい"},
        {QMessageBox::No, "いいえ"},
    };
    for (const auto& c : cases) {
        const QString shown = box.button(c.Button)->text();
        EXPECT_TRUE(shown.startsWith(QString::fromUtf8(c.Text))) << shown.toStdString();
    }
    // The file dialog's type column: the file type's name in Japanese, whatever the locale.
    EXPECT_EQ(QMimeDatabase().mimeTypeForName(QStringLiteral("text/x-csrc")).comment(),
              QString::fromUtf8("C ソースコード"));
    // The other tests of this program see Qt as it comes.
    QLocale::setDefault(QLocale::system());
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

}  // namespace
