// Finding downwards and upwards in a document, repeating a find, and the find through all
// open documents.
#include "search/FindEngine.h"

#include <algorithm>

#include "document/DocumentView.h"
#include "document/ShiftJis.h"
#include "platform/DialogService.h"
#include "platform/Encoding.h"
#include "platform/FileNames.h"
#include "search/LineMatcher.h"
#include "search/MatchCache.h"

namespace torvic {

namespace {

int SearchLength(const DocumentState& doc) { return static_cast<int>(doc.SearchText.size()); }

// Selects the match at column c of line i, scrolls it into view and keeps the caret
// horizontally visible.
void ShowMatch(DocumentState& doc, int i, int c) {
    // The search length in bytes: the selection ends this far after the match's start column, and
    // the caret is placed there, after the match, so that a repeated forward find starts past it.
    const int n = SearchLength(doc);
    PlaceFoundLine(doc, i);
    doc.Selection.Start.Line = doc.Selection.End.Line = i;
    doc.Selection.Start.Col = c;
    doc.Selection.End.Col = doc.Caret.Col = c + n;
    DocumentView* view = doc.View;
    if (view) {
        // A view scrolled elsewhere is moved to the new TopLine; one already there is only
        // repainted, so the new selection shows either way.
        if (view->LineScrollPosition() != doc.TopLine) {
            view->SetLineScrollPosition(doc.TopLine);
        } else {
            view->RepaintText();
        }
    }
    doc.Caret.ScreenCol =
        CellsBeforeColumn(doc.Lines[static_cast<size_t>(i)], doc.Caret.Col, doc.TabWidth);
    if (!view) return;
    // The CharWidth check keeps the division below from dividing by zero; without a width the
    // horizontal scroll is left alone.
    if (doc.CharWidth > 0) {
        const int visible = view->TextPaneWidth() / doc.CharWidth;
        // Caret past the right edge: with 80 visible cells, LeftCol 0 and ScreenCol 100, LeftCol
        // becomes 100 - 80 + 10 = 30, so the caret stands 10 cells in from the right edge.
        if (visible + doc.LeftCol < doc.Caret.ScreenCol) {
            doc.LeftCol = doc.Caret.ScreenCol - visible + 10;
        } else if (doc.Caret.ScreenCol - n < doc.LeftCol) {
            doc.LeftCol = std::max(0, doc.Caret.ScreenCol - n);
        }
        view->SetColumnScrollPosition(doc.LeftCol);
    }
    view->UpdateCaretDisplay();
}

void ArmForAllFilesRun(DocumentState& d, const SearchRequest& request, SearchHost& host) {
    d.SearchText = request.DialogSearchText;
    host.SetSearchLabel(d, SearchLabelText(true, d.SearchText));
    d.SearchWholeWord = request.WholeWord;
    d.SearchCaseSensitive = request.CaseSensitive;
    d.SearchBackward = false;
    d.SearchLine = 0;
}

// A document's rows in the search list: its file row, then one hit row for every line from
// SearchLine down that holds a match. A document without a match has no row: a list of
// every file searched would bury the few that matter. No match is selected and the view
// does not move.
void ListDocument(DocumentState& doc, SearchHost& host) {
    bool fileRowAdded = false;
    // SearchLine is advanced past each hit line below, so the next NextMatchLine call starts on
    // the following line; without the increment the same line would be listed forever.
    while (NextMatchLine(doc, true) != 0) {
        if (!fileRowAdded) host.AddSearchListRow(doc.FilePath, 0);
        fileRowAdded = true;
        // The line number is one-based, SearchLine + 1; the file row gets 0.
        host.AddSearchListRow(doc.Lines[static_cast<size_t>(doc.SearchLine)], doc.SearchLine + 1);
        ++doc.SearchLine;
    }
    doc.Selection.Start.Col = doc.Selection.End.Col = 1;
}

}  // namespace

int CellsBeforeColumn(const std::string& line, int col, int tabWidth) {
    const int tab = std::max(1, tabWidth);
    // Columns are one-based: col 1 counts no bytes, col 5 counts the first 4, clamped to the
    // line's length.
    const size_t end = std::min(line.size(), static_cast<size_t>(std::max(0, col - 1)));
    int cells = 0;
    size_t i = 0;
    while (i < end) {
        const auto b = static_cast<unsigned char>(line[i]);
        if (b == '\t') {
            // Advances to the next tab stop: with a width of 4 and 5 cells so far, 5 + (4 - 5 % 4)
            // = 8.
            cells += tab - cells % tab;
            ++i;
        } else if (IsLeadByte(b) && i + 1 < line.size()) {
            cells += 2;
            i += 2;
        } else {
            ++cells;
            ++i;
        }
    }
    return cells;
}

void PlaceFoundLine(DocumentState& doc, int i) {
    // No scroll when line i is at or below TopLine and everything from TopLine to LastLine fits on
    // the page; the caret row is i's offset from TopLine.
    if (i >= doc.TopLine && doc.LastLine < doc.TopLine + doc.VisibleRows) {
        doc.Caret.Row = i - doc.TopLine;
    } else if (i > doc.LastLine - doc.VisibleRows) {
        doc.TopLine = std::max(0, doc.LastLine - doc.VisibleRows);
        doc.Caret.Row = i - doc.TopLine;
    } else {
        // Else the line is centred: i 50 with 30 rows gives row 15 and TopLine 35; a line above
        // row 30 keeps row i and TopLine 0.
        doc.Caret.Row = i >= doc.VisibleRows ? doc.VisibleRows / 2 : i;
        doc.TopLine = i - doc.Caret.Row;
    }
}

int FindForward(DocumentState& doc, SearchStart start) {
    if (doc.SearchText.empty()) {
        doc.SearchLine = doc.LastLine;
        return 0;
    }
    LineMatcher matcher(doc.SearchText, doc.SearchCaseSensitive, doc.SearchWholeWord);
    const int first = std::max(0, doc.SearchLine);
    for (int i = first; i <= doc.LastLine; ++i) {
        const int fromCol =
            i == first && start == SearchStart::FromCaret ? std::max(1, doc.Caret.Col) : 1;
        const int c = FindInLineForward(doc, matcher, i, fromCol);
        if (c != 0) {
            doc.SearchLine = i;
            ShowMatch(doc, i, c);
            return 1;
        }
    }
    doc.SearchLine = doc.LastLine;
    return 0;
}

int FindBackward(DocumentState& doc, SearchStart start) {
    if (doc.SearchText.empty()) {
        doc.SearchLine = 0;
        return 0;
    }
    LineMatcher matcher(doc.SearchText, doc.SearchCaseSensitive, doc.SearchWholeWord);
    const int first = std::min(doc.SearchLine, doc.LastLine);
    for (int i = first; i >= 0; --i) {
        // Upwards from the caret, the limit is the caret column minus the search length: for a
        // match selected at column 5 with length 3 (caret at 8) that is 5, its own start column.
        const int beforeCol = i == first && start == SearchStart::FromCaret
                                  ? doc.Caret.Col - SearchLength(doc)
                                  : kUnlimitedColumn;
        const int c = FindInLineBackward(doc, matcher, i, beforeCol);
        if (c != 0) {
            doc.SearchLine = i;
            ShowMatch(doc, i, c);
            return 1;
        }
    }
    doc.SearchLine = 0;
    return 0;
}

int NextMatchLine(DocumentState& doc, bool downwards) {
    // Upwards is never searched here: it always ends with 0 and SearchLine at LastLine.
    if (downwards && !doc.SearchText.empty()) {
        LineMatcher matcher(doc.SearchText, doc.SearchCaseSensitive, doc.SearchWholeWord);
        for (int i = std::max(0, doc.SearchLine); i <= doc.LastLine; ++i) {
            if (FindInLineForward(doc, matcher, i, 1) != 0) {
                doc.SearchLine = i;
                return 1;
            }
        }
    }
    doc.SearchLine = doc.LastLine;
    return 0;
}

int FindAgain(DocumentState& doc, bool quiet, SearchHost& host, SearchStart start) {
    if (doc.SearchText.empty()) {
        host.OpenFindDialog(doc);
        return 0;
    }
    // An ordinary repeat starts from the caret's line; a quiet one keeps the SearchLine its caller
    // set, and its failure is not reported.
    if (!quiet) doc.SearchLine = doc.CaretLine();
    const int r = doc.SearchBackward ? FindBackward(doc, start) : FindForward(doc, start);
    if (r == 0 && !quiet) ShowFindNotFound(doc);
    return r;
}

int ApplyFindRequest(DocumentState& doc, const SearchRequest& request, bool quiet,
                     SearchHost& host) {
    if (request.DialogSearchText.empty()) {
        host.RestartCaretTimer(doc);
        return 0;
    }
    // The list is cleared before the document is armed and listed; in list mode r stays 0.
    if (request.MakeList) host.ClearSearchList(request.DialogSearchText);
    doc.SearchText = request.DialogSearchText;
    host.SetSearchLabel(doc, SearchLabelText(request.AllFiles, doc.SearchText));
    doc.SearchWholeWord = request.WholeWord;
    doc.SearchCaseSensitive = request.CaseSensitive;
    doc.SearchBackward = request.Backward;
    if (!request.FromEdge) {
        doc.SearchLine = doc.CaretLine();
    } else {
        doc.SearchLine = request.Backward ? doc.LastLine : 0;
    }
    int r = 0;
    if (request.MakeList) {
        ListDocument(doc, host);
    } else {
        const SearchStart start = request.FromEdge ? SearchStart::FromEdge : SearchStart::FromCaret;
        r = request.Backward ? FindBackward(doc, start) : FindForward(doc, start);
    }
    // The not-found message is held back only for a quiet all-files search, whose run reports its
    // own end.
    if (r == 0 && (!quiet || !request.AllFiles)) ShowFindNotFound(doc);
    return r;
}

int FindInOtherDocuments(SearchHost& host, AllFilesRun& run, const SearchRequest& request) {
    int r = 0;
    while (run.SearchFileCounter < host.DocumentCount()) {
        // The document at the end of the activation order is activated, which puts it at index 0
        // for the lines below.
        host.ActivateDocument(host.DocumentInActivationOrder(host.DocumentCount() - 1));
        host.LetPendingEventsRun();
        // A document may have been closed while the pending events ran.
        if (host.DocumentCount() == 0) return 0;
        DocumentState& d = host.DocumentInActivationOrder(0);
        // Back at the document the run started from: every document has been tried.
        if (&d == run.SearchStartDocument) return 0;
        ArmForAllFilesRun(d, request, host);
        r = FindAgain(d, true, host, SearchStart::FromEdge);
        // SearchFileCounter also bounds the loop by the document count, should the start document
        // never come round again.
        if (r == 1) return 1;
        ++run.SearchFileCounter;
    }
    return r;
}

int FindStartAfterDialog(SearchHost& host, AllFilesRun& run, const SearchRequest& request) {
    if (host.DocumentCount() == 0) return 0;
    DocumentState& doc = host.DocumentInActivationOrder(0);
    int r = ApplyFindRequest(doc, request, true, host);
    // Nothing more to do for a cancelled dialog, a single-document search, or a match already
    // found in the active document.
    if (request.DialogSearchText.empty() || !request.AllFiles || r != 0) return r;
    if (request.MakeList) {
        // Every other document in activation order, without activating any of them.
        for (run.SearchFileCounter = 1; run.SearchFileCounter < host.DocumentCount();
             ++run.SearchFileCounter) {
            DocumentState& d = host.DocumentInActivationOrder(run.SearchFileCounter);
            ArmForAllFilesRun(d, request, host);
            ListDocument(d, host);
        }
        host.FinishSearchList();
        return 0;
    }
    // The rest of an all-files run always goes downwards, whatever the dialog's direction.
    doc.SearchBackward = false;
    r = FindInOtherDocuments(host, run, request);
    if (r == 0 && host.DocumentCount() > 0) {
        ShowAllFilesSearched(host.DocumentInActivationOrder(0), request.DialogSearchText);
    }
    return r;
}

int FindToBottom(SearchHost& host, AllFilesRun& run, const SearchRequest& findDialog) {
    if (host.DocumentCount() == 0) return 0;
    DocumentState& doc = host.DocumentInActivationOrder(0);
    if (!findDialog.AllFiles) {
        host.SetSearchLabel(doc, SearchLabelText(false, doc.SearchText));
        doc.SearchBackward = false;
        return FindAgain(doc, false, host);
    }
    doc.SearchBackward = false;
    // Quiet, so the search goes on from SearchLine rather than the caret's line, and a miss leads
    // on to the other documents instead of a message.
    int r = FindAgain(doc, true, host);
    if (r == 0 && !findDialog.DialogSearchText.empty()) {
        r = FindInOtherDocuments(host, run, findDialog);
        if (r == 0 && host.DocumentCount() > 0) {
            ShowAllFilesSearched(host.DocumentInActivationOrder(0), findDialog.DialogSearchText);
        }
    }
    return r;
}

int FindToTop(SearchHost& host) {
    if (host.DocumentCount() == 0) return 0;
    DocumentState& doc = host.DocumentInActivationOrder(0);
    host.SetSearchLabel(doc, SearchLabelText(false, doc.SearchText));
    doc.SearchBackward = true;
    return FindAgain(doc, false, host);
}

std::string SearchLabelText(bool allFiles, const std::string& searchText) {
    // The search text is kept in CP932; the label is UTF-8, and the "Ｇ" prefix marks an all-files
    // search.
    return (allFiles ? "Ｇ検索：" : "検索：") + platform::Cp932ToUtf8(searchText);
}

std::string ReplaceLabelText(bool allFiles, const std::string& searchText,
                             const std::string& replaceText) {
    return SearchLabelText(allFiles, searchText) + " <- 置換：" +
           platform::Cp932ToUtf8(replaceText);
}

void ShowFindNotFound(DocumentState& doc) {
    DialogsOf(doc).ShowMessage(platform::ShownFileName(doc.FilePath) + "\r\n検索文字 " +
                                   platform::Cp932ToUtf8(doc.SearchText) + " は、見つかりません",
                               "検索");
}

void ShowAllFilesSearched(DocumentState& doc, const std::string& searchText) {
    DialogsOf(doc).ShowMessage("検索文字 " + platform::Cp932ToUtf8(searchText) +
                                   " 開いているファイルをすべて検索しました。",
                               "検索");
}

void ShowReplaceNotFound(DocumentState& doc) {
    DialogsOf(doc).ShowMessage(
        "検索文字 " + platform::Cp932ToUtf8(doc.SearchText) + " は、見つかりません", "置換");
}

}  // namespace torvic
