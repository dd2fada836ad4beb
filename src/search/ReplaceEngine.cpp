// Replacing: the confirmation's steps and the replace run in one document and through all
// open documents.
#include "search/ReplaceEngine.h"

#include <algorithm>

#include "document/BraceDepths.h"
#include "document/CaretAndScroll.h"
#include "document/CommentStates.h"
#include "document/DocumentView.h"
#include "document/LineTable.h"
#include "document/TextEdits.h"
#include "document/Undo.h"
#include "platform/DialogService.h"
#include "platform/Encoding.h"
#include "search/MatchCache.h"

namespace torvic {

bool ReplaceSelection(DocumentState& doc, ReplaceEditing& editing) {
    if (!doc.HasSelection()) return false;
    editing.DeleteSelectionForInsert(doc);
    const int firstLine = doc.CaretLine();
    const int linesBefore = doc.LastLine;
    // The replacement goes in as typed: a CR breaks the line at the caret, other control
    // bytes are dropped, and each run of text between breaks goes in at once, so that a
    // double-byte character never stands split in a line.
    std::string run;
    auto insertRun = [&doc, &run] {
        if (run.empty()) return;
        if (InsertBytes(doc, doc.CaretLine(), doc.Caret.Col, run)) {
            doc.Caret.Col += static_cast<int>(run.size());
            FinishUndo(doc);
        }
        run.clear();
    };
    for (const char ch : doc.ReplaceText) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == '\r') {
            insertRun();
            if (!AddLine(doc)) break;
            SplitChangedLineAtCaret(doc);
            FinishUndo(doc);
        } else if (b == '\t' || b > 31) {
            run += ch;
        }
    }
    insertRun();
    MarkDocumentChanged(doc);
    const int lastLine = doc.CaretLine();
    RescanComments(doc, firstLine, lastLine + 1);
    ComputeNestDepth(doc, firstLine, lastLine + 1);
    if (doc.LastLine != linesBefore) UpdateLineScrollRange(doc);
    // Collapsing also brings the scroll bar to TopLine and repaints.
    CollapseSelection(doc);
    return true;
}

int ConfirmStep(DocumentState& doc, int action, ReplaceEditing& editing) {
    if (action == 1) {
        const bool cached = MatchCacheHolds(doc, doc.Selection.Start.Line);
        const int matchEnd = std::max(doc.Selection.Start.Col, doc.Selection.End.Col);
        if (!ReplaceSelection(doc, editing)) {
            // The match shown is no longer selected: going on would leave it as it was while
            // the run reports every match handled.
            DialogsOf(doc).ShowMessage("検索文字 " + platform::Cp932ToUtf8(doc.SearchText) +
                                           " が選択されていないため、置き換えられませんでした",
                                       "置換");
            return 0;
        }
        if (cached) {
            // Measured from the caret rather than from the replacement's length, since
            // dropped control bytes take no room.
            ShiftMatchCache(doc, doc.Caret.Col - matchEnd);
        } else {
            ClearMatchCache(doc);
        }
        // A replacement with a line break leaves the caret on a later line.
        doc.SearchLine = doc.CaretLine();
    }
    return FindForward(doc);
}

bool PressConfirmButton(DocumentState& doc, int choice, ReplaceEditing& editing) {
    if (choice != 0 && choice != 1) return true;
    return ConfirmStep(doc, choice, editing) == 0;
}

int ApplyReplaceRequest(DocumentState& doc, const SearchRequest& request, bool quiet,
                        SearchHost& host) {
    // A document that takes no edits (a UTF-8 file kept for reading) is passed over.
    if (request.DialogSearchText.empty() || !TakesEdits(doc)) {
        host.RestartCaretTimer(doc);
        return 0;
    }
    doc.SearchText = request.DialogSearchText;
    doc.ReplaceText = request.DialogReplaceText;
    host.SetSearchLabel(doc, ReplaceLabelText(request.AllFiles, doc.SearchText, doc.ReplaceText));
    doc.SearchWholeWord = request.WholeWord;
    doc.SearchCaseSensitive = request.CaseSensitive;
    doc.SearchBackward = false;
    doc.SearchLine = request.FromEdge ? 0 : doc.CaretLine();
    const SearchStart start = request.FromEdge ? SearchStart::FromEdge : SearchStart::FromCaret;
    int b = FindForward(doc, start);
    int result = 0;
    for (;;) {
        if (b == 0) {
            if (!(request.AllFiles && quiet)) ShowReplaceNotFound(doc);
            result = 0;
            break;
        }
        if (host.ShowReplaceConfirmation(doc) == -1) {
            result = -1;
            break;
        }
        // The confirmation stays open while matches remain, so none is left now.
        b = 0;
    }
    return request.AllFiles ? result : -1;
}

int ReplaceInDocument(DocumentState& d, SearchHost& host) {
    if (!TakesEdits(d) || FindForward(d, SearchStart::FromEdge) == 0) return 0;
    return host.ShowReplaceConfirmation(d);
}

int ReplaceStartAfterDialog(SearchHost& host, AllFilesRun& run, const SearchRequest& request) {
    if (host.DocumentCount() == 0) return 0;
    int a = ApplyReplaceRequest(host.DocumentInActivationOrder(0), request, true, host);
    if (a == -1 || request.DialogSearchText.empty()) return a;
    while (run.SearchFileCounter < host.DocumentCount()) {
        host.ActivateDocument(host.DocumentInActivationOrder(host.DocumentCount() - 1));
        DocumentState& d = host.DocumentInActivationOrder(0);
        if (&d == run.SearchStartDocument) {
            a = 0;
            break;
        }
        d.SearchText = request.DialogSearchText;
        d.ReplaceText = request.DialogReplaceText;
        host.SetSearchLabel(d, ReplaceLabelText(true, d.SearchText, d.ReplaceText));
        d.SearchWholeWord = request.WholeWord;
        d.SearchCaseSensitive = request.CaseSensitive;
        d.SearchBackward = false;
        d.SearchLine = 0;
        a = ReplaceInDocument(d, host);
        if (a == -1) break;
        ++run.SearchFileCounter;
    }
    if (a == 0) ShowAllFilesSearched(host.DocumentInActivationOrder(0), request.DialogSearchText);
    return a;
}

}  // namespace torvic
