// File names as the file system's bytes: how a name is shown in the windows, how a name a
// dialog gives back as text finds its bytes again, and whether two names are one file.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// A name (or a whole path, folder by folder) for showing, in UTF-8: as it is when it is valid
// UTF-8, else read as CP932 when every character has a Unicode form, else with each byte
// that is no UTF-8 written "\xNN". Only for showing: the bytes stay the name.
std::string ShownFileName(std::string_view bytes);

// The same readable form in CP932, for what paints Shift-JIS text (the navigator's rows, the
// printed header): a name already in CP932 bytes comes back as those bytes, a character
// with no CP932 form as "?".
std::string ShownFileNameCp932(std::string_view bytes);

// The name the windows show for a file (tab, title, window menu, navigator's file list):
// ShownFileName, followed by " [SJIS]" when a part of it is read as CP932. Two files whose
// names spell the same text, one in UTF-8 bytes and one in Shift-JIS bytes, then read apart.
std::string MarkedFileName(std::string_view bytes);
// The same in CP932, for what paints Shift-JIS text.
std::string MarkedFileNameCp932(std::string_view bytes);

// The bytes of the path a dialog gives back as UTF-8 text. Part by part, a name that exists
// as typed is kept; otherwise the one entry of the folder that shows as that text (by
// ShownFileName or by `otherShownForm`, the toolkit's own reading of a name) gives its bytes.
// A part that matches no entry stays as typed: a new name. Empty when a part matches several
// entries: the text does not tell which file was chosen.
std::string PathBytesOfShown(std::string_view shown,
                             const std::function<std::string(std::string_view)>& otherShownForm = {});

// The working folder in the file system's bytes, without a trailing "/" (but "/" itself).
std::string CurrentFolder();

// Whether two paths name one existing file (the same device and inode, links followed).
bool SameFileOnDisk(const std::string& a, const std::string& b);

}  // namespace platform
