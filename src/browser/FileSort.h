// The order of the browser's file list: the four column keys, the direction that flips when
// the same column is clicked again, and the comparison of two listed files.
#pragma once

#include <vector>

#include "browser/FolderListing.h"

namespace torvic {

enum SortKeyKind { kSortExtension = 0, kSortName = 1, kSortSize = 2, kSortDate = 3 };

struct SortState {
    int SortKey = kSortExtension;
    int SortDirection = 1;
    int LastSortKey = kSortExtension;
};

// The key of the list column ("ファイル名", "拡張子", "サイズ", "日付" in that order).
int SortKeyOfColumn(int column);
// A click on a column: the same key as last time flips the direction.
void ColumnClicked(SortState& state, int column);

// −1 when a comes before b in direction 1, 1 when after, 0 when the key cannot tell them
// apart. Direction 1 is: extensions and names A to Z (names ignoring letter case), larger
// files first, newer files first.
int OrderOf(const FileEntry& a, const FileEntry& b, int key);
// Sorts by the state's key and direction; entries the key cannot tell apart keep their order.
void SortEntries(std::vector<FileEntry>& files, const SortState& state);

}  // namespace torvic
