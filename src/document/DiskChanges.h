// Files changed on disk by other programs (version control, build tools, other editors)
// while a document holds them: noticing it, asking before a save writes over it, and
// reading such a file again.
#pragma once

#include <string>

#include "document/DocumentState.h"

namespace platform {
struct FileAttributes;
}

namespace torvic {

enum class DiskChange {
    None,      // the file is the one read or last saved (or no version of it is known)
    Changed,   // written, truncated or replaced since
    Vanished,  // removed or renamed away since
};

// The version of the file at `path` that `attrs`, taken of it, tell (only its path when it
// does not exist).
FileVersion VersionOf(const std::string& path, const platform::FileAttributes& attrs);
// The version of the file at `path` as it is now (links followed).
FileVersion VersionOnDiskNow(const std::string& path);
// Remembers `attrs`, taken of `path` before it was read, as the version the document
// holds. Taken before the read, a write that comes during it still shows as a change later.
void RememberVersionRead(DocumentState& doc, const std::string& path,
                         const platform::FileAttributes& attrs);
// Remembers the file now at doc.FilePath as the version the document holds (after a save).
void RememberVersionSaved(DocumentState& doc);

DiskChange DiskChangeOf(const DocumentState& doc);

// Before a save writes doc.FilePath: asks whether to write over a file another program
// changed or put there, and says that a vanished file is written anew; asks again about what
// another program did while the question was shown. False when the user keeps the other
// program's file.
bool ConfirmSaveOverDiskChange(DocumentState& doc);

// What a document window coming to the front does about its file: each change is told once,
// as a question to read the file again (for a document with edits of its own, saying that
// they are not saved and stay one undo away); a removed file is told of. True when the user
// wants the file read again.
bool OfferReloadAfterDiskChange(DocumentState& doc);

// Puts the text of `fresh`, the document's file just read again, in place of the document's
// as one undo step (a change too large for the undo ring forgets the history instead), with
// what `fresh` knows of the file; the document is then unmodified unless converted from
// UTF-8. The caller rescans the text.
void TakeTextReadAgain(DocumentState& doc, DocumentState& fresh);

}  // namespace torvic
