// The navigator's search list: one file row per searched document and one row per line that
// holds the search string, filled by a find run with "リストを作成"; the texts its rows are
// painted with and where a click on a row leads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "navigator/RowPainter.h"

namespace torvic {

inline constexpr int kSearchListCapacity = 1000;

struct SearchListRow {
    std::string Text;       // file row: the document's path (its bytes); hit row: the line
    std::int16_t Line = 0;  // 1-based line of a hit row, 0 for a file row
    std::uint8_t Kind = 0;  // 0 file row, 1 hit row; the row's depth in the tree drawing
};

class SearchList : public NavigatorRows {
public:
    SearchList() { rows_.reserve(kSearchListCapacity); }

    void ClearSearchList();
    // 1 when stored, 0 when the table is full (the row is dropped and Overflowed is set);
    // a file row needs room for a hit row after it.
    int AddSearchListRow(const std::string& text, int line);
    // "  [" + hit rows + "]", added to the label after a run.
    std::string SearchListCountText() const;

    int Count() const { return static_cast<int>(rows_.size()); }
    const SearchListRow& Row(int k) const { return rows_[static_cast<size_t>(k)]; }

    // NavigatorRows
    int RowCount() const override { return Count(); }
    int DepthOfRow(int k) const override { return Row(k).Kind; }
    std::string RowText(int k) const override;
    bool IsBoxRow(int k) const override { return Row(k).Kind == 0; }
    bool BoxShowsPlus(int) const override { return false; }
    platform::Rgb SignColour() const override;

    // The document (index into `captions`, activation order) a click on row k leads to, -1
    // for none: for a hit row the document of its file row, for a file row the first one
    // the row names.
    int DocumentOfRow(int k, const std::vector<std::string>& captions) const;

    // The document of that caption closed: the file rows that name it, and no document
    // still open, go with their hit rows, which could lead nowhere now. The highlight stays
    // on its row or goes when its row went; false when nothing was dropped.
    bool DropDocument(const std::string& caption, const std::vector<std::string>& openCaptions);

    // The next hit row after `from` (step 1) or the one before it (step -1), -1 when there is
    // none that way; from -1 the first hit (step 1) or the last.
    int NextHitRow(int from, int step) const;

    int SearchListHits = 0;
    bool Overflowed = false;  // SearchLabel shows yellow
    int SearchListTop = 0;
    int SearchListRows = 0;
    int LeftCells = 0;
    int Highlighted = -1;  // the row the keys and F4 stand on, -1 none
    TreeDepthPositions Depths;

private:
    std::vector<SearchListRow> rows_;
};

// "[   1]" .. "[10000]": the line number right-aligned in a field of four.
std::string LineNumberField(int line);

// A click counts on the row's text, right of its tree glyph.
bool ClickOnRowText(int x, int depth, int cellWidth, int leftCells);

// A file row's text or a file list row's path names this document's caption: a full path
// (starting with "/") when it equals it, a bare name when the caption contains it. Letter
// case counts: Foo.c and foo.c are two files.
bool NamesCaption(const std::string& text, bool fullPath, const std::string& caption);

}  // namespace torvic
