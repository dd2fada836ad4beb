// The navigator window NavigatorWindow ("TorviC Davuduvud Window"): a dock widget for the main
// window's left dock site with the width buttons and a page control whose tabs show the
// function tree, the search list and the file list, each painted by the shared row painter.
#pragma once

#include <QDockWidget>
#include <QImage>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "navigator/FileList.h"
#include "navigator/FunctionTree.h"
#include "navigator/SearchList.h"
#include "platform/WheelNotches.h"

class QKeyEvent;
class QLabel;
class QMainWindow;
class QScrollBar;
class QStackedWidget;
class QToolButton;

namespace platform {
class DialogService;
class QtCanvas;
}  // namespace platform

namespace torvic {

// What the navigator needs from the main window. Documents are known by their captions and
// looked up again at each use.
class NavigatorHost {
public:
    virtual ~NavigatorHost() = default;
    // The open documents in activation order, most recently active first.
    virtual std::vector<FileListDocument> OpenFiles() = 0;
    // Each open document's include list read again from its text as it is now.
    virtual void RefreshIncludeLists() = 0;
    virtual void ActivateDocumentNamed(const std::string& caption) = 0;
    // GoToLine (0-based) in the document of that caption, when it is still open.
    virtual void GoToLineIn(const std::string& caption, int line) = 0;
    // The open-file command (FileOpen1).
    virtual void OpenFileCommand() = 0;
    // Opens the file at `path` (or brings it forward when open) with the caret on line
    // `line` (0-based) at gcc's column `column` (0 for the line's start).
    virtual void OpenFileAt(const std::string& path, int line, int column) = 0;
    // A find through all open files into the search list (ListSearchButton).
    virtual void FindIntoSearchList() = 0;
    // RebuildButton: the analysis of every open document again, with the progress window,
    // then the call tree's roots (BuildRootTree).
    virtual void RebuildAnalysis() = 0;
    // The open documents with their states, in activation order, for the call tree.
    virtual std::vector<CallTreeDocument> CallTreeDocuments() = 0;
    virtual platform::DialogService& Dialogs() = 0;
    // The lists or the navigator's place changed (the end-to-end tests' state file).
    virtual void NavigatorChanged() = 0;
    // The keys go back to the active document's text pane (Escape in the navigator).
    virtual void ReturnToDocument() = 0;
};

// A paint box of a list area: the rows are drawn through a canvas on its back buffer.
class NavigatorPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit NavigatorPaintBox(QWidget* parent);
    ~NavigatorPaintBox() override;

    std::function<void(platform::Canvas&)> OnPaint;
    std::function<void(Qt::MouseButton, QPoint)> OnMouseDown;

    void SetFontPoints(int points);
    int FontPoints() const { return points_; }
    // Row height and the width of "W" in the box's font.
    int RowHeight();
    int CellWidth();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    platform::QtCanvas& Canvas();

    QImage image_;
    std::unique_ptr<platform::QtCanvas> canvas_;
    int points_ = 14;
};

// Tabs in as many rows as the width needs; the one under the mouse is highlighted.
class NavigatorTabRow : public QWidget {
    Q_OBJECT
public:
    explicit NavigatorTabRow(QWidget* parent);
    void AddTab(const QString& caption, int sheet);
    void SetCurrentSheet(int sheet);
    std::function<void(int sheet)> OnSelect;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    std::vector<QToolButton*> Tabs;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int LayOut(int width, bool move) const;
    std::vector<int> sheets_;
};

class NavigatorWindow : public QDockWidget {
    Q_OBJECT
public:
    NavigatorWindow(QMainWindow& frame, NavigatorHost& host);
    ~NavigatorWindow() override;
    // The host is going away: the dock's own hiding and undocking as the frame is taken down
    // tell it nothing more.
    void DetachHost() { hostGone_ = true; }

    // The sheets of the page control, in order.
    enum Sheet { kFunctionTreeSheet = 0, kMacroSheet, kSearchSheet, kStructSheet, kFileSheet };

    // ShowNavigator action: shown, docked into the left site when it is not, at least 200 wide.
    void ShowNavigator();
    // The keys go to the shown tab's list.
    void FocusShownList();
    bool Docked() const;
    // The left site's width as the width buttons see it (0 while nothing is docked).
    int SiteWidth() const;

    void NarrowerButtonClick();  // "＜"
    void WiderButtonClick();  // "＞"
    // The navigator is dragged by its title bar out of the site, the mouse at `global`: it
    // floats where it is dropped, the point grabbed under the mouse.
    void StartDockDrag(const QPoint& global);
    // Floating, shown, its top-left corner at `topLeft` as far as the screen there allows.
    void FloatAt(const QPoint& topLeft);
    // Wheel notches (positive: down) with the mouse at `global`.
    void NavigatorMouseWheel(int notches, QPoint global);
    void ShowSheet(int sheet);
    int ActiveSheet() const;

    // The lists' font for the editor's text size.
    void SetEditorFontSize(int editorPoints);

