// The texts document commands work with: the forms of an open request, names of new
// documents, folders, tab texts, and the type a document gets from a name it is saved under.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace torvic {

// An open request: a plain file name, a name with "l=" line (and an unused "k=" text), or a
// name whose last "." is followed by "+" line.
struct OpenRequest {
    std::string FileName;
    std::string LineText;      // as written; may be no number at all
    bool HasLineForm = false;  // the "l=" or the "+" form
};
OpenRequest ParseOpenText(std::string_view text);

// The decimal number of a line text; false when it is no number.
bool ParseLineNumber(std::string_view text, int& number);

// NONAME<n>.c in `openPath` with the first n from 1 whose name is not `taken`.
std::string NewDocumentName(const std::string& openPath,
                            const std::function<bool(const std::string&)>& taken);

// The folder a chosen file sets as the last folder: up to and including its last "/";
// empty for a bare name, which leaves the last folder as it was.
std::string FolderOfChosenFile(std::string_view path);
// A document's folder: up to and including the last "/" that is not the first character,
// letter case kept; `openPath` when there is none.
std::string FileDirOf(std::string_view path, const std::string& openPath);

// File names and window captions compare byte for byte: two names that differ only in letter
// case are two files here, and a name's bytes are its identity even when they are no UTF-8.
bool SameFileName(std::string_view a, std::string_view b);

// What a document's tab shows: its caption after the last "/".
std::string TabTextOf(std::string_view caption);

// The type after Save As: the name table applied to the name as typed (after its last "/");
// when no rule holds the type stays. A header name keeps a C or C++ document's type and makes
// any other document C, since a header's content is only looked at when it is read.
int TypeAfterSaveAs(std::string_view typedName, int currentType);

}  // namespace torvic
