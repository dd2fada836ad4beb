// The find dialog (検索): search string with history, case and whole-word options,
// direction, start at the caret or the top, all open files.
#include "windows/FindDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/DialogService.h"

namespace torvic {

// SearchTextCombo is declared before history_, so it already exists when history_ is built around
// it.
FindDialog::FindDialog(QWidget* parent)
    : QDialog(parent),
      SearchTextCombo(new QComboBox(this)),
      history_(SearchTextCombo, kFindHistoryFile) {
    SearchTextLabel = new QLabel(QStringLiteral("検索文字列"), this);
    SearchTextCombo->setMinimumWidth(300);
    // The shared helper builds the option boxes, the two radio groups and the buttons captioned
    // "検索"; the dialog only keeps pointers to them.
    const SearchOptionControls controls(this, QStringLiteral("検索"));
    MatchCaseBox = controls.MatchCase;
    WholeWordBox = controls.WholeWord;
    AllFilesBox = controls.AllFiles;
    MakeListBox = new QCheckBox(QStringLiteral("リストを作成"), this);
    DirectionGroup = controls.Direction;
    StartGroup = controls.Start;
    ConfirmButton = controls.Confirm;
    CancelButton = controls.Cancel;

    auto* layout = new QVBoxLayout(this);
    auto* text = new QHBoxLayout;
    text->addWidget(SearchTextLabel);
    text->addWidget(SearchTextCombo, 1);
    layout->addLayout(text);
    auto* options = new QGridLayout;
    options->addWidget(MatchCaseBox, 0, 0);
    options->addWidget(WholeWordBox, 1, 0);
    options->addWidget(AllFilesBox, 0, 1);
    options->addWidget(MakeListBox, 1, 1);
    layout->addLayout(options);
    controls.AddGroupsAndButtons(layout);

    SetTabChain({SearchTextCombo, MatchCaseBox, WholeWordBox, AllFilesBox, MakeListBox,
                 DirectionGroup->Buttons[0], DirectionGroup->Buttons[1], StartGroup->Buttons[0],
                 StartGroup->Buttons[1], ConfirmButton, CancelButton});

    // "リストを作成" goes with "開いている全ファイル": a list always covers every document.
    MakeListBox->setChecked(false);
    MakeListBox->setEnabled(false);

    connect(ConfirmButton, &QPushButton::clicked, this, &FindDialog::ConfirmButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &FindDialog::CancelButtonClick);
    connect(AllFilesBox, &QCheckBox::toggled, this, &FindDialog::AllFilesBoxClick);
    focusLink_ = CallWhenFocusLeaves(this, SearchTextCombo, [this] { SearchTextComboExit(); });
}

FindDialog::~FindDialog() { disconnect(focusLink_); }

platform::DialogService& FindDialog::DialogsToUse() { return platform::DialogsOrConsole(Dialogs); }

void FindDialog::Preset(const std::string& text) { DialogSearchText = text; }

// DialogSearchText is copied as it stands and is not read back from the combo box, so this
// reflects the last confirmed or preset string. Each option is read live from its widget. For both
// radio groups, index 1 selects the second choice: backward, or from the edge.
SearchRequest FindDialog::Request() const {
    SearchRequest r;
    r.DialogSearchText = DialogSearchText;
    r.CaseSensitive = MatchCaseBox->isChecked();
    r.WholeWord = WholeWordBox->isChecked();
    r.AllFiles = AllFilesBox->isChecked();
    r.Backward = DirectionGroup->ItemIndex() == 1;
    r.FromEdge = StartGroup->ItemIndex() == 1;
    r.MakeList = MakeListBox->isChecked();
    return r;
}

void FindDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

// The history loads before the preset is moved to its top, so a preset that is already in the file
// is not listed twice. With a preset, focus goes to the confirm button so Enter searches for it at
// once. SelectFirst then shows the top entry in the edit field.
void FindDialog::FormActivate() {
    history_.LoadIfPresent(HistoryDir);
    if (!DialogSearchText.empty()) {
        history_.MoveToTop(DialogSearchText);
        ConfirmButton->setFocus();
    } else {
        SearchTextCombo->setFocus();
    }
    history_.SelectFirst();
}

void FindDialog::SearchTextComboExit() { history_.MoveEditTextToTop(); }

// Text that EditText cannot return (anything that is not Shift-JIS) only brings up the message,
// and the dialog stays open. Otherwise the string becomes the top history entry and is saved
// before OnConfirm runs, and OnConfirm runs before the dialog closes.
void FindDialog::ConfirmButtonClick() {
    std::string text;
    if (!history_.EditText(text)) {
        ShowNotShiftJis(DialogsToUse(), "検索文字列");
        return;
    }
    DialogSearchText = text;
    history_.MoveToTop(text);
    history_.Save(HistoryDir, DialogsToUse());
    if (OnConfirm) OnConfirm();
    accept();
}

void FindDialog::CancelButtonClick() { reject(); }

// Both キャンセル and Esc end here, so a cancelled dialog always leaves DialogSearchText empty for the
// caller.
void FindDialog::reject() {
    DialogSearchText.clear();
    QDialog::reject();
}

// Checked forces direction 0 (downward) and start 1 (from the top), then locks both groups.
// Unchecked unticks and disables リストを作成, so a list is never requested without all files.
void FindDialog::AllFilesBoxClick(bool checked) {
    if (checked) {
        // A run through all documents goes downwards from the top of each.
        DirectionGroup->SetItemIndex(0);
        StartGroup->SetItemIndex(1);
        MakeListBox->setEnabled(true);
    } else {
        MakeListBox->setChecked(false);
        MakeListBox->setEnabled(false);
    }
    DirectionGroup->setEnabled(!checked);
    StartGroup->setEnabled(!checked);
}

}  // namespace torvic
