// A document in a window-like view for the editing tests: the scroll bar moves TopLine as
// the document window's change handling does, keys go down, type and come up as the window
// routes them.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "document/CommentStates.h"
#include "document/LineTable.h"
#include "document/OpenDocuments.h"
#include "support/MemoryClipboard.h"
#include "support/RecordingView.h"
#include "support/ScriptedDialogs.h"
#include "view/CaretPlacement.h"
#include "view/DocumentWindowRules.h"
#include "view/EditCommands.h"
#include "view/ScreenColumns.h"
#include "view/TextPaneKeys.h"

namespace editortest {

class ScrollingView : public testsupport::RecordingView {
public:
    ScrollingView(torvic::DocumentState& doc, const torvic::TextPaneGestures& gestures)
        : doc_(doc), gestures_(gestures) {}
    void SetLineScrollPosition(int position) override {
        RecordingView::SetLineScrollPosition(position);
        const int top = std::clamp(position, 0, std::max(0, doc_.LastLine - doc_.VisibleRows));
        // Bringing the scroll bar to a TopLine the view cannot show moves the caret line.
        if (position == doc_.TopLine && top != position) ++SyncsOutOfRange;
        torvic::ScrollTopLineTo(doc_, gestures_, position);
        ScrollPos = doc_.TopLine;
    }

    int SyncsOutOfRange = 0;

private:
    torvic::DocumentState& doc_;
    const torvic::TextPaneGestures& gestures_;
};

// The open document windows when only this one is open (Ctrl+I and Ctrl+U).
class OneDocument : public torvic::OpenDocuments {
public:
    explicit OneDocument(torvic::DocumentState& doc) : doc_(doc) {}
    int Count() const override { return 1; }
    torvic::DocumentState& At(int) override { return doc_; }
    void Activate(int) override {}
    bool Save(torvic::DocumentState&) override { return false; }

private:
    torvic::DocumentState& doc_;
};

struct Editor {
    std::unique_ptr<torvic::DocumentState> Doc = std::make_unique<torvic::DocumentState>();
    testsupport::ScriptedDialogs Dialogs;
    testsupport::MemoryClipboard Clipboard;
    torvic::TextPaneGestures Input;
    ScrollingView View{*Doc, Input};

    explicit Editor(const std::vector<std::string>& lines, int visibleRows = 20) {
        Doc->Dialogs = &Dialogs;
        Doc->View = &View;
        Doc->VisibleRows = visibleRows;
        Doc->FileType = torvic::kTypeC;
        Doc->CharWidth = 8;
        Doc->LineHeight = 16;
        View.PaneWidth = 80 * Doc->CharWidth;
        View.PaneHeight = (visibleRows + 1) * Doc->LineHeight;
        torvic::SetLastLine(*Doc, std::max(0, static_cast<int>(lines.size()) - 1));
        for (size_t i = 0; i < lines.size(); ++i) Doc->Lines[i] = lines[i];
        torvic::RescanComments(*Doc, 0, Doc->LastLine);
        torvic::PendingLeadByte() = {};
    }

    // Caret at a 0-based line and 1-based column, no selection.
    void Caret(int line, int col) {
        Doc->TopLine = std::clamp(line - Doc->VisibleRows / 2, 0,
                                  std::max(0, Doc->LastLine - Doc->VisibleRows));
        View.ScrollPos = Doc->TopLine;
        Doc->Caret.Row = line - Doc->TopLine;
        Doc->Caret.Col = col;
        Doc->Selection.Start.Line = Doc->Selection.End.Line = line;
        Doc->Selection.Start.Col = Doc->Selection.End.Col = col;
        Doc->Caret.DesiredScreenCol =
            torvic::ScreenColOf(Doc->Lines[static_cast<size_t>(line)], col, Doc->TabWidth);
    }
    void SelectLines(int from, int to) {  // anchor line, moving-end line
        Caret(to, 1);
        Doc->Selection.Start.Line = from;
        Doc->Selection.End.Line = to;
    }
    void SelectColumns(int line, int from, int to) {
        Caret(line, to);
        Doc->Selection.Start.Col = from;
        Doc->Selection.End.Col = to;
    }

    // A key as the window routes it: down, its text, up.
    void Key(int key, unsigned shift = torvic::kNoModifier, const std::string& text = "") {
        torvic::HandleKeyDown(*Doc, Input, key, shift);
        if (!text.empty()) torvic::TypeText(*Doc, Input, text);
        torvic::HandleKeyUp(*Doc, Input, key);
    }
    void Ctrl(int key) {
        torvic::HandleKeyDown(*Doc, Input, torvic::kKeyControl, torvic::kCtrlHeld);
        Key(key, torvic::kCtrlHeld);
        torvic::HandleKeyUp(*Doc, Input, torvic::kKeyControl);
    }
    // Each character of UTF-8 text typed as its own key.
    void Type(const std::string& text) {
        for (size_t i = 0; i < text.size();) {
            size_t n = 1;
            const auto b = static_cast<unsigned char>(text[i]);
            if (b >= 0xF0)
                n = 4;
            else if (b >= 0xE0)
                n = 3;
            else if (b >= 0xC0)
                n = 2;
            const std::string ch = text.substr(i, n);
            const int key = (ch[0] >= 'a' && ch[0] <= 'z') ? ch[0] - 'a' + 'A' : torvic::kKeyNone;
            Key(key, torvic::kNoModifier, ch);
            i += n;
        }
    }
    void Tick() { ++Doc->UndoGroupCounter; }
    // Wheel notches over the text pane (towards the user is positive) and a drag of the
    // scroll bar's thumb, as the window turns them into scroll bar changes.
    void Wheel(int notches) {
        View.SetLineScrollPosition(torvic::ScrolledTopLine(
            Doc->TopLine, notches * torvic::kWheelLines, Doc->LastLine, Doc->VisibleRows));
    }
    void ScrollBarTo(int position) { View.SetLineScrollPosition(position); }

    int Line() const { return Doc->CaretLine(); }
    std::vector<std::string> Text() const {
        return {Doc->Lines.begin(), Doc->Lines.begin() + Doc->LastLine + 1};
    }
    const std::string& operator[](int line) const { return Doc->Lines[static_cast<size_t>(line)]; }
};

}  // namespace editortest
