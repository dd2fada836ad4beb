// The compile dialog: its controls and the run, routed to the compile steps and the process
// runner.
#include "windows/CompileDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/DialogService.h"
#include "platform/ProcessRunner.h"
#include "search/SearchHistory.h"
#include "tools/CompileSteps.h"

namespace torvic {

namespace {

constexpr char kFilterProgramFilter[] =
    "実行ファイル (*)|*|シェルスクリプト (*.sh)|*.sh|All files (*.*)|*.*";
constexpr char kCompileScriptFilter[] = "シェルスクリプト (*.sh)|*.sh|All files (*.*)|*.*";
const QColor kStepColour(0, 255, 0);

std::string TextOf(const QComboBox* box) { return box->currentText().toStdString(); }

// The list of a combo box as history entries, and back.
std::vector<std::string> ItemsOf(const QComboBox* box) {
    std::vector<std::string> items;
    for (int i = 0; i < box->count(); ++i) items.push_back(box->itemText(i).toStdString());
    return items;
}

void ShowItems(QComboBox* box, const std::vector<std::string>& items) {
    const QString text = box->currentText();
    box->clear();
    for (const std::string& s : items) box->addItem(QString::fromStdString(s));
    box->setEditText(text);
}

// Leaving a box with a text puts that text on top of its list, once.
void MoveTextToTop(QComboBox* box) {
    const QString text = box->currentText();
    if (text.isEmpty()) return;
    const int at = box->findText(text, Qt::MatchFixedString);  // letter case ignored
    if (at >= 0) box->removeItem(at);
    box->insertItem(0, text);
    box->setCurrentIndex(0);
}

QComboBox* MakeCombo(QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(360);
    return box;
}

}  // namespace

CompileDialog::CompileDialog(CompileServices services, QWidget* parent)
    : QDialog(parent), Services(std::move(services)) {
    setObjectName(QStringLiteral("CompileDialog"));
    setWindowTitle(QStringLiteral("コンパイル（コンパイル前処理の設定と実行）"));
    setModal(true);

    GroupBox1 =
        new QGroupBox(QStringLiteral("フィルター１ (　対象拡張子に一致するファイルのみ　)"), this);
    Label10 = new QLabel(QStringLiteral("C 対象ファイル拡張子　*.CS  ->  生成ファイル拡張子  * .C"),
                         GroupBox1);
    Label11 = new QLabel(
        QStringLiteral("ASM 対象ファイル拡張子　*.AS  ->  生成ファイル拡張子  * .ASM"), GroupBox1);
    Label11->setEnabled(false);
    CheckBox1 =
        new QCheckBox(QStringLiteral("コメントをすべて　　/*コメント*/  に変換"), GroupBox1);
    CheckBox2 = new QCheckBox(QStringLiteral("コメント内の日本語を削除 "), GroupBox1);
    CheckBox2->setEnabled(false);
    auto* group = new QVBoxLayout(GroupBox1);
    group->addWidget(Label10);
    group->addWidget(Label11);
    group->addWidget(CheckBox1);
    group->addWidget(CheckBox2);
    connect(CheckBox1, &QCheckBox::toggled, CheckBox2, &QWidget::setEnabled);

    CheckBox3 = new QCheckBox(QStringLiteral("フィルター２"), this);
    Label3 = new QLabel(QStringLiteral("フィルターアプリケーション名"), this);
    ComboBox1 = MakeCombo(this);
    ComboBox1->setToolTip(Label3->text());
    Button1 = new QPushButton(QStringLiteral("．．．"), this);
    CheckBox4 = new QCheckBox(QStringLiteral("コンパイル"), this);
    Label4 = new QLabel(QStringLiteral("一般的には、バッチファイル名"), this);
    ComboBox2 = MakeCombo(this);
    ComboBox2->setToolTip(Label4->text());
    Button2 = new QPushButton(QStringLiteral("．．．"), this);
    for (QPushButton* b : {Button1, Button2}) b->setFixedWidth(40);

    auto* tools = new QGridLayout;
    tools->addWidget(CheckBox3, 0, 0);
    tools->addWidget(Label3, 0, 1);
    tools->addWidget(ComboBox1, 1, 1);
    tools->addWidget(Button1, 1, 2);
    tools->addWidget(CheckBox4, 2, 0);
    tools->addWidget(Label4, 2, 1);
    tools->addWidget(ComboBox2, 3, 1);
    tools->addWidget(Button2, 3, 2);

    Label5 = new QLabel(QStringLiteral("ソースファイルの保存　－＞"), this);
    Label6 = new QLabel(QStringLiteral("フィルターの実行　－＞"), this);
    Label7 = new QLabel(QStringLiteral("コンパイル　－＞"), this);
    Label8 = new QLabel(QStringLiteral("   終了 "), this);
    auto* steps = new QHBoxLayout;
    for (QLabel* l : {Label5, Label6, Label7, Label8}) {
        l->setAutoFillBackground(true);
        steps->addWidget(l);
    }
    steps->addStretch(1);
    Label9 = new QLabel(QStringLiteral("エラーログファイル名は、ｅｒｒｏｒ．ｅｒｒ　として下さい"),
                        this);

    Button3 = new QPushButton(QStringLiteral("実行"), this);
    Button4 = new QPushButton(QStringLiteral("終了"), this);
    StopButton = new QPushButton(QStringLiteral("中止"), this);
    StopButton->setEnabled(false);
    for (QPushButton* b : {Button3, Button4, StopButton}) b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button3);
    buttons->addWidget(Button4);
    buttons->addWidget(StopButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(tools);
    layout->addLayout(steps);
    layout->addWidget(Label9);
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this,
            [this] { Browse(ComboBox1, kFilterProgramFilter); });
    connect(Button2, &QPushButton::clicked, this,
            [this] { Browse(ComboBox2, kCompileScriptFilter); });
    connect(Button3, &QPushButton::clicked, this, &CompileDialog::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &CompileDialog::Button4Click);
    connect(StopButton, &QPushButton::clicked, this, &CompileDialog::StopButtonClick);
    ComboBox1->installEventFilter(this);
    ComboBox2->installEventFilter(this);

