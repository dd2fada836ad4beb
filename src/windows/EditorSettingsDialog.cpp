// The editor settings dialog (Torvi C 設定): kanji check, number highlight, CR LF, CR or LF.
#include "windows/EditorSettingsDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "document/DocumentState.h"

namespace torvic {

namespace {
// The close button's minimum width in pixels; the layout may make it wider.
constexpr int kButtonWidth = 105;
}  // namespace

EditorSettingsDialog::EditorSettingsDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Torvi C 設定"));
    // Laid out rather than placed: the face and its size differ between desktops, and fixed
    // boxes cut the radio buttons at top and bottom.
    auto* column = new QVBoxLayout(this);
    // With a fixed size the dialog takes the layout's size hint and cannot be resized, so it grows
    // to fit the face in use.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->setContentsMargins(16, 8, 16, 12);
    opendialog = new QCheckBox(QStringLiteral("Windowsのオープンダイアログ"), this);
    Kanji = new QCheckBox(QStringLiteral("2バイト文字のをチェックする"), this);
    // These defaults hold until ShowOptions sets the boxes from the stored options.
    Kanji->setChecked(true);
    Desit = new QCheckBox(QStringLiteral("数値を強調表示する"), this);
    Desit->setChecked(true);
    delim = new QGroupBox(QStringLiteral("保存の時の改行"), this);
    auto* choices = new QHBoxLayout(delim);
    delimCrLf = new QRadioButton(QStringLiteral("CRLF"), delim);
    delimCr = new QRadioButton(QStringLiteral("CR"), delim);
    delimLf = new QRadioButton(QStringLiteral("LF"), delim);
    delimCrLf->setChecked(true);
    choices->addWidget(delimCrLf);
    choices->addWidget(delimCr);
    choices->addWidget(delimLf);
    CloseButton = new QPushButton(QStringLiteral("終了"), this);
    CloseButton->setMinimumWidth(kButtonWidth);
    // Enter presses the close button, and its only action is accept, so the boxes as they then
    // stand are what Options() reads.
    CloseButton->setDefault(true);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    // The casts give the initializer list a single element type; the four boxes stack in this
    // order.
    for (QWidget* w : {static_cast<QWidget*>(opendialog), static_cast<QWidget*>(Kanji),
                       static_cast<QWidget*>(Desit), static_cast<QWidget*>(delim)}) {
        column->addWidget(w);
    }
    column->addSpacing(6);
    column->addWidget(CloseButton, 0, Qt::AlignHCenter);
}

void EditorSettingsDialog::ShowOptions(const platform::EditorOptions& options) {
    Kanji->setChecked(options.KanjiCheck);
    Desit->setChecked(options.NumberHighlight);
    // byMode is indexed by the mode value, in the order CRLF, CR, LF. A mode outside
    // kNewlineCrLf..kNewlineLf selects CRLF, and the open-dialog box is not touched.
    QRadioButton* const byMode[] = {delimCrLf, delimCr, delimLf};
    const int mode = options.NewlineMode;
    (mode >= kNewlineCrLf && mode <= kNewlineLf ? byMode[mode] : delimCrLf)->setChecked(true);
}

platform::EditorOptions EditorSettingsDialog::Options() const {
    platform::EditorOptions o;
    o.OpenDialog = opendialog->isChecked();
    o.KanjiCheck = Kanji->isChecked();
    o.NumberHighlight = Desit->isChecked();
    // CRLF is the result whenever neither CR nor LF is checked.
    o.NewlineMode = delimCr->isChecked() ? kNewlineCr : delimLf->isChecked() ? kNewlineLf : kNewlineCrLf;
    return o;
}

void EditorSettingsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus goes to the close button each time the dialog is shown, after the base class has shown
    // it.
    CloseButton->setFocus();
}

}  // namespace torvic
