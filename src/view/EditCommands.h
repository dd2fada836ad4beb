// Editing commands beyond typing: deletions and joins, line breaks with auto-indent, word
// and line deletion, the selection, the clipboard, indentation, and the line commands.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "document/DocumentState.h"

namespace platform {
class Clipboard;
}

namespace torvic {

void DeleteForward(DocumentState& doc);       // Delete
void DeleteBackward(DocumentState& doc);      // Backspace
void BreakLine(DocumentState& doc);           // Enter
void DeleteWordForward(DocumentState& doc);   // Ctrl+Delete, Ctrl+T
void DeleteWordBackward(DocumentState& doc);  // Ctrl+Backspace
void DeleteSelection(DocumentState& doc);
// The selection's text goes, without analysis or repaint (before an insertion).
void DeleteSelectionForInsert(DocumentState& doc);
void KeepViewFilled(DocumentState& doc);

// Cut1, Copy1, Paste1 and the main window's EditCut1, EditCopy1, EditPaste1.
void CopySelection(DocumentState& doc, platform::Clipboard& clipboard);
void CutSelection(DocumentState& doc, platform::Clipboard& clipboard);
void PasteClipboard(DocumentState& doc, platform::Clipboard& clipboard);
// Puts CP932 text on the clipboard: converted to Unicode for other programs, and as the
// exact bytes, which a paste in any window of this program prefers.
void PutOnClipboard(platform::Clipboard& clipboard, const std::string& cp932);
// Inserts CP932 text at the caret by the paste rule (CR breaks the line, other control
// bytes but TAB are dropped), recording undo; the caret ends after the text. At a CR that
// finds the line table full the message is shown and the insertion stops; what was
// inserted stays. The caller rescans and repaints.
struct TextInsertion {
    bool Changed = false;  // undo records were made
    bool Complete = true;  // false when the line table stopped it
};
TextInsertion InsertTextAtCaret(DocumentState& doc, std::string_view cp932);

// Lines of a line selection, each command one undo step of its own; the caller repaints
// (TABInsert, TABDelete, Ctrl+Right, Ctrl+Left).
void IndentLines(DocumentState& doc);
void UnindentLines(DocumentState& doc);

void KillToLineEnd(DocumentState& doc);       // Ctrl+K
void InsertBlankLine(DocumentState& doc);     // Ctrl+N
void DeleteCaretLine(DocumentState& doc);     // Ctrl+Y
void DuplicateCaretLine(DocumentState& doc);  // Shift+F10

// The function-list pane's pop-up, acting on the whole-line selection of one function.
void FunctionEditCut(DocumentState& doc, platform::Clipboard& clipboard);
void FunctionEditCopy(DocumentState& doc, platform::Clipboard& clipboard);
void FunctionEditPasteT(DocumentState& doc, platform::Clipboard& clipboard);  // above it
void FunctionEditPasteB(DocumentState& doc, platform::Clipboard& clipboard);  // below it

// The editing items of the text pane's and the function-list pane's pop-up menus, by the
// items' names: each runs on the document and repaints what it changed. The document
// window wires its items from this table.
struct PopupEditCommand {
    const char* Item;
    void (*Run)(DocumentState& doc, platform::Clipboard& clipboard);
};
std::span<const PopupEditCommand> PopupEditCommands();

}  // namespace torvic