    // 50 pixels below the main window's top, in the middle of the screen.
    adjustSize();
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const int top = parent ? parent->geometry().top() + 50 : 50;
    if (screen) move(screen->geometry().left() + (screen->geometry().width() - width()) / 2, top);
}

void CompileDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormActivate();
}

void CompileDialog::FormActivate() {
    ErrorDir.clear();
    stopped_ = false;
    for (auto [name, box] :
         {std::pair{kFilterHistoryFile, ComboBox1}, {kCompileHistoryFile, ComboBox2}}) {
        SearchHistory history(Services.HistoryDir, name);
        history.Load();
        if (history.Entries().empty()) continue;
        ShowItems(box, history.Entries());
        box->setCurrentIndex(0);
    }
    SetStep(Label8, false);
    Button3->setFocus();
}

void CompileDialog::Browse(QComboBox* box, const char* filter) {
    const std::vector<std::string> chosen =
        Services.Dialogs().ChooseOpenFiles(Services.BrowseStartDir, filter);
    if (chosen.empty()) return;
    const QString path = QString::fromStdString(chosen.front());
    box->insertItem(0, path);
    box->setCurrentIndex(0);
}

void CompileDialog::SetStep(QLabel* label, bool on) {
    QPalette p = label->palette();
    p.setColor(QPalette::Window, on ? kStepColour : palette().color(QPalette::Button));
    label->setPalette(p);
    label->setProperty("stepShown", on);
}

bool CompileDialog::StepShown(QLabel* label) const { return label->property("stepShown").toBool(); }

bool CompileDialog::RunTool(const std::string& path) {
    std::string reason;
    StopButton->setEnabled(true);
    StopButton->setFocus();
    const platform::RunEnd end = Services.Processes->RunAndWait(path, DirectoryPart(path), reason);
    StopButton->setEnabled(false);
    if (end == platform::RunEnd::NotStarted)
        Services.Dialogs().ShowError(CannotRunMessage(path, reason));
    if (end != platform::RunEnd::Stopped) return true;
    stopped_ = true;
    return false;
}

void CompileDialog::TakeInput(bool on) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{GroupBox1, CheckBox3, CheckBox4, ComboBox1, ComboBox2,
                                         Button1, Button2, Button3, Button4})
        w->setEnabled(on);
}

void CompileDialog::Button3Click() {
    if (running_) return;
    running_ = true;
    stopped_ = false;
    TakeInput(false);
    const bool completed = RunSteps();
    if (completed) {
        SetStep(Label8, true);
        QCoreApplication::processEvents();
    }
    TakeInput(true);
    Button3->setFocus();
    running_ = false;
}

bool CompileDialog::RunSteps() {
    SetStep(Label5, true);
    QCoreApplication::processEvents();
    if (Services.SaveAll) Services.SaveAll();
    SetStep(Label5, false);

    SetStep(Label6, true);
    QCoreApplication::processEvents();
    bool goOn = true;
    if (CheckBox1->isChecked() && Services.Documents)
        goOn = FilterOpenDocuments(*Services.Documents, CheckBox2->isChecked(), Services.Dialogs());
    if (const std::string filter = ToolPath(TextOf(ComboBox1), Services.WorkDir);
        goOn && CheckBox3->isChecked() && NamesExistingFile(filter))
        goOn = RunTool(filter);
    SetStep(Label6, false);
    if (!goOn) return false;

    SetStep(Label7, true);
    QCoreApplication::processEvents();
    if (const std::string script = ToolPath(TextOf(ComboBox2), Services.WorkDir);
        CheckBox4->isChecked() && NamesExistingFile(script)) {
        ErrorDir = DirectoryPart(script);
        goOn = RunTool(script);
    }
    SetStep(Label7, false);
    return goOn;
}

void CompileDialog::Button4Click() {
    if (running_) return;
    if (ErrorDir.empty()) ErrorDir = DirectoryPart(ToolPath(TextOf(ComboBox2), Services.WorkDir));
    accept();
}

void CompileDialog::StopButtonClick() {
    if (running_) Services.Processes->Stop();
}

void CompileDialog::SaveHistories() {
    for (auto [name, box] :
         {std::pair{kFilterHistoryFile, ComboBox1}, {kCompileHistoryFile, ComboBox2}}) {
        SearchHistory history(Services.HistoryDir, name);
        MoveTextToTop(box);
        history.Assign(ItemsOf(box));
        std::string reason;
        if (!history.Save(reason))
            Services.Dialogs().ShowError("履歴を保存できません\r\n" + history.Path() + "\r\n" +
                                         reason);
        ShowItems(box, history.Entries());
    }
}

void CompileDialog::done(int result) {
    // Escape and the window's close button end here too; neither may stop a run.
    if (running_) return;
    SaveHistories();
    QDialog::done(result);
}

void CompileDialog::closeEvent(QCloseEvent* e) {
    if (running_) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

bool CompileDialog::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusOut && (watched == ComboBox1 || watched == ComboBox2))
        MoveTextToTop(static_cast<QComboBox*>(watched));
    return QDialog::eventFilter(watched, e);
}

}  // namespace torvic
