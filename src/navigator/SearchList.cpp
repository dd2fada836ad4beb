// The search list's rows, their texts and where a click on one leads.
#include "navigator/SearchList.h"

#include <algorithm>

#include "platform/FileNames.h"
#include "view/TextPanePainter.h"

namespace torvic {

void SearchList::ClearSearchList() {
    rows_.clear();
    SearchListHits = 0;
    Overflowed = false;
    Highlighted = -1;
}

int SearchList::NextHitRow(int from, int step) const {
    // Starting one step outside the list makes the first row looked at row 0 going down, or the
    // last row going up.
    if (from < 0) from = step > 0 ? -1 : Count();
    for (int k = from + step; k >= 0 && k < Count(); k += step) {
        if (Row(k).Kind == 1) return k;
    }
    return -1;
}

int SearchList::AddSearchListRow(const std::string& text, int line) {
    // A file row always has a hit row under it: the last place of the table is for a hit.
    // Once a row is dropped every later one is, or hits would stand under another file.
    if (Overflowed || Count() >= kSearchListCapacity - (line == 0 ? 1 : 0)) {
        // Overflowed stays set until ClearSearchList, so every later row is refused too.
        Overflowed = true;
        return 0;
    }
    size_t start = 0;
    while (text.size() - start > 1 && (text[start] == ' ' || text[start] == '\t')) ++start;
    SearchListRow row;
    row.Text = text.substr(start);
    row.Line = static_cast<std::int16_t>(line);
    row.Kind = line != 0 ? 1 : 0;
    if (row.Kind == 1) ++SearchListHits;
    rows_.push_back(std::move(row));
    return 1;
}

std::string SearchList::SearchListCountText() const {
    return "  [" + std::to_string(SearchListHits) + "]";
}

bool SearchList::DropDocument(const std::string& caption,
                              const std::vector<std::string>& openCaptions) {
    auto names = [](const std::string& text, const std::string& c) {
        return NamesCaption(text, !text.empty() && text[0] == '/', c);
    };
    std::vector<SearchListRow> kept;
    kept.reserve(rows_.size());
    int highlighted = -1;
    bool dropping = false;
    for (int k = 0; k < Count(); ++k) {
        const SearchListRow& row = Row(k);
        // The decision is made on each file row and holds for the hit rows under it, so they go or
        // stay with it. A file row whose text still names another open caption stays.
        if (row.Kind == 0) {
            dropping = names(row.Text, caption) &&
                       std::none_of(openCaptions.begin(), openCaptions.end(),
                                    [&](const std::string& c) { return names(row.Text, c); });
        }
        if (dropping) {
            if (row.Kind == 1) --SearchListHits;
            continue;
        }
        // The highlight moves to its row's new index, and it becomes -1 when its row was dropped.
        if (k == Highlighted) highlighted = static_cast<int>(kept.size());
        kept.push_back(row);
    }
    // Equal sizes mean nothing was dropped, so the rows and the highlight are left untouched.
    if (kept.size() == rows_.size()) return false;
    rows_ = std::move(kept);
    Highlighted = highlighted;
    return true;
}

std::string LineNumberField(int line) {
    const std::string digits = std::to_string(line);
    // 7 gives "[   7]"; 12345 needs no pad and gives "[12345]".
    const size_t pad = digits.size() < 4 ? 4 - digits.size() : 0;
    return "[" + std::string(pad, ' ') + digits + "]";
}

std::string SearchList::RowText(int k) const {
    const SearchListRow& row = Row(k);
    // A file row is indented 3 and drawn lime; a hit row is indented 6, with the line field in
    // aqua and the text in white.
    if (row.Kind == 0) return "   " + ColourEscape(6) + platform::ShownFileNameCp932(row.Text);
    return "      " + ColourEscape(8) + LineNumberField(row.Line) + ColourEscape(2) + row.Text;
}

platform::Rgb SearchList::SignColour() const { return kGrey; }

bool ClickOnRowText(int x, int depth, int cellWidth, int leftCells) {
    return RowPartAt(depth, x, cellWidth, leftCells) == RowPart::Text;
}

bool NamesCaption(const std::string& text, bool fullPath, const std::string& caption) {
    return fullPath ? caption == text : caption.find(text) != std::string::npos;
}

int SearchList::DocumentOfRow(int k, const std::vector<std::string>& captions) const {
    if (k < 0 || k >= Count()) return -1;
    const int n = static_cast<int>(captions.size());
    // A hit row walks up to the nearest file row and matches its text by equality only, even when
    // that text is a bare name.
    if (Row(k).Kind == 1) {
        int f = k;
        while (f >= 0 && Row(f).Kind != 0) --f;
        if (f < 0) return -1;
        const std::string& file = Row(f).Text;
        for (int i = 0; i < n; ++i) {
            if (NamesCaption(file, true, captions[static_cast<size_t>(i)])) return i;
        }
        return -1;
    }
    const std::string& text = Row(k).Text;
    // The first caption that matches wins: by equality for a full path, by containment for a bare
    // name.
    const bool fullPath = !text.empty() && text[0] == '/';
    for (int i = 0; i < n; ++i) {
        if (NamesCaption(text, fullPath, captions[static_cast<size_t>(i)])) return i;
    }
    return -1;
}

}  // namespace torvic
