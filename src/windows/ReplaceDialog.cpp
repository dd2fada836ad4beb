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
      ComboBox1(new QComboBox(this)),
      ComboBox2(new QComboBox(this)),
      history1_(ComboBox1, kFindHistoryFile),
      history2_(ComboBox2, kReplaceHistoryFile) {
    Label1 = new QLabel(QStringLiteral("検索文字列"), this);
    Label2 = new QLabel(QStringLiteral("置換文字列"), this);
    ComboBox1->setMinimumWidth(300);
    ComboBox2->setMinimumWidth(300);
    CheckBox1 = new QCheckBox(QStringLiteral("大／小文字の区別"), this);
    CheckBox3 = new QCheckBox(QStringLiteral("ワード検索"), this);
    CheckBox2 = new QCheckBox(QStringLiteral("開いている全ファイル"), this);
    RadioGroup1 = new RadioGroup(QStringLiteral("検索方向"), QStringLiteral("前方検索"),
                                 QStringLiteral("後方検索"), this);
    RadioGroup2 = new RadioGroup(QStringLiteral("検索開始位置"), QStringLiteral("カーソル位置から"),
                                 QStringLiteral("先頭（末）から"), this);
    Button1 = new QPushButton(QStringLiteral("置き換え"), this);
    Button2 = new QPushButton(QStringLiteral("キャンセル"), this);

    auto* layout = new QVBoxLayout(this);
    auto* texts = new QGridLayout;
    texts->addWidget(Label1, 0, 0);
    texts->addWidget(ComboBox1, 0, 1);
    texts->addWidget(Label2, 1, 0);
    texts->addWidget(ComboBox2, 1, 1);
    texts->setColumnStretch(1, 1);
    layout->addLayout(texts);
    auto* options = new QHBoxLayout;
    options->addWidget(CheckBox1);
    options->addWidget(CheckBox3);
    options->addWidget(CheckBox2);
    layout->addLayout(options);
    auto* groups = new QHBoxLayout;
    groups->addWidget(RadioGroup1);
    groups->addWidget(RadioGroup2);
    layout->addLayout(groups);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);

    setTabOrder(ComboBox1, ComboBox2);
    setTabOrder(ComboBox2, CheckBox1);
    setTabOrder(CheckBox1, CheckBox3);
    setTabOrder(CheckBox3, CheckBox2);
    setTabOrder(CheckBox2, RadioGroup2->Buttons[0]);
    setTabOrder(RadioGroup2->Buttons[0], RadioGroup2->Buttons[1]);
    setTabOrder(RadioGroup2->Buttons[1], Button1);
    setTabOrder(Button1, Button2);

    CheckBox1->setChecked(true);
    CheckBox3->setChecked(true);
    CheckBox2->setChecked(false);
    RadioGroup1->SetItemIndex(0);
    RadioGroup1->setEnabled(false);
    RadioGroup2->SetItemIndex(1);
    Button1->setDefault(true);
    Button2->setAutoDefault(false);

    connect(Button1, &QPushButton::clicked, this, &ReplaceDialog::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &ReplaceDialog::Button2Click);
    connect(CheckBox2, &QCheckBox::toggled, this, &ReplaceDialog::CheckBox2Click);
    focusLink_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            for (auto [box, history] :
                 {std::pair{ComboBox1, &history1_}, std::pair{ComboBox2, &history2_}}) {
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
    r.CaseSensitive = CheckBox1->isChecked();
    r.WholeWord = CheckBox3->isChecked();
    r.AllFiles = CheckBox2->isChecked();
    r.Backward = false;
    r.FromEdge = RadioGroup2->ItemIndex() == 1;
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
        ComboBox2->setFocus();
    } else {
        ComboBox1->setFocus();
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

void ReplaceDialog::Button1Click() {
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

void ReplaceDialog::Button2Click() { reject(); }

void ReplaceDialog::reject() {
    DialogSearchText.clear();
    DialogReplaceText.clear();
    SaveHistories();
    QDialog::reject();
}

void ReplaceDialog::CheckBox2Click(bool checked) {
    if (checked) {
        RadioGroup1->SetItemIndex(0);
        RadioGroup2->SetItemIndex(1);
    }
    RadioGroup2->setEnabled(!checked);
}

}  // namespace torvic
