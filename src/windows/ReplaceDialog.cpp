// The replace dialog (置き換え): search and replacement strings with their histories and
// the options.
#include "windows/ReplaceDialog.h"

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

// The combo boxes are built in the initializer list because the history members take them; this
// relies on SearchTextCombo and ReplaceTextCombo being declared before searchHistory_ and
// replaceHistory_.
ReplaceDialog::ReplaceDialog(QWidget* parent)
    : QDialog(parent),
      SearchTextCombo(new QComboBox(this)),
      ReplaceTextCombo(new QComboBox(this)),
      searchHistory_(SearchTextCombo, kFindHistoryFile),
      replaceHistory_(ReplaceTextCombo, kReplaceHistoryFile) {
    SearchTextLabel = new QLabel(QStringLiteral("検索文字列"), this);
    ReplaceTextLabel = new QLabel(QStringLiteral("置換文字列"), this);
    SearchTextCombo->setMinimumWidth(300);
    ReplaceTextCombo->setMinimumWidth(300);
    const SearchOptionControls controls(this, QStringLiteral("置き換え"));
    MatchCaseBox = controls.MatchCase;
    WholeWordBox = controls.WholeWord;
    AllFilesBox = controls.AllFiles;
    DirectionGroup = controls.Direction;
    StartGroup = controls.Start;
    ConfirmButton = controls.Confirm;
    CancelButton = controls.Cancel;

    auto* layout = new QVBoxLayout(this);
    auto* texts = new QGridLayout;
    texts->addWidget(SearchTextLabel, 0, 0);
    texts->addWidget(SearchTextCombo, 0, 1);
    texts->addWidget(ReplaceTextLabel, 1, 0);
    texts->addWidget(ReplaceTextCombo, 1, 1);
    texts->setColumnStretch(1, 1);
    layout->addLayout(texts);
    auto* options = new QHBoxLayout;
    options->addWidget(MatchCaseBox);
    options->addWidget(WholeWordBox);
    options->addWidget(AllFilesBox);
    layout->addLayout(options);
    controls.AddGroupsAndButtons(layout);

    // The direction buttons are left out of the tab order; that group is disabled below.
    SetTabChain({SearchTextCombo, ReplaceTextCombo, MatchCaseBox, WholeWordBox, AllFilesBox,
                 StartGroup->Buttons[0], StartGroup->Buttons[1], ConfirmButton, CancelButton});

    // Replacing always goes forwards; it starts at the top unless told otherwise.
    DirectionGroup->setEnabled(false);
    // Index 1 is the one Request reports as FromEdge.
    StartGroup->SetItemIndex(1);

    connect(ConfirmButton, &QPushButton::clicked, this, &ReplaceDialog::ConfirmButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &ReplaceDialog::CancelButtonClick);
    connect(AllFilesBox, &QCheckBox::toggled, this, &ReplaceDialog::AllFilesBoxClick);
    // Leaving a combo box moves its typed text to the top of its history; the connections are kept
    // so the destructor can cut them.
    searchFocusLink_ =
        CallWhenFocusLeaves(this, SearchTextCombo, [this] { searchHistory_.MoveEditTextToTop(); });
    replaceFocusLink_ = CallWhenFocusLeaves(this, ReplaceTextCombo,
                                            [this] { replaceHistory_.MoveEditTextToTop(); });
}

ReplaceDialog::~ReplaceDialog() {
    disconnect(searchFocusLink_);
    disconnect(replaceFocusLink_);
}

platform::DialogService& ReplaceDialog::DialogsToUse() {
    return platform::DialogsOrConsole(Dialogs);
}

void ReplaceDialog::Preset(const std::string& text) { DialogSearchText = text; }

SearchRequest ReplaceDialog::Request() const {
    SearchRequest r;
    r.DialogSearchText = DialogSearchText;
    r.DialogReplaceText = DialogReplaceText;
    r.CaseSensitive = MatchCaseBox->isChecked();
    r.WholeWord = WholeWordBox->isChecked();
    r.AllFiles = AllFilesBox->isChecked();
    // Forward whatever DirectionGroup shows.
    r.Backward = false;
    r.FromEdge = StartGroup->ItemIndex() == 1;
    return r;
}

void ReplaceDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void ReplaceDialog::FormActivate() {
    // Histories are reloaded on every showing; with a preset, it goes to the top of the search
    // history and focus starts in the replacement box, as the search string is already filled in.
    searchHistory_.LoadIfPresent(HistoryDir);
    if (!DialogSearchText.empty()) {
        searchHistory_.MoveToTop(DialogSearchText);
        ReplaceTextCombo->setFocus();
    } else {
        SearchTextCombo->setFocus();
    }
    // Runs after MoveToTop, so the first entry is the preset when there is one.
    searchHistory_.SelectFirst();
    replaceHistory_.LoadIfPresent(HistoryDir);
    replaceHistory_.SelectFirst();
}

void ReplaceDialog::SaveHistories() {
    for (HistoryCombo* history : {&searchHistory_, &replaceHistory_}) {
        std::string text;
        // A history whose text is empty, or that EditText cannot convert, is not saved; any other
        // gets its text moved to the top first.
        if (!history->EditText(text) || text.empty()) continue;
        history->MoveToTop(text);
        history->Save(HistoryDir, DialogsToUse());
    }
}

void ReplaceDialog::ConfirmButtonClick() {
    std::string search, replacement;
    // A string EditText cannot convert to Shift-JIS brings up a message and leaves the dialog
    // open, with neither string stored.
    if (!searchHistory_.EditText(search)) {
        ShowNotShiftJis(DialogsToUse(), "検索文字列");
        return;
    }
    if (!replaceHistory_.EditText(replacement)) {
        ShowNotShiftJis(DialogsToUse(), "置換文字列");
        return;
    }
    // Both strings are set before OnConfirm runs, so the callback already sees the confirmed
    // values.
    DialogSearchText = search;
    DialogReplaceText = replacement;
    if (OnConfirm) OnConfirm();
    SaveHistories();
    accept();
}

void ReplaceDialog::CancelButtonClick() { reject(); }

void ReplaceDialog::reject() {
    // Cleared first, so callers get "" for both strings after キャンセル, Esc or closing by the frame,
    // which all reach reject; the typed texts still go to the histories.
    DialogSearchText.clear();
    DialogReplaceText.clear();
    SaveHistories();
    QDialog::reject();
}

void ReplaceDialog::AllFilesBoxClick(bool checked) {
    // All files forces the first direction and a start from the edge, and locks the start group;
    // unchecking unlocks it but leaves index 1 selected.
    if (checked) {
        DirectionGroup->SetItemIndex(0);
        StartGroup->SetItemIndex(1);
    }
    StartGroup->setEnabled(!checked);
}

}  // namespace torvic
