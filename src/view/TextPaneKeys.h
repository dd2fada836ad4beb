// Keyboard editing of the text pane: the key table, typed characters, caret moves by
// character, line and word, and typed text from key events and the input method.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "document/DocumentState.h"
#include "view/TextPaneGestures.h"

namespace torvic {

// Key codes of the key table: the desktop's virtual-key numbers. Letters and digits are
// their upper-case ASCII codes ('A'..'Z', '0'..'9'); function key Fn is kKeyF1 + n - 1.
enum KeyCode : int {
    kKeyNone = 0,
    kKeyBackspace = 0x08,
    kKeyTab = 0x09,
    kKeyEnter = 0x0D,
    kKeyShift = 0x10,
    kKeyControl = 0x11,
    kKeyAlt = 0x12,
    kKeyEscape = 0x1B,
    kKeySpace = 0x20,
    kKeyPageUp = 0x21,
    kKeyPageDown = 0x22,
    kKeyEnd = 0x23,
    kKeyHome = 0x24,
    kKeyLeft = 0x25,
    kKeyUp = 0x26,
    kKeyRight = 0x27,
    kKeyDown = 0x28,
    kKeyInsert = 0x2D,
    kKeyDelete = 0x2E,
    kKeyK = 'K',
    kKeyN = 'N',
    kKeyT = 'T',
    kKeyY = 'Y',
    kKeyF1 = 0x70,
    kKeyF2 = 0x71,
    kKeyF3 = 0x72,
    kKeyF10 = 0x79,
    kKeyF12 = 0x7B,
};

// Modifier keys held with a key, as bits.
enum ShiftState : unsigned { kNoModifier = 0, kShiftHeld = 1, kCtrlHeld = 2, kAltHeld = 4 };

// What a key asks of the window beyond the document.
struct KeyDownResult {
    bool ToggleFunctionPane = false;  // F2: as FunctionListButton's click
    bool FindAgain = false;           // F3: find the next occurrence
    // Ctrl+Space: comment states and depths are recomputed; the window runs AnalyseSource,
    // then RepaintAll and a repaint of the function-list pane.
    bool AnalyseSource = false;
    bool Refused = false;  // the document takes no edits
};

// One row of the key table: a key with exactly these modifiers held, and what it does. A key
// without a row leaves the text and the selection as they are; its text, if it types any,
// replaces the selection (TypeText).
struct KeyTableRow {
    int Key;
    unsigned Mods;
    void (*Run)(DocumentState& doc, TextPaneGestures& gestures, KeyDownResult& result);
};
std::span<const KeyTableRow> KeyTable();

// Whether the key with these modifiers held may change the text (a document that takes no
// edits refuses it); moving, selecting, copying and finding never do.
bool KeyMayEditText(int key, unsigned mods);

// Key down in the document window (all keys, the modifiers themselves included). In a
// document that takes no edits a key that may edit does nothing and says so (Refused).
KeyDownResult HandleKeyDown(DocumentState& doc, TextPaneGestures& gestures, int key,
                            unsigned shift);
// One byte of a typed character; a double-byte character arrives as lead byte, trail byte.
void HandleChar(DocumentState& doc, const TextPaneGestures& gestures, unsigned char x);

// Ctrl+Down asks for the completion pop-up at key up: the fragment before the caret and
// where the pop-up goes, in text-pane pixels.
struct CompletionRequest {
    bool Open = false;
    std::string Word;  // CP932
    int FirstCol = 1;
    int Length = 0;
    int X = 0;
    int Y = 0;
};
CompletionRequest HandleKeyUp(DocumentState& doc, TextPaneGestures& gestures, int key);
// Replaces the fragment of `request` by the chosen word (CP932); an empty choice changes
// nothing.
void ApplyCompletion(DocumentState& doc, TextPaneGestures& gestures,
                     const CompletionRequest& request, std::string_view chosen);

// Whether a key event's text is typed: only text typed without Alt, Ctrl or Super held (Super
// counts as Alt). Those keys carry their letter's text on X11, yet their combinations only
// keep the caret in view. AltGr comes as the group switch, not as Alt, so its characters
// still type.
inline bool KeyTypesText(unsigned shift) { return (shift & (kCtrlHeld | kAltHeld)) == 0; }

// The text of an ordinary key event, after HandleKeyDown: converted to CP932, replacing the
// selection when it types a character, and fed to HandleChar. False when a character has no
// CP932 form: then nothing changes (the window beeps).
bool TypeText(DocumentState& doc, const TextPaneGestures& gestures, std::string_view utf8);
// Text committed by the input method, which arrives without a key down: typed as above.
bool CommitInputText(DocumentState& doc, const TextPaneGestures& gestures, std::string_view utf8);

void CaretDown(DocumentState& doc, bool extend);
void CaretUp(DocumentState& doc, bool extend);
void CaretRight(DocumentState& doc, bool extend);
void CaretLeft(DocumentState& doc, bool extend);
void WordRight(DocumentState& doc);
void WordLeft(DocumentState& doc);
void DropSelection(DocumentState& doc);
void FollowCaret(DocumentState& doc);

// The first byte of a double-byte character typed until its second byte arrives; one for
// the whole program.
struct PendingLead {
    unsigned char Byte = 0;
    bool Held = false;
};
PendingLead& PendingLeadByte();

}  // namespace torvic
