// The find dialog (検索): search string with history, case and whole-word options,
// direction, start at the caret or the top, all open files.
#include "windows/FindDialog.h"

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

FindDialog::FindDialog(QWidget* parent)
    : QDialog(parent), ComboBox1(new QComboBox(this)), history_(ComboBox1, kFindHistoryFile) {
    Label1 = new QLabel(QStringLiteral("検索文字列"), this);
    ComboBox1->setMinimumWidth(300);
    CheckBox1 = new QCheckBox(QStringLiteral("大／小文字の区別"), this);
    CheckBox3 = new QCheckBox(QStringLiteral("ワード検索"), this);
    CheckBox2 = new QCheckBox(QStringLiteral("開いている全ファイル"), this);
    CheckBox4 = new QCheckBox(QStringLiteral("リストを作成"), this);
    RadioGroup1 = new RadioGroup(QStringLiteral("検索方向"), QStringLiteral("前方検索"),
                                 QStringLiteral("後方検索"), this);
    RadioGroup2 = new RadioGroup(QStringLiteral("検索開始位置"), QStringLiteral("カーソル位置から"),
                                 QStringLiteral("先頭（末）から"), this);
    Button1 = new QPushButton(QStringLiteral("検索"), this);
    Button2 = new QPushButton(QStringLiteral("キャンセル"), this);

    auto* layout = new QVBoxLayout(this);
    auto* text = new QHBoxLayout;
    text->addWidget(Label1);
    text->addWidget(ComboBox1, 1);
    layout->addLayout(text);
    auto* options = new QGridLayout;
    options->addWidget(CheckBox1, 0, 0);
    options->addWidget(CheckBox3, 1, 0);
    options->addWidget(CheckBox2, 0, 1);
    options->addWidget(CheckBox4, 1, 1);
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

    setTabOrder(ComboBox1, CheckBox1);
    setTabOrder(CheckBox1, CheckBox3);
    setTabOrder(CheckBox3, CheckBox2);
    setTabOrder(CheckBox2, CheckBox4);
    setTabOrder(CheckBox4, RadioGroup1->Buttons[0]);
    setTabOrder(RadioGroup1->Buttons[0], RadioGroup1->Buttons[1]);
    setTabOrder(RadioGroup1->Buttons[1], RadioGroup2->Buttons[0]);
    setTabOrder(RadioGroup2->Buttons[0], RadioGroup2->Buttons[1]);
    setTabOrder(RadioGroup2->Buttons[1], Button1);
    setTabOrder(Button1, Button2);

    CheckBox1->setChecked(true);
    CheckBox3->setChecked(true);
    CheckBox2->setChecked(false);
    // "リストを作成" goes with "開いている全ファイル": a list always covers every document.
    CheckBox4->setChecked(false);
    CheckBox4->setEnabled(false);
    RadioGroup1->SetItemIndex(0);
    RadioGroup2->SetItemIndex(0);
    Button1->setDefault(true);
    Button2->setAutoDefault(false);

    connect(Button1, &QPushButton::clicked, this, &FindDialog::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &FindDialog::Button2Click);
    connect(CheckBox2, &QCheckBox::toggled, this, &FindDialog::CheckBox2Click);
    focusLink_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            const auto inside = [this](QWidget* w) {
                return w && (w == ComboBox1 || ComboBox1->isAncestorOf(w));
            };
            if (inside(old) && !inside(now)) ComboBox1Exit();
        });
}

FindDialog::~FindDialog() { disconnect(focusLink_); }

platform::DialogService& FindDialog::DialogsToUse() { return platform::DialogsOrConsole(Dialogs); }

void FindDialog::Preset(const std::string& text) { DialogSearchText = text; }

SearchRequest FindDialog::Request() const {
    SearchRequest r;
    r.DialogSearchText = DialogSearchText;
    r.CaseSensitive = CheckBox1->isChecked();
    r.WholeWord = CheckBox3->isChecked();
    r.AllFiles = CheckBox2->isChecked();
    r.Backward = RadioGroup1->ItemIndex() == 1;
    r.FromEdge = RadioGroup2->ItemIndex() == 1;
    r.MakeList = CheckBox4->isChecked();
    return r;
}

void FindDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void FindDialog::FormActivate() {
    history_.LoadIfPresent(HistoryDir);
    if (!DialogSearchText.empty()) {
        history_.MoveToTop(DialogSearchText);
        Button1->setFocus();
    } else {
        ComboBox1->setFocus();
    }
    history_.SelectFirst();
}

void FindDialog::ComboBox1Exit() { history_.MoveEditTextToTop(); }

void FindDialog::Button1Click() {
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

void FindDialog::Button2Click() { reject(); }

void FindDialog::reject() {
    DialogSearchText.clear();
    QDialog::reject();
}

void FindDialog::CheckBox2Click(bool checked) {
    if (checked) {
        // A run through all documents goes downwards from the top of each.
        RadioGroup1->SetItemIndex(0);
        RadioGroup2->SetItemIndex(1);
        CheckBox4->setEnabled(true);
    } else {
        CheckBox4->setChecked(false);
        CheckBox4->setEnabled(false);
    }
    RadioGroup1->setEnabled(!checked);
    RadioGroup2->setEnabled(!checked);
}

}  // namespace torvic
