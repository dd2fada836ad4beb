// The main window: the frame of the document windows with the actions, menus, tool bar, tab
// strip and dock panels, the hand-over from later starts, and the document commands.
#pragma once

#include <QElapsedTimer>
#include <QIcon>
#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "analysis/DefinitionJump.h"
#include "analysis/IncludeCache.h"
#include "document/OpenDocuments.h"
#include "app/CompileRun.h"
#include "app/FrameLayout.h"
#include "app/Handover.h"
#include "app/SearchCommands.h"
#include "windows/DocumentWindow.h"
#include "windows/NavigatorWindow.h"
#include "platform/DialogService.h"

class QMdiArea;
class QMenu;
class QPrinter;
class QToolBar;
class QSettings;

namespace platform {
class QtPrinterSurface;
}

namespace torvic {

class AppDialogs;
class TabStrip;
class WorkNoticeWindow;
class CompletionPopup;

class MainWindow : public QMainWindow,
                    public DocumentWindowHost,
                    public OpenDocuments,
                    public NavigatorHost,
                    public SearchCommandsHost,
                    public CompileHost {
    Q_OBJECT
public:
    // `arguments` are opened at the first activation.
    explicit MainWindow(std::vector<std::string> arguments = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Tests answer the dialogs themselves; the service must outlive the window.
    void UseDialogs(platform::DialogService* dialogs);
    // Tests print on a printer of their own; it must outlive the window.
    void UsePrinter(platform::PrinterSurface* printer);

    std::string OpenPath;
    std::string AppDir;
    int MainFontSizeIndex = 0;
    int FillLayout = 0;
    int StartWindowState = 0;
    int DocCounter = 0;
    bool OptKanjiCheck = true;
    bool OptNumberHighlight = true;
    int OptNewlineMode = 0;
    bool OptOpenDialog = false;
    HandoverRing Handovers;
    bool HandoverBusy = false;
    bool DropBusy = false;
    bool CompletionListsCurrent = false;

    QMdiArea* MdiArea = nullptr;
    TabStrip* Tabs = nullptr;
    QWidget* LeftDockSite = nullptr;  // left dock site
    QWidget* BottomDockSite = nullptr;  // bottom dock site
    QToolBar* ToolBar = nullptr;
    QAction* Action(const char* name) const;
    // The find and replace commands with their dialogs.
    std::unique_ptr<SearchCommands> Search;
    // The compile command with its dialog and the error list.
    std::unique_ptr<CompileRun> Compile;
    // The navigator, docked at the left when shown.
    NavigatorWindow* Navigator = nullptr;

    // Document windows, most recently active first; the active one; one by caption.
    std::vector<DocumentWindow*> Documents() const override;
    DocumentWindow* ActiveDocument() const;
    DocumentWindow* FindDocument(const std::string& caption) const;
    // The window of this name, or of another name of the same file on the disk.
    DocumentWindow* FindDocumentOfFile(const std::string& path) const;

    // Document commands. OpenDocumentWindow takes an open text ("l=", "+" forms) as typed on
    // the command line or handed over; OpenFileWindow opens the path exactly, on `jumpLine`
    // (0-based, 0 for the top), and gives the new window, or null when the file could not be
    // read; OpenChosenFile opens a path chosen in a dialog or dropped, which must still exist.
    void OpenDocumentWindow(const std::string& text);
    DocumentWindow* OpenFileWindow(const std::string& path, int jumpLine);
    bool OpenChosenFile(const std::string& path);
    void FileNew1Execute();
    void FileOpen1Execute();
    void FileSave1Execute();
    // False when a document was not saved.
    bool FileSaveAllExecute();
    void FileSaveAs1Execute(DocumentWindow* child);
    void FileClose1Execute();

    // 印刷: the print dialog, then the active document; 印刷設定: the page setup dialog.
    void PrintExecute();
    void PrinterSetupExecute();

    void FontChangeExecute();
    void SetChangeExecute();
    void LineJumpExecute();
    // Ctrl+I and Ctrl+U: to the definition of the function called at the caret, and back.
    void FunctionInExecute();
    void FunctionOutExecute();
    // 再構築: the analysis of every open document again, with the progress window.
    void DoBuildExecute();
    // 検索、呼び出しリスト作成: the name called at the caret, after a rebuild, into the
    // search list of every open document.
    void MakeSListExecute(DocumentWindow& child);
    // The completion pop-up's lists gathered again from every open document; afterwards
    // CompletionListsCurrent is set until a document window opens or closes.
    void RebuildCompletionLists();
    CompletionPopup* CompletionBox = nullptr;  // the completion pop-up
    // The caller positions of the definition jumps, shared by all documents.
    ReturnRing Returns;
    void FillLayoutExecute();
    void WindowTile(Qt::Orientation orientation);
    void WindowArrangeAll1Execute();

    // Hand-over from a later start: the received names, then the event that opens them.
    void HandoverReceived(const std::vector<std::string>& names);
    void ProcessHandover(int index);
    // The waiting hand-overs opened, unless a modal dialog is shown or they are being opened.
    void OpenWaitingHandovers();
    // After a modal dialog or message box closed and no other is shown: the waiting
    // hand-overs are opened and the keys go to the active document's text pane again, in an
    // active frame (without a window manager nothing else gives the frame the keyboard back,
    // and the shortcuts need an active window).
    void AfterModalDialog();

    void DropFiles(const std::vector<std::string>& paths);
    // The first activation: options, folders, the command-line files, the window state.
    void FirstActivation();

    // The "Frame" values of this window now.
    FrameSettings CurrentFrameSettings() const;
    void ApplyFrameSettings(const FrameSettings& s, const Box& screenArea);

    // Prints the time from the start of the process to the first painted document window
    // and quits.
    void ReportStartupTime(bool on) { reportStartup_ = on; }

    // DocumentWindowHost
    platform::DialogService& Dialogs() override;
    void ChildActivated(DocumentWindow& child) override;
    void ChildClosed(DocumentWindow& child) override;
    void SaveChildAs(DocumentWindow& child) override;
    void ShowNotice(const std::string& caption, const std::string& text1, const std::string& text2) override;
    void HideNotice() override;
    bool ArrangingChildren() const override { return arranging_; }
    QAction* SharedAction(const char* name) override { return Action(name); }
    void ChildPainted(DocumentWindow& child) override;
    void ChildLayoutChanged(DocumentWindow& child) override;
    void SearchCommand(DocumentWindow& child, const std::string& name) override;
    platform::PrinterSurface& Printer() override;
    OpenDocuments& OpenWindows() override { return *this; }
    std::string ShowCompletion(DocumentWindow& child, const CompletionRequest& request) override;

    // OpenDocuments: the document windows in activation order, known by their captions.
    int Count() const override;
    DocumentState& At(int index) override;
    void Activate(int index) override;
    bool Save(DocumentState& doc) override;

    // NavigatorHost
    std::vector<FileListDocument> OpenFiles() override;
    void RefreshIncludeLists() override;
    void ActivateDocumentNamed(const std::string& caption) override;
    void GoToLineIn(const std::string& caption, int line) override;
    void OpenFileCommand() override { FileOpen1Execute(); }
    // NavigatorHost and CompileHost: a file a list names, opened where it is.
    void OpenFileAt(const std::string& path, int line, int column) override;
    void FindIntoSearchList() override;
    void RebuildAnalysis() override;
    std::vector<CallTreeDocument> CallTreeDocuments() override;
    void NavigatorChanged() override;
    // The frame active and the keys in the active document's text pane.
    void ReturnToDocument() override;

    // SearchCommandsHost
    void ActivateDocumentWindow(DocumentWindow& child) override;

    // CompileHost
    bool SaveAllDocuments() override { return FileSaveAllExecute(); }
    int EditorFontPoints() const override;
    void CompileWindowsChanged() override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildActions();
    void BuildMenus();
    void BuildToolBar();
    void BuildClientArea();
    // F4 / Shift+F4: the next (1) or previous (-1) row of the error list while it is shown,
    // else of the navigator's search list.
    void GoToNextListRow(int step);
    QAction* AddAction(const char* name, const QString& caption, const QString& shortcut, bool enabled);
    void ResizeChildren();
    void KeepInsideArea(DocumentWindow& child);
    Size ChildFillSize() const;
    void FillWindowMenu(QMenu* menu);
    void WriteStateFile() const;
    // The titles of every document window held back, or shown again (DocumentWindow::HoldTitle).
    void HoldTitles(bool hold);
    void WriteStateFileSoon();
    // The analysis loop of 再構築, MakeSList and the tree's rebuild button, with the progress
    // window; `link` runs while it shows "リンク". False when a rebuild was already running.
    bool AnalyseAllDocuments(const std::function<void()>& link);
    void SetOpenPathFrom(const std::string& path);
    // Save As may write `name` for `child`: not open in another window, not write-protected,
    // and, when it exists, the overwrite question answered with OK, for the file as it still
    // is after the answer. `agreed` is the version of `name` the save may replace. Refusals
    // say why.
    bool SaveAsTargetAccepted(const DocumentWindow& child, const std::string& name,
                              FileVersion& agreed);

    std::vector<std::string> arguments_;
    // Handed-over names not opened yet, in the order they came.
    std::vector<std::vector<std::string>> waitingHandovers_;
    std::map<std::string, QAction*> actions_;
    std::unique_ptr<AppDialogs> ownDialogs_;
    platform::DialogService* dialogs_ = nullptr;
    // The desktop's printer, made at its first use: looking for printers takes time.
    std::unique_ptr<QPrinter> printerDevice_;
    std::unique_ptr<platform::QtPrinterSurface> ownPrinter_;
    platform::PrinterSurface* printer_ = nullptr;
    WorkNoticeWindow* WorkNotice = nullptr;
    bool firstActivationDone_ = false;
    bool fontChanging_ = false;
    bool buildBusy_ = false;
    int rebuildCount_ = 0;
    // Every document window's analysis takes the names of its included files from here, so
    // a header shared by many documents is read once per change on disk, not once per window.
    IncludeCache includeCache_;
    bool arranging_ = false;
    bool reportStartup_ = false;
    bool closing_ = false;
    std::string settingsPath_;
    // Set while the frame closes every document window at once.
    bool closingAll_ = false;
    // The file the end-to-end tests read (TORVIC_STATE_FILE), empty when not asked for.
    QString statePath_;
    bool stateWriteQueued_ = false;
    // Set while the files of the command line open.
    bool openingArguments_ = false;
    // Documents() as last made from the area's activation history: the analysis asks for the
    // document at each index, and making the list for every question cost the square of the
    // open documents. It is made again after any window comes, goes or comes to the front.
    mutable std::vector<DocumentWindow*> activationOrder_;
    mutable bool activationOrderCurrent_ = false;
    // The document window of each tab id, for the tab strip that paints every tab.
    std::unordered_map<int, DocumentWindow*> windowOfTab_;
    // The C and header icons by their files, each read at its first use.
    std::map<std::string, QIcon> documentIcons_;
};

}  // namespace torvic
