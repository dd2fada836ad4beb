// Finding the search string of a document downwards and upwards, selecting the match and
// scrolling it into view, repeating a search, and the find run through all open documents.
#pragma once

#include <string>

#include "document/DocumentState.h"
#include "view/DocumentWindowRules.h"
#include "search/SearchHost.h"

namespace torvic {

// Where the first line examined is searched from: from the caret ("カーソル位置から", and
// every repeated search), or from the first column downwards / the end upwards
// ("先頭（末）から", and every further document of an all-files run).
enum class SearchStart { FromCaret, FromEdge };


// Scrolls so that line i is on the page and puts the caret row on it.
void PlaceFoundLine(DocumentState& doc, int i);

// Search from SearchLine downwards / upwards; 1 when found (the match is selected, the caret
// stands after it, and it is scrolled into view), 0 when not (SearchLine is then LastLine /
// 0).
int FindForward(DocumentState& doc, SearchStart start = SearchStart::FromCaret);
int FindBackward(DocumentState& doc, SearchStart start = SearchStart::FromCaret);

// For building the search list: moves SearchLine to the next line from SearchLine on that
// holds a match (1), or to LastLine when none is left (0). Only downwards is supported.
int NextMatchLine(DocumentState& doc, bool downwards);

// Repeats the document's search in its direction (F3, the up and down commands). Without a
// search string it opens the find dialog. quiet: part of an all-files run, so the search
// goes on from SearchLine and a failure is not reported.
int FindAgain(DocumentState& doc, bool quiet, SearchHost& host,
              SearchStart start = SearchStart::FromCaret);

// What the find dialog's confirmation does to the document it was opened for, and the
// search that follows. An empty search string (cancel) only restarts the caret timer.
int ApplyFindRequest(DocumentState& doc, const SearchRequest& request, bool quiet,
                     SearchHost& host);

// FindStart after its dialog closed: the search in the active document, then, with
// "開いている全ファイル", the run through the other documents. `run` was begun by the dialog.
int FindStartAfterDialog(SearchHost& host, AllFilesRun& run, const SearchRequest& request);

// The all-files find loop: activates the least recently active document, searches it from
// the top, and goes on until a match is found (1) or the run is back at its start (0).
int FindInOtherDocuments(SearchHost& host, AllFilesRun& run, const SearchRequest& request);

// The main window's "下に検索" and "上に検索". `findDialog` is the find dialog's present
// state (its search string and check boxes).
int FindToBottom(SearchHost& host, AllFilesRun& run, const SearchRequest& findDialog);
int FindToTop(SearchHost& host);

// SearchTextLabel texts, UTF-8: "検索：" or "Ｇ検索：" + search string, and for replacing
// + " <- 置換：" + replacement.
std::string SearchLabelText(bool allFiles, const std::string& searchText);
std::string ReplaceLabelText(bool allFiles, const std::string& searchText,
                             const std::string& replaceText);

// The messages of a failed search.
void ShowFindNotFound(DocumentState& doc);
void ShowAllFilesSearched(DocumentState& doc, const std::string& searchText);
void ShowReplaceNotFound(DocumentState& doc);

// Screen cells taken by the bytes of `line` before column `col` (TABs to their stops).
int CellsBeforeColumn(const std::string& line, int col, int tabWidth);

}  // namespace torvic
