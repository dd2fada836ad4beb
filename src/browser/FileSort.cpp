// The order of the browser's file list.
#include "browser/FileSort.h"

#include <algorithm>
#include <array>

namespace torvic {

namespace {

int Sign(int c) { return c < 0 ? -1 : c > 0 ? 1 : 0; }

}  // namespace

int SortKeyOfColumn(int column) {
    static constexpr std::array<int, 4> kKeys{kSortName, kSortExtension, kSortSize, kSortDate};
    return column >= 0 && column < static_cast<int>(kKeys.size())
               ? kKeys[static_cast<size_t>(column)]
               : kSortExtension;
}

void ColumnClicked(SortState& state, int column) {
    const int key = SortKeyOfColumn(column);
    if (key == state.LastSortKey) state.SortDirection = -state.SortDirection;
    state.LastSortKey = key;
    state.SortKey = key;
}

int OrderOf(const FileEntry& a, const FileEntry& b, int key) {
    switch (key) {
        case kSortExtension:
            if (a.Extension != b.Extension) return Sign(a.Extension.compare(b.Extension));
            return Sign(a.NameKey.compare(b.NameKey));
        case kSortName:
            return Sign(a.NameKey.compare(b.NameKey));
        case kSortSize:
            // By the texts as shown: a longer number is a larger one, and among numbers of
            // one length the text order is the number order.
            if (a.SizeText.size() != b.SizeText.size())
                return a.SizeText.size() > b.SizeText.size() ? -1 : 1;
            return -Sign(a.SizeText.compare(b.SizeText));
        case kSortDate:
            return -Sign(a.DateText.compare(b.DateText));
        default:
            return 0;
    }
}

void SortEntries(std::vector<FileEntry>& files, const SortState& state) {
    const int key = state.SortKey;
    const int d = state.SortDirection;
    std::stable_sort(files.begin(), files.end(), [&](const FileEntry& a, const FileEntry& b) {
        return d * OrderOf(a, b, key) < 0;
    });
}

}  // namespace torvic
