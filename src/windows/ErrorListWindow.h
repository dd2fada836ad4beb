// ErrorListWindow, the error list window: a dock widget for the main window's bottom dock area with
// one tab "エラーリスト" listing error.err, white on navy; a click on a line number shows
// that line of the named open document.
#pragma once

#include <QDockWidget>
#include <functional>
#include <string>

#include "platform/WheelNotches.h"
#include "tools/ErrorList.h"
#include "tools/ErrorListPane.h"

class QScrollBar;
class QTabWidget;

namespace torvic {

class OpenDocuments;

class ErrorListWindow : public QDockWidget {
    Q_OBJECT
public:
    // `openCommand` is the main window's open command, for a file named in the log that is
    // not open.
    ErrorListWindow(OpenDocuments& documents, std::function<void()> openCommand, QWidget* parent = nullptr);

    void LoadErrorList(const std::string& path);
    // Opens a file the log names that exists and is not open: line 0-based, gcc's column.
    std::function<void(const std::string& path, int line, int column)> OpenFileAt;
    void ShowRunStopped();
    void ShowRunWithoutCompile();
    // The editor's font size; the rows follow it.
    void SetFontPoints(int points);

    ErrorListState List;
    QTabWidget* Tabs = nullptr;
    QWidget* ListSheet = nullptr;
    QScrollBar* RowsScrollBar = nullptr;
    QWidget* RowsBox = nullptr;

    // The click rule at a point of the paint box (left button).
    void RowsBoxClick(int x, int y);
    // F4 / Shift+F4: to the next (step 1) or previous (step -1) message that gives a line
    // number, as a click on that number would; false when there is none that way.
    bool GoToNextMessage(int step);
    int RowHeight() const { return rowHeight_; }
    int CharWidth() const { return charWidth_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RowsBoxPaint();
    // Shows the line (and column) a click target names in its open document, opens the file
    // when it is not open, or runs the open command when it is not found.
    void GoToClickTarget(const ErrorClickTarget& target);
    void RowsScrollBarChange(int position);
    void MeasureFont();

    OpenDocuments& documents_;
    std::function<void()> openCommand_;
    std::string logDir_;  // the log's folder: relative names in it start there
    int points_ = 12;
    int rowHeight_ = 16;
    int charWidth_ = 8;
    platform::WheelNotches wheelNotches_;
    ErrorListScroll range_;
};

}  // namespace torvic
