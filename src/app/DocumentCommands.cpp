// Opening, creating, saving and closing documents: the one path every file takes into a
// document window, and the file commands of the frame.
#include <QCoreApplication>
#include <QFile>
#include <QIcon>
#include <QMdiArea>

#include "app/DocumentNames.h"
#include "app/FrameLayout.h"
#include "app/ResourceFiles.h"
#include "app/TTorviCForm.h"
#include "app/TabStrip.h"
#include "document/Editpub.h"
#include "document/Editstr.h"
#include "platform/FileSystem.h"

namespace torvic {

namespace {

constexpr const char* kOpenFilter =
    "Ｃソース  files (*.c;*.h;*.cs)|*.c;*.h;*.cs|ＡＳＭソース　file(*.as;*.asm;*.mac)|*.as;*.asm;*.mac|"
    "Ｃ++ソース  files (*.cpp;*.hpp;*.h)|*.cpp;*.hpp;*.h|All files (*.*)|*.*";
constexpr const char* kSaveAsFilter =
    "Ｃソース  files (*.c;*.h)|*.c;*.h|ＡＳＭソース　file(*.s;*.asm;*.mac)|*.s;*.asm;*.mac|"
    "Ｃ++ソース  files (*.cpp;*.hpp;*.h)|*.cpp;*.hpp;*.h|All files (*.*)|*.*";

std::string AlreadyOpenQuestion(const std::string& path) {
    return "＜＜　新しく追加して開きますか？　＞＞　" + path + "　は、すでに開いています。";
}

}  // namespace

void TTorviCForm::OpenDocumentWindow(const std::string& text) {
    CompletionListsCurrent = false;
    const OpenRequest request = ParseOpenText(text);
    if (request.HasLineForm) {
        if (TMDIChild* open = FindDocument(request.FileName)) {
            int n = 0;
            if (ParseLineNumber(request.LineText, n)) {
                GoToLine(open->Doc(), n - 1);
                MdiArea->setActiveSubWindow(open);
            }
            return;
        }
    }

    auto* child = new TMDIChild(*this);
    DocumentState& doc = child->Doc();
    child->SetCaption(request.FileName);
    doc.FilePath = request.FileName;
    doc.FontSizeIndex = MainFontSizeIndex;
    doc.KanjiCheck = OptKanjiCheck;
    doc.NumberHighlight = OptNumberHighlight;
    doc.NewlineMode = OptNewlineMode;
    // Loading asks whether included files open here with changes are to be saved first.
    doc.Documents = this;
    MdiArea->addSubWindow(child);
    if (FillLayout) {
        const Size fill = ChildFillSize();
        child->setGeometry(0, 0, fill.Width, fill.Height);
    } else {
        // A window larger than the frame's free area would hide its own status line.
        KeepInsideArea(*child);
    }
    doc.FileDir = FileDirOf(request.FileName, OpenPath);

    TabControl1->TabWidth = 130;
    ++DocCounter;
    child->Tag = DocCounter;
    TabControl1->AddTab(DocCounter);

    doc.FileType = ClassifyFileName(request.FileName);
    child->SetTypeLabel(TypeLabel(doc.FileType));
    const char* icon = doc.FileType == kTypeC ? "c.ico" : doc.FileType == kTypeHeader ? "h.ico" : nullptr;
    if (icon) {
        // Beside the executable, then in the installed share directory.
        const std::string iconPath = FindResourceFile(AppDir, icon);
        if (!iconPath.empty()) child->setWindowIcon(QIcon(QString::fromStdString(iconPath)));
    }
    child->SetEditorFontSize(FontPointsOfIndex(doc.FontSizeIndex));

    if (platform::GetFileAttributes(request.FileName).Exists) {
        LoadDocument(doc, request.FileName);
        int n = 0;
        if (request.HasLineForm && ParseLineNumber(request.LineText, n)) doc.PendingJumpLine = n - 1;
    }
    // Shown once loaded: its activation sets it up, and that must find the whole document.
    child->show();
    const DocumentState& d = child->Doc();
    FunTree->AppendFileListDocument({child->Caption(), d.FileDir, d.ReadOnlyFile, d.IncludeFiles});
    WriteStateFile();
}

void TTorviCForm::FileNew1Execute() {
    OpenDocumentWindow(NewDocumentName(OpenPath, static_cast<int>(Documents().size())));
}

void TTorviCForm::FileOpen1Execute() {
    const std::vector<std::string> chosen = OptOpenDialog
                                                ? Dialogs().ChooseOpenFiles(OpenPath, kOpenFilter)
                                                : Dialogs().BrowseOpenFiles(OpenPath);
    bool first = true;
    for (const std::string& path : chosen) {
        if (FindDocument(path) && !Dialogs().AskOkCancel(AlreadyOpenQuestion(path), "ファイルを開く")) continue;
        OpenDocumentWindow(path);
        if (first) SetOpenPathFrom(path);
        first = false;
        QCoreApplication::processEvents();
    }
}

void TTorviCForm::FileSave1Execute() {
    if (TMDIChild* c = ActiveDocument()) SaveDocument(c->Doc(), true);
    WriteStateFile();
}

void TTorviCForm::FileSaveAllExecute() {
    for (TMDIChild* c : Documents()) SaveDocument(c->Doc(), true);
    WriteStateFile();
}

void TTorviCForm::FileSaveAs1Execute(TMDIChild* child) {
    if (!child) return;
    DocumentState& doc = child->Doc();
    doc.Modified = true;
    doc.NeedsRescan = true;
    const std::string name = Dialogs().ChooseSaveFile(OpenPath, kSaveAsFilter, doc.FilePath);
    if (!name.empty() &&
        (!platform::GetFileAttributes(name).Exists ||
         Dialogs().AskOkCancel("＜＜　上書きしますか？　＞＞　" + name + "　は、すでに存在します。", "名前をつけて保存"))) {
        doc.FilePath = name;
        child->SetCaption(name);
        doc.Truncated = false;
        doc.ReadOnlyFile = false;
        SaveDocument(doc, false);
        SetOpenPathFrom(name);
        doc.FileDir = FileDirOf(name, OpenPath);
        doc.FileType = TypeAfterSaveAs(name, doc.FileType);
        child->SetTypeLabel(TypeLabel(doc.FileType));
        TabControl1->update();
        FunTree->RebuildFileList(false);
    }
    WriteStateFile();
}

void TTorviCForm::FileClose1Execute() {
    if (TMDIChild* c = ActiveDocument()) c->close();
}

}  // namespace torvic
