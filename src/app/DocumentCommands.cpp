// Opening, creating, saving and closing documents: the one path every file takes into a
// document window, and the file commands of the frame.
#include <QCoreApplication>
#include <QFile>
#include <QIcon>
#include <QMdiArea>
#include <cerrno>
#include <cstring>
#include <memory>

#include "analysis/DocumentLoading.h"
#include "app/DocumentNames.h"
#include "app/FrameLayout.h"
#include "app/MainWindow.h"
#include "app/ResourceFiles.h"
#include "app/TabStrip.h"
#include "document/CaretAndScroll.h"
#include "document/SourceFile.h"
#include "platform/FileNames.h"
#include "platform/FileSystem.h"

namespace torvic {

namespace {

constexpr const char* kOpenFilter =
    "Ｃソース  files (*.c;*.h;*.cs)|*.c;*.h;*.cs|ＡＳＭソース　file(*.as;*.asm;*.mac)|*.as;*.asm;*.mac|"
    "Ｃ++ソース  files (*.cpp;*.hpp;*.h)|*.cpp;*.hpp;*.h|All files (*.*)|*.*";
constexpr const char* kSaveAsFilter =
    "Ｃソース  files (*.c;*.h)|*.c;*.h|ＡＳＭソース　file(*.s;*.asm;*.mac)|*.s;*.asm;*.mac|"
    "Ｃ++ソース  files (*.cpp;*.hpp;*.h)|*.cpp;*.hpp;*.h|All files (*.*)|*.*";

std::string Shown(const std::string& path) { return platform::ShownFileName(path); }

std::string AlreadyOpenQuestion(const std::string& path) {
    return "＜＜　新しく追加して開きますか？　＞＞　" + Shown(path) + "　は、すでに開いています。";
}

}  // namespace

void MainWindow::OpenDocumentWindow(const std::string& text) {
    CompletionListsCurrent = false;
    const OpenRequest request = ParseOpenText(text);
    int n = 0;
    const bool hasLine = request.HasLineForm && ParseLineNumber(request.LineText, n);
    if (request.HasLineForm) {
        if (DocumentWindow* open = FindDocument(request.FileName)) {
            if (hasLine) {
                GoToLine(open->Doc(), n - 1);
                MdiArea->setActiveSubWindow(open);
            }
            return;
        }
    }
    OpenFileWindow(request.FileName, hasLine ? n - 1 : 0);
}

DocumentWindow* MainWindow::OpenFileWindow(const std::string& path, int jumpLine) {
    CompletionListsCurrent = false;
    const platform::FileAttributes attrs = platform::GetFileAttributes(path);
    if (attrs.IsDirectory) {
        Dialogs().ShowMessage("ファイルを開けません\n" + Shown(path) + "\n" + std::strerror(EISDIR), "ファイルオープン");
        return nullptr;
    }
    auto child = std::make_unique<DocumentWindow>(*this);
    DocumentState& doc = child->Doc();
    child->SetCaption(path);
    doc.FilePath = path;
    doc.FontSizeIndex = MainFontSizeIndex;
    doc.KanjiCheck = OptKanjiCheck;
    doc.NumberHighlight = OptNumberHighlight;
    doc.NewlineMode = OptNewlineMode;
    // Loading asks whether included files open here with changes are to be saved first.
    doc.Documents = this;
    doc.SharedIncludes = &includeCache_;
    doc.FileDir = FileDirOf(path, OpenPath);
    doc.FileType = ClassifyFileName(path);
    child->SetTypeLabel(TypeLabel(doc.FileType));
    child->SetEditorFontSize(FontPointsOfIndex(doc.FontSizeIndex));
    // The icon follows the name; loading may still make a header's type C.
    const char* icon = doc.FileType == kTypeC ? "c.ico" : doc.FileType == kTypeHeader ? "h.ico" : nullptr;
    // Loaded before the window joins the frame: a file that cannot be read (a pipe, no read
    // permission) has said so and leaves no window and no tab behind.
    if (attrs.Exists) {
        if (!LoadDocument(doc, path)) return nullptr;
        doc.PendingJumpLine = jumpLine;
    }

    DocumentWindow* window = child.release();
    MdiArea->addSubWindow(window);
    if (FillLayout) {
        const Size fill = ChildFillSize();
        window->setGeometry(0, 0, fill.Width, fill.Height);
    } else {
        // A window larger than the frame's free area would hide its own status line.
        KeepInsideArea(*window);
    }
    Tabs->TabWidth = 130;
    ++DocCounter;
    window->TabId = DocCounter;
    Tabs->AddTab(DocCounter);

    if (icon) {
        // Beside the executable, then in the installed share directory.
        const std::string iconPath = FindResourceFile(AppDir, icon);
        if (!iconPath.empty()) window->setWindowIcon(QIcon(QString::fromStdString(iconPath)));
    }
    // Shown once loaded: its activation sets it up, and that must find the whole document.
    window->show();
    const DocumentState& d = window->Doc();
    Navigator->AppendFileListDocument({window->Caption(), d.FileDir, d.ReadOnlyFile, d.IncludeFiles});
    WriteStateFile();
    return window;
}

bool MainWindow::OpenChosenFile(const std::string& path) {
    // A chosen name is a file that was there: gone since, it must not become a new empty
    // document that a later save would bring back.
    if (!platform::GetFileAttributes(path).Exists) {
        Dialogs().ShowMessage("ファイルを開けません\n" + Shown(path) + "\n" + std::strerror(ENOENT), "ファイルオープン");
        return false;
    }
    return OpenFileWindow(path, 0) != nullptr;
}

void MainWindow::FileNew1Execute() {
    // A name that is open would give two windows one name; one on disk would load that file.
    OpenFileWindow(NewDocumentName(OpenPath,
                                   [this](const std::string& name) {
                                       return FindDocument(name) != nullptr ||
                                              platform::GetFileAttributes(name).Exists;
                                   }),
                   0);
}

void MainWindow::FileOpen1Execute() {
    const std::vector<std::string> chosen = OptOpenDialog
                                                ? Dialogs().ChooseOpenFiles(OpenPath, kOpenFilter)
                                                : Dialogs().BrowseOpenFiles(OpenPath);
    bool first = true;
    for (const std::string& path : chosen) {
        if (FindDocument(path) && !Dialogs().AskOkCancel(AlreadyOpenQuestion(path), "ファイルを開く")) continue;
        if (OpenChosenFile(path) && first) {
            SetOpenPathFrom(path);
            first = false;
        }
        QCoreApplication::processEvents();
    }
}

void MainWindow::FileSave1Execute() {
    if (DocumentWindow* c = ActiveDocument()) SaveDocument(c->Doc(), true);
    WriteStateFile();
}

void MainWindow::FileSaveAllExecute() {
    for (DocumentWindow* c : Documents()) SaveDocument(c->Doc(), true);
    WriteStateFile();
}

bool MainWindow::SaveAsTargetAccepted(const DocumentWindow& child, const std::string& name) {
    auto refuse = [&](const std::string& reason) {
        Dialogs().ShowError("保存できません\n" + Shown(name) + "\n" + reason);
        return false;
    };
    // Two windows on one file: the older one would overwrite the newer text at its next save.
    for (DocumentWindow* c : Documents()) {
        if (c == &child || c->TabId < 0) continue;
        if (SameFileName(c->Caption(), name) || platform::SameFileOnDisk(c->Caption(), name))
            return refuse("別のウィンドウで開いています: " + Shown(c->Caption()));
    }
    const platform::FileAttributes attrs = platform::GetFileAttributes(name);
    if (!attrs.Exists) return true;
    if (attrs.IsDirectory) return refuse(std::strerror(EISDIR));
    // A file the user may not write is refused as Ctrl+S refuses it, not replaced by a rename.
    if (attrs.ReadOnly) return refuse(std::strerror(EACCES));
    return Dialogs().AskOkCancel("＜＜　上書きしますか？　＞＞　" + Shown(name) + "　は、すでに存在します。",
                                 "名前をつけて保存");
}

void MainWindow::FileSaveAs1Execute(DocumentWindow* child) {
    if (!child) return;
    DocumentState& doc = child->Doc();
    doc.Modified = true;
    doc.NeedsRescan = true;
    const std::string name = Dialogs().ChooseSaveFile(OpenPath, kSaveAsFilter, doc.FilePath);
    if (!name.empty() && SaveAsTargetAccepted(*child, name)) {
        const std::string oldPath = doc.FilePath;
        const bool oldTruncated = doc.Truncated;
        const bool oldReadOnly = doc.ReadOnlyFile;
        doc.FilePath = name;
        child->SetCaption(name);
        doc.Truncated = false;
        doc.ReadOnlyFile = false;
        if (SaveDocument(doc, false)) {
            SetOpenPathFrom(name);
            doc.FileDir = FileDirOf(name, OpenPath);
            doc.FileType = TypeAfterSaveAs(name, doc.FileType);
            child->SetTypeLabel(TypeLabel(doc.FileType));
            Tabs->update();
            Navigator->RebuildFileList(false);
        } else {
            // The save has said why; the document stays tied to the file it came from.
            doc.FilePath = oldPath;
            child->SetCaption(oldPath);
            doc.Truncated = oldTruncated;
            doc.ReadOnlyFile = oldReadOnly;
        }
    }
    WriteStateFile();
}

void MainWindow::FileClose1Execute() {
    if (DocumentWindow* c = ActiveDocument()) c->close();
}

}  // namespace torvic
