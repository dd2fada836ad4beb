// What the find and replace engine needs from the windows around it, and what the find and
// replace dialogs hand to it.
#pragma once

#include <string>

#include "document/DocumentState.h"

namespace torvic {

// The main window, the document windows and the replace confirmation, as the engine sees
// them. The main window implements it.
class SearchHost {
public:
    virtual ~SearchHost() = default;

    // The open documents in activation order, most recently active first: number 0 is the
    // active document.
    virtual int DocumentCount() = 0;
    virtual DocumentState& DocumentInActivationOrder(int k) = 0;
    // Makes doc the active document (it becomes number 0).
    virtual void ActivateDocument(DocumentState& doc) = 0;
    virtual void LetPendingEventsRun() = 0;

    // SearchTextLabel of the document window: the current search, UTF-8.
    virtual void SetSearchLabel(DocumentState& doc, const std::string& text) = 0;
    // Shows the replace confirmation ReplaceConfirmDialog modally for doc, whose match is selected; its
    // buttons run PressConfirmButton. Returns its ConfirmResult: 1 replace, 0 skip, -1 end.
    virtual int ShowReplaceConfirmation(DocumentState& doc) = 0;
    // Opens the find dialog for doc as the pop-up command Find1 does.
    virtual void OpenFindDialog(DocumentState& doc) = 0;
    // Restarts the document's caret timer after a cancelled dialog.
    virtual void RestartCaretTimer(DocumentState& doc) = 0;

    // The navigator's search list, which a find with "リストを作成" fills. Without a
    // navigator there is no list and no run makes one.
    // Empties the list and puts the search string (Shift-JIS) over it.
    virtual void ClearSearchList(const std::string& searchText) { (void)searchText; }
    // A file row (the caption, line 0) or a hit row (the line's text, its 1-based number).
    virtual void AddSearchListRow(const std::string& text, int line) {
        (void)text;
        (void)line;
    }
    // The run is over: the hit count goes beside the search string and the list is drawn.
    virtual void FinishSearchList() {}
};

// The editing command that a replacement goes through before it types its text through the
// document's own edits. The editing commands implement it.
class ReplaceEditing {
public:
    virtual ~ReplaceEditing() = default;
    // Deletes the selection without analysis or repaint, the caret at its start.
    virtual void DeleteSelectionForInsert(DocumentState& doc) = 0;
};

// What a find (FindDialog) or replace (ReplaceDialog) dialog gave when it closed. An empty search string
// means it was cancelled.
struct SearchRequest {
    std::string DialogSearchText;   // Shift-JIS
    std::string DialogReplaceText;  // Shift-JIS; the replace dialog only
    bool CaseSensitive = true;      // "大／小文字の区別"
    bool WholeWord = true;          // "ワード検索"
    bool AllFiles = false;          // "開いている全ファイル"
    bool Backward = false;          // "検索方向" is "後方検索"
    bool FromEdge = false;          // "検索開始位置" is "先頭（末）から"
    bool MakeList = false;          // "リストを作成": the find dialog only
};

// Where an all-files run stands: the main window's SearchStartDocument and
// SearchFileCounter. Confirming a find or replace dialog starts a new run; a later
// FindToBottom continues it.
struct AllFilesRun {
    const DocumentState* SearchStartDocument = nullptr;
    int SearchFileCounter = 0;

    void Begin(const DocumentState& active) {
        SearchStartDocument = &active;
        SearchFileCounter = 0;
    }
    // A closing document must not be taken for the start of the run by a later document
    // that happens to get its address.
    void Forget(const DocumentState& closing) {
        if (SearchStartDocument == &closing) SearchStartDocument = nullptr;
    }
};

}  // namespace torvic
