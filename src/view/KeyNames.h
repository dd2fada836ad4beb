// Keys written as text, the way the end-to-end scripts name them ("ctrl+End", "Return",
// "shift+Down", "\"日本\""): parsed into the key presses the document window receives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torvic {

// One key press as the window sees it: the modifier keys pressed first (in order), then the
// key with the modifiers held and the text its event carries (UTF-8; empty for keys without
// text), then all released in reverse order.
struct KeyPress {
    std::vector<int> Modifiers;  // kKeyControl, kKeyShift, kKeyAlt, or kKeyNone for Super
    int Key = 0;
    unsigned Shift = 0;
    std::string Text;
    std::string Name;  // as written, for messages
};

// A token of the key list: one key press with modifiers, or quoted text typed as a typist
// types it, one key press per character, with no pause in between.
struct KeyToken {
    std::vector<KeyPress> Presses;
    std::string Name;
};

struct ParsedKeys {
    std::vector<KeyToken> Tokens;
    std::string Error;  // empty when the whole list was understood
};

// Tokens are separated by blanks. A token in double quotes is text (UTF-8), where a backslash
// before a quote or a backslash makes it part of the text, a line break types Return and a TAB types Tab.
// Any other token is a key name, with modifiers (ctrl, shift, alt, super) joined by "+".
ParsedKeys ParseKeys(std::string_view keys);

// Every key name ParseKeys knows without modifiers (letters in lower case): the named keys
// in all their spellings, the letters, the digits and F1 to F24.
std::vector<std::string> KnownKeyNames();

}  // namespace torvic
