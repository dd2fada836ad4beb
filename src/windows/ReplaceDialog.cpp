// The replace dialog (置き換え): search and replacement strings with their histories and
// the options.
#include "windows/ReplaceDialog.h"

#include <QApplication>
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

ReplaceDialog::ReplaceDialog(QWidget* parent)
    : QDialog(parent),
      SearchTextCombo(new QComboBox(this)),
      ReplaceTextCombo(new QComboBox(this)),
      history1_(SearchTextCombo, kFindHistoryFile),
      history2_(ReplaceTextCombo, kReplaceHistoryFile) {
    SearchTextLabel = new QLabel(QStringLiteral("検索文字列"), this);
    ReplaceTextLabel = new QLabel(QStringLiteral("置換文字列"), this);
    SearchTextCombo->setMinimumWidth(300);
    ReplaceTextCombo->setMinimumWidth(300);
    MatchCaseBox = new QCheckBox(QStringLiteral("大／小文字の区別"), this);
    WholeWordBox = new QCheckBox(QStringLiteral("ワード検索"), this);
    AllFilesBox = new QCheckBox(QStringLiteral("開いている全ファイル"), this);
    DirectionGroup = new RadioGroup(QStringLiteral("検索方向"), QStringLiteral("前方検索"),
                                    QStringLiteral("後方検索"), this);
    StartGroup = new RadioGroup(QStringLiteral("検索開始位置"), QStringLiteral("カーソル位置から"),
                                QStringLiteral("先頭（末）から"), this);
    ConfirmButton = new QPushButton(QStringLiteral("置き換え"), this);
    CancelButton = new QPushButton(QStringLiteral("キャンセル"), this);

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
    auto* groups = new QHBoxLayout;
    groups->addWidget(DirectionGroup);
    groups->addWidget(StartGroup);
    layout->addLayout(groups);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ConfirmButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);

    setTabOrder(SearchTextCombo, ReplaceTextCombo);
    setTabOrder(ReplaceTextCombo, MatchCaseBox);
    setTabOrder(MatchCaseBox, WholeWordBox);
    setTabOrder(WholeWordBox, AllFilesBox);
    setTabOrder(AllFilesBox, StartGroup->Buttons[0]);
    setTabOrder(StartGroup->Buttons[0], StartGroup->Buttons[1]);
    setTabOrder(StartGroup->Buttons[1], ConfirmButton);
    setTabOrder(ConfirmButton, CancelButton);

    MatchCaseBox->setChecked(true);
    WholeWordBox->setChecked(true);
    AllFilesBox->setChecked(false);
    DirectionGroup->SetItemIndex(0);
    DirectionGroup->setEnabled(false);
    StartGroup->SetItemIndex(1);
    ConfirmButton->setDefault(true);
    CancelButton->setAutoDefault(false);

    connect(ConfirmButton, &QPushButton::clicked, this, &ReplaceDialog::ConfirmButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &ReplaceDialog::CancelButtonClick);
    connect(AllFilesBox, &QCheckBox::toggled, this, &ReplaceDialog::AllFilesBoxClick);
    focusLink_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            for (auto [box, history] : {std::pair{SearchTextCombo, &history1_},
                                        std::pair{ReplaceTextCombo, &history2_}}) {
                const auto inside = [b = box](QWidget* w) {
                    return w && (w == b || b->isAncestorOf(w));
                };
                if (inside(old) && !inside(now)) history->MoveEditTextToTop();
            }
        });
}

ReplaceDialog::~ReplaceDialog() { disconnect(focusLink_); }

platform::DialogService& ReplaceDialog::DialogsToUse() { return platform::DialogsOrConsole(Dialogs); }

void ReplaceDialog::Preset(const std::string& text) { DialogSearchText = text; }

SearchRequest ReplaceDialog::Request() const {
    SearchRequest r;
    r.DialogSearchText = DialogSearchText;
    r.DialogReplaceText = DialogReplaceText;
    r.CaseSensitive = MatchCaseBox->isChecked();
    r.WholeWord = WholeWordBox->isChecked();
    r.AllFiles = AllFilesBox->isChecked();
    r.Backward = false;
    r.FromEdge = StartGroup->ItemIndex() == 1;
    return r;
}

void ReplaceDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void ReplaceDialog::FormActivate() {
    history1_.LoadIfPresent(HistoryDir);
    if (!DialogSearchText.empty()) {
        history1_.MoveToTop(DialogSearchText);
        ReplaceTextCombo->setFocus();
    } else {
        SearchTextCombo->setFocus();
    }
    history1_.SelectFirst();
    history2_.LoadIfPresent(HistoryDir);
    history2_.SelectFirst();
}

void ReplaceDialog::SaveHistories() {
    for (HistoryCombo* history : {&history1_, &history2_}) {
        std::string text;
        if (!history->EditText(text) || text.empty()) continue;
        history->MoveToTop(text);
        history->Save(HistoryDir, DialogsToUse());
    }
}

void ReplaceDialog::ConfirmButtonClick() {
    std::string search, replacement;
    if (!history1_.EditText(search)) {
        ShowNotShiftJis(DialogsToUse(), "検索文字列");
        return;
    }
    if (!history2_.EditText(replacement)) {
        ShowNotShiftJis(DialogsToUse(), "置換文字列");
        return;
    }
    DialogSearchText = search;
    DialogReplaceText = replacement;
    if (OnConfirm) OnConfirm();
    SaveHistories();
    accept();
}

void ReplaceDialog::CancelButtonClick() { reject(); }

void ReplaceDialog::reject() {
    DialogSearchText.clear();
    DialogReplaceText.clear();
    SaveHistories();
    QDialog::reject();
}

void ReplaceDialog::AllFilesBoxClick(bool checked) {
    if (checked) {
        DirectionGroup->SetItemIndex(0);
        StartGroup->SetItemIndex(1);
    }
    StartGroup->setEnabled(!checked);
}

}  // namespace torvic
