// What the document's operations need from the window that shows it: the vertical scroll
// bar, repainting, the caret display and the progress notice. The document window implements
// it; tests use a recording double.
#pragma once

#include <string>

namespace platform {
class Canvas;
}

namespace torvic {

class DocumentView {
public:
    virtual ~DocumentView() = default;

    // TextScrollBar: range and page size, position. Setting a different position runs the
    // scroll bar's change handling (which repaints).
    virtual void SetLineScrollRange(int maximum, int pageSize) = 0;
    virtual int LineScrollPosition() const = 0;
    virtual void SetLineScrollPosition(int position) = 0;

    // SideScrollBar: the horizontal position (`LeftCol`, already set by the caller). Its change
    // handling repaints the text pane and the caret.
    virtual void SetColumnScrollPosition(int position) {
        (void)position;
        RepaintText();
        UpdateCaretDisplay();
    }

    virtual void RepaintText() = 0;
    // Caret bar, status line ("行：" ...) and input-method window position.
    virtual void UpdateCaretDisplay() = 0;
    // FileTypeLabel: "C", "C++", "ASM" or "TXT".
    virtual void SetTypeLabel(const std::string& label) = 0;

    // CaretPositionLabel: "行：" line "  桁：" column.
    virtual void SetCaretLabel(const std::string& text) = 0;
    // Where the input method's composition window goes, in text-pane pixels.
    virtual void SetCompositionPosition(int x, int y) = 0;

    // The text pane (TextPane) and the margin strip (LineNumberPane) to paint on, and the text
    // pane's size in pixels. The canvases may be null before the window has a back buffer.
    virtual platform::Canvas* TextCanvas() = 0;
    virtual platform::Canvas* MarginCanvas() = 0;
    virtual int TextPaneWidth() const = 0;
    virtual int TextPaneHeight() const = 0;

    // Lets pending window events run inside a long operation.
    virtual void LetPendingEventsRun() = 0;
    // Busy cursor and the "チェック" notice while a long document is analysed.
    virtual void ShowBusyNotice(const std::string& caption, const std::string& typeLabel) = 0;
    virtual void HideBusyNotice() = 0;

    // The function list was refilled: set up its scroll bar from the entry count and repaint
    // the pane with no row highlighted.
    virtual void RepaintFunctionList() {}
};

}  // namespace torvic