    // Search list (Part of a find run with "リストを作成").
    void ClearSearchList(const std::string& searchText);
    int AddSearchListRow(const std::string& text, int line);
    // The run is over: the count beside the search string, and the search list shown (the
    // navigator too, when it was hidden), as the user looks for the result there.
    void ShowSearchListCount();
    // A document is closing and these stay open: the search list's rows that lead to it go.
    void SearchListDocumentClosed(const std::string& caption,
                                  const std::vector<std::string>& openCaptions);
    // File list.
    void RebuildFileList(bool skipFirst);
    void RebuildFileList(const std::vector<FileListDocument>& docs);
    void AppendFileListDocument(const FileListDocument& doc);

    // Function tree: the roots after a rebuild, or the name MakeSList found under a
    // "SELECTED_" row.
    void BuildRootTree();
    void BuildSelectedTree(const std::string& caption, const std::string& name, int line);

    void TreeListBoxMouseDown(Qt::MouseButton button, QPoint at);
    void SearchListBoxMouseDown(Qt::MouseButton button, QPoint at);
    void FileListBoxMouseDown(Qt::MouseButton button, QPoint at);
    void FileListUpdateButtonClick();
    void ListSearchButtonClick();

    // A key pressed in the navigator: Up / Down move the shown list's highlighted row, Enter
    // acts on it as a click on its text does, Ctrl+Tab / Ctrl+Shift+Tab change tabs, Escape
    // gives the keys back to the document. True when the key was taken.
    bool NavigatorKey(const QKeyEvent& key);
    // The next (step 1) or previous (step -1) hit of the search list, highlighted and gone to
    // as a click on it goes; false when there is none that way.
    bool GoToNextSearchHit(int step);

    // Every list tab's rows as painted, colour escapes removed, and where each list is on
    // the screen while the navigator is shown (the end-to-end tests' state file).
    std::string StateText() const;

    SearchList Search;
    FileList Files;
    FunctionTree Tree;

    QWidget* WidthButtonPanel = nullptr;
    QToolButton* NarrowerButton = nullptr;
    QToolButton* WiderButton = nullptr;
    QWidget* TabArea = nullptr;
    NavigatorTabRow* Tabs = nullptr;
    QStackedWidget* Sheets = nullptr;
    QWidget* FunctionTreeSheet = nullptr;
    QWidget* MacroSheet = nullptr;
    QWidget* SearchSheet = nullptr;
    QWidget* StructSheet = nullptr;
    QWidget* FileSheet = nullptr;
    QToolButton* RebuildButton = nullptr;
    std::vector<QToolButton*> LevelButtons;  // "1" .. "4", "ALL"
    QLabel* SearchLabel = nullptr;
    QToolButton* FileListUpdateButton = nullptr;
    QToolButton* ListSearchButton = nullptr;
    NavigatorPaintBox* TreeListBox = nullptr;
    NavigatorPaintBox* SearchListBox = nullptr;
    NavigatorPaintBox* FileListBox = nullptr;
    QScrollBar* TreeScrollBar = nullptr;
    QScrollBar* TreeSideScrollBar = nullptr;
    QScrollBar* SearchScrollBar = nullptr;
    QScrollBar* SearchSideScrollBar = nullptr;
    QScrollBar* FileScrollBar = nullptr;
    QScrollBar* FileSideScrollBar = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* MakeListArea(QWidget* sheet, NavigatorPaintBox*& box, QScrollBar*& vertical,
                          QScrollBar*& horizontal);
    void BuildSheets();
    void PaintList(platform::Canvas& canvas, NavigatorPaintBox& box, QScrollBar& bar,
                   const NavigatorRows& rows, int& top, int& shown, int leftCells,
                   int highlighted, TreeDepthPositions& depths);
    // A list tab's rows with the fields the keys move, and its paint box and scroll bar.
    struct ListView {
        const NavigatorRows& Rows;
        int& Top;
        int& Shown;
        int& Highlighted;
        NavigatorPaintBox* Box;
        QScrollBar* Bar;
    };
    ListView ListOfSheet(int sheet);
    // Row k highlighted and brought onto the page of the list.
    void HighlightRow(ListView list, int k);
    // What a left click on row k's text does, in each tab.
    void OpenTreeRow(int k);
    void OpenSearchRow(int k);
    void OpenFileRow(int k);
    void ShowNextSheet(int step);
    void ScrollList(NavigatorPaintBox& box, int& top, int rows, int count, int position);
    void SetSiteWidth(int width);
    void UpdateSearchLabel();
    // Rows were left out of the file list (whole false): said once, until the list holds
    // every row again.
    void FileListCut(bool whole);
    void Changed();
    // The open documents' captions, most recently active first.
    std::vector<std::string> OpenCaptions();

    QMainWindow& frame_;
    NavigatorHost& host_;
    bool hostGone_ = false;
    platform::WheelNotches wheel_;
    std::string searchLabelText_;
    bool showCount_ = false;
    bool fileListCutTold_ = false;
    bool clickBusy_ = false;
    QPoint pressAt_;
    bool pressed_ = false;
};

}  // namespace torvic
