// Replacing the selected match, the replace confirmation's steps, and the replace run in one
// document and through all open documents.
#pragma once

#include "document/DocumentState.h"
#include "search/FindEngine.h"
#include "search/SearchHost.h"

namespace torvic {

// Replaces the selection with ReplaceText as if it were typed: CR breaks the line (when the
// line table is full the rest is dropped), TAB and every byte above 31 are inserted, other
// control bytes are dropped. Each step is recorded for undo. False when there was no
// selection (nothing changes).
bool ReplaceSelection(DocumentState& doc, ReplaceEditing& editing);

// One step of the confirmation: action 1 replaces the selected match and finds the next one,
// action 0 skips it. Returns whether a next match was found.
int ConfirmStep(DocumentState& doc, int action, ReplaceEditing& editing);

// A button of the confirmation ReplaceConfirmDialog: 1 "置き換え", 0 "スキップ", -1 "終了". Returns true
// when the dialog closes (after "終了", or when no further match is left).
bool PressConfirmButton(DocumentState& doc, int choice, ReplaceEditing& editing);

// What the replace dialog's confirmation does to the document it was opened for, and the
// confirmation loop that follows. Returns -1 when ended by "終了"; in an all-files run 0 when
// this document has no further match (without a message when quiet); outside an all-files
// run always -1.
int ApplyReplaceRequest(DocumentState& doc, const SearchRequest& request, bool quiet,
                        SearchHost& host);

// The confirmation loop in a further document of an all-files run: its ConfirmResult, or 0
// when it holds no match.
int ReplaceInDocument(DocumentState& d, SearchHost& host);

// RePlaceStart after its dialog closed: the replacements in the active document, then, with
// "開いている全ファイル", in the other documents until the run is back at its start or is
// ended by "終了". `run` was begun by the dialog.
int ReplaceStartAfterDialog(SearchHost& host, AllFilesRun& run, const SearchRequest& request);

}  // namespace torvic
