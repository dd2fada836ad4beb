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

// Each string holds label and pattern pairs separated by '|', and is handed to ChooseOpenFiles
// when a browse button is clicked.
constexpr char kFilterProgramFilter[] =
    "実行ファイル (*)|*|シェルスクリプト (*.sh)|*.sh|All files (*.*)|*.*";
constexpr char kCompileScriptFilter[] = "シェルスクリプト (*.sh)|*.sh|All files (*.*)|*.*";
// The background of the step label whose stage is running.
const QColor kStepColour(0, 255, 0);

std::string TextOf(const QComboBox* box) { return box->currentText().toStdString(); }

// The list of a combo box as history entries, and back.
std::vector<std::string> ItemsOf(const QComboBox* box) {
    // The items come back in list order, from the top entry down.
    std::vector<std::string> items;
    for (int i = 0; i < box->count(); ++i) items.push_back(box->itemText(i).toStdString());
    return items;
}

// clear() also empties the editable text, so the text is saved first and put back after the list
// is refilled.
void ShowItems(QComboBox* box, const std::vector<std::string>& items) {
    const QString text = box->currentText();
    box->clear();
    for (const std::string& s : items) box->addItem(QString::fromStdString(s));
    box->setEditText(text);
}

// Leaving a box with a text puts that text on top of its list, once.
void MoveTextToTop(QComboBox* box) {
    // For example, with the list [a.sh, B.sh] and the text "b.sh", the match is found at index 1
    // and removed, and "b.sh" is inserted at 0, giving [b.sh, a.sh]. An empty text leaves the list
    // as it is.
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
    // NoInsert stops Enter from adding entries. New entries come only from MoveTextToTop and
    // Browse.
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

    CommentFilterGroup =
        new QGroupBox(QStringLiteral("フィルター１ (　対象拡張子に一致するファイルのみ　)"), this);
    CExtensionLabel =
        new QLabel(QStringLiteral("C 対象ファイル拡張子　*.CS  ->  生成ファイル拡張子  * .C"),
                   CommentFilterGroup);
    AsmExtensionLabel =
        new QLabel(QStringLiteral("ASM 対象ファイル拡張子　*.AS  ->  生成ファイル拡張子  * .ASM"),
                   CommentFilterGroup);
    // The ASM label is disabled and nothing here enables it again.
    AsmExtensionLabel->setEnabled(false);
    ConvertCommentsBox = new QCheckBox(QStringLiteral("コメントをすべて　　/*コメント*/  に変換"),
                                       CommentFilterGroup);
    StripJapaneseBox =
        new QCheckBox(QStringLiteral("コメント内の日本語を削除 "), CommentFilterGroup);
    // Starts disabled to match the unchecked ConvertCommentsBox. The connect below then keeps it
    // enabled only while comment conversion is checked.
    StripJapaneseBox->setEnabled(false);
    auto* group = new QVBoxLayout(CommentFilterGroup);
    group->addWidget(CExtensionLabel);
    group->addWidget(AsmExtensionLabel);
    group->addWidget(ConvertCommentsBox);
    group->addWidget(StripJapaneseBox);
    connect(ConvertCommentsBox, &QCheckBox::toggled, StripJapaneseBox, &QWidget::setEnabled);

    FilterProgramBox = new QCheckBox(QStringLiteral("フィルター２"), this);
    FilterProgramLabel = new QLabel(QStringLiteral("フィルターアプリケーション名"), this);
    FilterProgramCombo = MakeCombo(this);
    FilterProgramCombo->setToolTip(FilterProgramLabel->text());
    FilterProgramBrowseButton = new QPushButton(QStringLiteral("．．．"), this);
    CompileScriptBox = new QCheckBox(QStringLiteral("コンパイル"), this);
    CompileScriptLabel = new QLabel(QStringLiteral("一般的には、バッチファイル名"), this);
    CompileScriptCombo = MakeCombo(this);
    CompileScriptCombo->setToolTip(CompileScriptLabel->text());
    CompileScriptBrowseButton = new QPushButton(QStringLiteral("．．．"), this);
    for (QPushButton* b : {FilterProgramBrowseButton, CompileScriptBrowseButton})
        b->setFixedWidth(40);

    auto* tools = new QGridLayout;
    tools->addWidget(FilterProgramBox, 0, 0);
    tools->addWidget(FilterProgramLabel, 0, 1);
    tools->addWidget(FilterProgramCombo, 1, 1);
    tools->addWidget(FilterProgramBrowseButton, 1, 2);
    tools->addWidget(CompileScriptBox, 2, 0);
    tools->addWidget(CompileScriptLabel, 2, 1);
    tools->addWidget(CompileScriptCombo, 3, 1);
    tools->addWidget(CompileScriptBrowseButton, 3, 2);

    SaveStepLabel = new QLabel(QStringLiteral("ソースファイルの保存　－＞"), this);
    FilterStepLabel = new QLabel(QStringLiteral("フィルターの実行　－＞"), this);
    CompileStepLabel = new QLabel(QStringLiteral("コンパイル　－＞"), this);
    DoneStepLabel = new QLabel(QStringLiteral("   終了 "), this);
    auto* steps = new QHBoxLayout;
    for (QLabel* l : {SaveStepLabel, FilterStepLabel, CompileStepLabel, DoneStepLabel}) {
        // Without auto-fill, the palette Window colour that SetStep assigns would not be painted
        // behind the label.
        l->setAutoFillBackground(true);
        steps->addWidget(l);
    }
    steps->addStretch(1);
    ErrorLogNoteLabel = new QLabel(
        QStringLiteral("エラーログファイル名は、ｅｒｒｏｒ．ｅｒｒ　として下さい"), this);

    RunButton = new QPushButton(QStringLiteral("実行"), this);
    CloseButton = new QPushButton(QStringLiteral("終了"), this);
    StopButton = new QPushButton(QStringLiteral("中止"), this);
    // Enabled only for the duration of RunTool's wait.
    StopButton->setEnabled(false);
    // With auto-default off, pressing Enter in an editable combo box does not click Run, Close or
    // Stop.
    for (QPushButton* b : {RunButton, CloseButton, StopButton}) b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(RunButton);
    buttons->addWidget(CloseButton);
    buttons->addWidget(StopButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CommentFilterGroup);
    layout->addLayout(tools);
    layout->addLayout(steps);
    layout->addWidget(ErrorLogNoteLabel);
    layout->addLayout(buttons);

    connect(FilterProgramBrowseButton, &QPushButton::clicked, this,
            [this] { Browse(FilterProgramCombo, kFilterProgramFilter); });
    connect(CompileScriptBrowseButton, &QPushButton::clicked, this,
            [this] { Browse(CompileScriptCombo, kCompileScriptFilter); });
    connect(RunButton, &QPushButton::clicked, this, &CompileDialog::RunButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &CompileDialog::CloseButtonClick);
    connect(StopButton, &QPushButton::clicked, this, &CompileDialog::StopButtonClick);
    // The dialog watches both combo boxes so that eventFilter can react when focus leaves them.
    FilterProgramCombo->installEventFilter(this);
    CompileScriptCombo->installEventFilter(this);

    // 50 pixels below the main window's top, in the middle of the screen.
    adjustSize();
    // For example, on a screen 1920 pixels wide with a dialog 500 pixels wide, x = 0 + (1920 -
    // 500) / 2 = 710. With no parent the dialog goes on the primary screen, 50 pixels from the
    // top.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const int top = parent ? parent->geometry().top() + 50 : 50;
    if (screen) move(screen->geometry().left() + (screen->geometry().width() - width()) / 2, top);
}

void CompileDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormActivate();
}

// Runs on every showing, so per-run state is reset and both histories are reloaded. A box whose
// history file has no entries keeps its current list.
void CompileDialog::FormActivate() {
    ErrorDir.clear();
    stopped_ = false;
    ranWithoutCompile_ = false;
    for (auto [name, box] : {std::pair{kFilterHistoryFile, FilterProgramCombo},
                             {kCompileHistoryFile, CompileScriptCombo}}) {
        SearchHistory history(Services.HistoryDir, name);
        history.Load();
        if (history.Entries().empty()) continue;
        ShowItems(box, history.Entries());
        box->setCurrentIndex(0);
    }
    SetStep(DoneStepLabel, false);
    RunButton->setFocus();
}

// Only the first chosen path is used. It goes to the top of the list and becomes the current text.
// Cancelling leaves the box unchanged.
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
    // An unlit step takes the dialog's own button colour. The stepShown property records the state
    // so that StepShown can read it back later.
    p.setColor(QPalette::Window, on ? kStepColour : palette().color(QPalette::Button));
    label->setPalette(p);
    label->setProperty("stepShown", on);
}

bool CompileDialog::StepShown(QLabel* label) const { return label->property("stepShown").toBool(); }

// Returns false only when the run was stopped. A tool that could not start is reported and returns
// true, so the steps after it still go ahead.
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

