// The editor settings dialog (Torvi C 設定): kanji check, number highlight, CR LF or CR.
#include "view/Unit6.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace torvic {

// Builds the dialog at a fixed size with absolute positions. Kanji and Desit start checked and
// CRLF starts selected, so a new dialog shows those defaults until ShowOptions is called. Button1
// accepts the dialog and is the default button.
TForm6::TForm6(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Torvi C 設定"));
    setFixedSize(225, 181);
    opendialog = new QCheckBox(QStringLiteral("Windowsのオープンダイアログ"), this);
    opendialog->setGeometry(16, 8, 193, 17);
    Kanji = new QCheckBox(QStringLiteral("2バイト文字のをチェックする"), this);
    Kanji->setGeometry(16, 32, 193, 17);
    Kanji->setChecked(true);
    Desit = new QCheckBox(QStringLiteral("数値を強調表示する"), this);
    Desit->setGeometry(16, 56, 193, 17);
    Desit->setChecked(true);
    delim = new QGroupBox(QStringLiteral("保存の時の改行"), this);
    delim->setGeometry(16, 80, 193, 49);
    auto* columns = new QHBoxLayout(delim);
    // Both radio buttons have delim as their parent, so Qt makes them auto-exclusive and only one
    // of them can be checked at a time.
    delimCrLf = new QRadioButton(QStringLiteral("CRLF"), delim);
    delimCr = new QRadioButton(QStringLiteral("CR"), delim);
    delimCrLf->setChecked(true);
    columns->addWidget(delimCrLf);
    columns->addWidget(delimCr);
    Button1 = new QPushButton(QStringLiteral("終了"), this);
    Button1->setGeometry(56, 144, 105, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

// Copies the options into the controls. A NewlineMode of 1 selects CR, and any other value selects
// CRLF.
void TForm6::ShowOptions(const platform::EditorOptions& options) {
    Kanji->setChecked(options.KanjiCheck);
    Desit->setChecked(options.NumberHighlight);
    (options.NewlineMode == 1 ? delimCr : delimCrLf)->setChecked(true);
}

platform::EditorOptions TForm6::Options() const {
    platform::EditorOptions o;
    o.OpenDialog = opendialog->isChecked();
    o.KanjiCheck = Kanji->isChecked();
    o.NumberHighlight = Desit->isChecked();
    // Only CR maps to 1, so the round trip with ShowOptions is exact for the values 0 and 1.
    o.NewlineMode = delimCr->isChecked() ? 1 : 0;
    return o;
}

// Focus goes to Button1 each time the dialog is shown, after the base class has done its own show
// handling.
void TForm6::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Button1->setFocus();
}

}  // namespace torvic