// StopButton is left out on purpose, so RunTool alone decides when it is enabled.
void CompileDialog::TakeInput(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             CommentFilterGroup, FilterProgramBox, CompileScriptBox, FilterProgramCombo,
             CompileScriptCombo, FilterProgramBrowseButton, CompileScriptBrowseButton, RunButton,
             CloseButton})
        w->setEnabled(on);
}

// running_ guards against a second click arriving through processEvents while the steps run. The
// done label is lit only when every step completed.
void CompileDialog::RunButtonClick() {
    if (running_) return;
    running_ = true;
    stopped_ = false;
    ranWithoutCompile_ = true;  // until the compile step runs its script
    TakeInput(false);
    const bool completed = RunSteps();
    if (completed) {
        SetStep(DoneStepLabel, true);
        QCoreApplication::processEvents();
    }
    TakeInput(true);
    RunButton->setFocus();
    running_ = false;
}

// Lights each stage's label while that stage runs. processEvents lets the label repaint before the
// blocking work starts. The function returns false at the first stage that fails or is stopped,
// and no later stage runs.
bool CompileDialog::RunSteps() {
    SetStep(SaveStepLabel, true);
    QCoreApplication::processEvents();
    // A document that was not saved is not what the steps would read from its file.
    const bool saved = !Services.SaveAll || Services.SaveAll();
    SetStep(SaveStepLabel, false);
    if (!saved) return false;

    SetStep(FilterStepLabel, true);
    QCoreApplication::processEvents();
    bool goOn = true;
    // Comment conversion works on the open documents. A false result ends the run before the
    // filter program runs.
    if (ConvertCommentsBox->isChecked() && Services.Documents)
        goOn = FilterOpenDocuments(*Services.Documents, StripJapaneseBox->isChecked(),
                                   Services.Dialogs());
    // The filter program runs only when its box is checked and the path names an existing file.
    // Otherwise the stage passes without doing anything.
    if (const std::string filter = ToolPath(TextOf(FilterProgramCombo), Services.WorkDir);
        goOn && FilterProgramBox->isChecked() && NamesExistingFile(filter))
        goOn = RunTool(filter);
    SetStep(FilterStepLabel, false);
    if (!goOn) return false;

    SetStep(CompileStepLabel, true);
    QCoreApplication::processEvents();
    if (const std::string script = ToolPath(TextOf(CompileScriptCombo), Services.WorkDir);
        CompileScriptBox->isChecked() && NamesExistingFile(script)) {
        // The caller reads the error log from the script's directory. Clearing ranWithoutCompile_
        // marks that a compile script really ran.
        ErrorDir = DirectoryPart(script);
        ranWithoutCompile_ = false;
        goOn = RunTool(script);
    }
    SetStep(CompileStepLabel, false);
    return goOn;
}

void CompileDialog::CloseButtonClick() {
    if (running_) return;
    // When no script ran, ErrorDir still comes from the script box, so the caller has a directory
    // to look in.
    if (ErrorDir.empty())
        ErrorDir = DirectoryPart(ToolPath(TextOf(CompileScriptCombo), Services.WorkDir));
    accept();
}

void CompileDialog::StopButtonClick() {
    // Outside a run there is no process to stop, so the click is ignored.
    if (running_) Services.Processes->Stop();
}

// Puts each box's text on top of its list and saves the list. The box then shows the entries as
// the history now holds them. A save failure is reported but does not stop the dialog from
// closing.
void CompileDialog::SaveHistories() {
    for (auto [name, box] : {std::pair{kFilterHistoryFile, FilterProgramCombo},
                             {kCompileHistoryFile, CompileScriptCombo}}) {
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

// Every accept or reject passes through here, so the histories are saved on each close that is not
// blocked by a run.
void CompileDialog::done(int result) {
    // Escape and the window's close button end here too; neither may stop a run.
    if (running_) return;
    SaveHistories();
    QDialog::done(result);
}

// Ignoring the event keeps the window open while a run is in progress.
void CompileDialog::closeEvent(QCloseEvent* e) {
    if (running_) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// Focus leaving either combo box moves its text to the top of its list. The event is still passed
// on and is not consumed.
bool CompileDialog::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusOut &&
        (watched == FilterProgramCombo || watched == CompileScriptCombo))
        MoveTextToTop(static_cast<QComboBox*>(watched));
    return QDialog::eventFilter(watched, e);
}

}  // namespace torvic
