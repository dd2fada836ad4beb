// Key names and typed text turned into the key presses the document window receives, as a
// US keyboard under X gives them: key code, modifiers held and the event's text.
#include "view/KeyNames.h"

#include <array>
#include <cctype>
#include <string>

#include "platform/Encoding.h"
#include "view/TextPaneKeys.h"

namespace torvic {

namespace {

struct NamedKey {
    const char* Name;
    int Key;
    const char* Text;  // the event's text without Shift
};

// The names xdotool gives these keys (its keysym names), and a few common other spellings.
constexpr std::array<NamedKey, 20> kNamedKeys{{
    {"Return", kKeyEnter, "\r"},
    {"Enter", kKeyEnter, "\r"},
    {"KP_Enter", kKeyEnter, "\r"},
    {"BackSpace", kKeyBackspace, "\b"},
    {"Tab", kKeyTab, "\t"},
    {"Escape", kKeyEscape, "\x1b"},
    {"space", kKeySpace, " "},
    {"Delete", kKeyDelete, "\x7f"},
    {"Insert", kKeyInsert, ""},
    {"Home", kKeyHome, ""},
    {"End", kKeyEnd, ""},
    {"Prior", kKeyPageUp, ""},
    {"Page_Up", kKeyPageUp, ""},
    {"Next", kKeyPageDown, ""},
    {"Page_Down", kKeyPageDown, ""},
    {"Left", kKeyLeft, ""},
    {"Up", kKeyUp, ""},
    {"Right", kKeyRight, ""},
    {"Down", kKeyDown, ""},
    {"ISO_Left_Tab", kKeyTab, ""},  // Shift+Tab under X, which types nothing
}};

// The characters a US keyboard types with Shift held.
constexpr std::string_view kShiftedSymbols = "~!@#$%^&*()_+{}|:\"<>?";
constexpr std::string_view kShiftedDigits = ")!@#$%^&*(";

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

struct NamedModifier {
    const char* Name;
    int Key;
    unsigned Bit;
};

// Super reaches the window as a key it has no code for, and is held as Alt is.
constexpr std::array<NamedModifier, 13> kModifiers{{
    {"ctrl", kKeyControl, kCtrlHeld},
    {"control", kKeyControl, kCtrlHeld},
    {"Control_L", kKeyControl, kCtrlHeld},
    {"Control_R", kKeyControl, kCtrlHeld},
    {"shift", kKeyShift, kShiftHeld},
    {"Shift_L", kKeyShift, kShiftHeld},
    {"Shift_R", kKeyShift, kShiftHeld},
    {"alt", kKeyAlt, kAltHeld},
    {"Alt_L", kKeyAlt, kAltHeld},
    {"Alt_R", kKeyAlt, kAltHeld},
    {"super", kKeyNone, kAltHeld},
    {"Super_L", kKeyNone, kAltHeld},
    {"meta", kKeyNone, kAltHeld},
}};

// The modifier a name stands for: its key code and its bit; false when it is none.
bool ModifierOf(std::string_view name, int& key, unsigned& bit) {
    for (const NamedModifier& m : kModifiers) {
        if (SameLetters(name, m.Name)) {
            key = m.Key;
            bit = m.Bit;
            return true;
        }
    }
    return false;
}

// The key of a name without modifiers; false when the name is unknown.
bool KeyOf(std::string_view name, KeyPress& press) {
    if (name.size() == 1) {
        const auto c = static_cast<unsigned char>(name[0]);
        if (std::isalpha(c)) {
            press.Key = std::toupper(c);
            if (std::isupper(c)) press.Shift |= kShiftHeld;
            press.Text = std::string(1, static_cast<char>(std::tolower(c)));
            return true;
        }
        if (std::isdigit(c)) {
            press.Key = c;
            press.Text = std::string(1, static_cast<char>(c));
            return true;
        }
        return false;
    }
    for (const NamedKey& k : kNamedKeys) {
        if (SameLetters(name, k.Name)) {
            press.Key = k.Key;
            press.Text = k.Text;
            if (SameLetters(name, "ISO_Left_Tab")) press.Shift |= kShiftHeld;
            return true;
        }
    }
    if ((name[0] == 'F' || name[0] == 'f') && name.size() <= 3) {
        int n = 0;
        for (const char c : name.substr(1)) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
            n = n * 10 + (c - '0');
        }
        if (n < 1 || n > 24) return false;
        press.Key = kKeyF1 + n - 1;
        return true;
    }
    return false;
}

// The event's text with the modifiers held: Shift gives the upper row of the key.
void ApplyShiftToText(KeyPress& press) {
    if (!(press.Shift & kShiftHeld) || press.Text.size() != 1) return;
    // The desktop sends Shift+Tab as a key of its own (backwards tab) without text.
    if (press.Key == kKeyTab) {
        press.Text.clear();
        return;
    }
    const auto c = static_cast<unsigned char>(press.Text[0]);
    if (std::isalpha(c)) press.Text[0] = static_cast<char>(std::toupper(c));
    if (std::isdigit(c)) press.Text[0] = kShiftedDigits[c - '0'];
}

std::string ParseKeyName(std::string_view token, KeyPress& press) {
    press.Name = std::string(token);
    size_t start = 0;
    while (true) {
        const size_t plus = token.find('+', start);
        // "ctrl++" would name the plus key: not a key this list knows.
        const std::string_view part = token.substr(start, plus == std::string_view::npos
                                                              ? std::string_view::npos
                                                              : plus - start);
        if (part.empty()) return "empty key name in \"" + press.Name + "\"";
        int key = 0;
        unsigned bit = 0;
        if (plus == std::string_view::npos) {
            if (ModifierOf(part, key, bit)) {
                press.Key = key;  // a modifier key pressed on its own
                press.Shift |= bit;
                return {};
            }
            if (!KeyOf(part, press)) return "unknown key \"" + std::string(part) + "\"";
            ApplyShiftToText(press);
            return {};
        }
        if (!ModifierOf(part, key, bit))
            return "unknown modifier \"" + std::string(part) + "\" in \"" + press.Name + "\"";
        press.Modifiers.push_back(key);
        press.Shift |= bit;
        start = plus + 1;
    }
}

// One typed character (UTF-8) as the key press that types it.
std::string PressOfCharacter(std::string_view ch, KeyPress& press) {
    press.Name = std::string(ch);
    press.Text = std::string(ch);
    const auto c = static_cast<unsigned char>(ch[0]);
    if (ch.size() > 1) {
        press.Key = kKeyNone;
    } else if (c == '\n') {
        press.Key = kKeyEnter;
        press.Text = "\r";
    } else if (c == '\t') {
        press.Key = kKeyTab;
    } else if (c < 0x20 || c == 0x7F) {
        return "control character 0x" + std::string(1, "0123456789ABCDEF"[c >> 4]) +
               "0123456789ABCDEF"[c & 15] + " in typed text";
    } else if (std::isalpha(c)) {
        press.Key = std::toupper(c);
    } else if (std::isdigit(c)) {
        press.Key = c;
    } else if (c == ' ') {
        press.Key = kKeySpace;
    } else {
        press.Key = kKeyNone;
    }
    if (ch.size() == 1 && (std::isupper(c) || kShiftedSymbols.find(static_cast<char>(c)) !=
                                                   std::string_view::npos)) {
        press.Modifiers.push_back(kKeyShift);
        press.Shift = kShiftHeld;
    }
    return {};
}

}  // namespace

ParsedKeys ParseKeys(std::string_view keys) {
    ParsedKeys out;
    auto fail = [&out](std::string message) {
        out.Tokens.clear();
        out.Error = std::move(message);
        return out;
    };
    size_t i = 0;
    while (i < keys.size()) {
        const auto c = static_cast<unsigned char>(keys[i]);
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++i;
            continue;
        }
        KeyToken token;
        if (c == '"') {
            const size_t open = i++;
            std::string text;
            bool closed = false;
            while (i < keys.size()) {
                if (keys[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                if (keys[i] == '\\' && i + 1 < keys.size() && (keys[i + 1] == '"' || keys[i + 1] == '\\'))
                    ++i;
                text += keys[i++];
            }
            if (!closed) return fail("typed text without its closing quote at offset " + std::to_string(open));
            if (!platform::IsValidUtf8(text)) return fail("typed text that is not UTF-8 at offset " + std::to_string(open));
            token.Name = "\"" + text + "\"";
            for (size_t k = 0; k < text.size();) {
                const size_t n = platform::Utf8SequenceAt(text, k);
                KeyPress press;
                std::string error = PressOfCharacter(std::string_view(text).substr(k, n), press);
                if (!error.empty()) return fail(std::move(error));
                token.Presses.push_back(std::move(press));
                k += n;
            }
        } else {
            const size_t start = i;
            while (i < keys.size() && keys[i] != ' ' && keys[i] != '\t' && keys[i] != '\n' &&
                   keys[i] != '\r' && keys[i] != '"')
                ++i;
            KeyPress press;
            std::string error = ParseKeyName(keys.substr(start, i - start), press);
            if (!error.empty()) return fail(std::move(error));
            token.Name = press.Name;
            token.Presses.push_back(std::move(press));
        }
        out.Tokens.push_back(std::move(token));
    }
    return out;
}

std::vector<std::string> KnownKeyNames() {
    std::vector<std::string> names;
    for (const NamedKey& k : kNamedKeys) names.emplace_back(k.Name);
    for (char c = 'a'; c <= 'z'; ++c) names.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c) names.emplace_back(1, c);
    for (int n = 1; n <= 24; ++n) names.push_back("F" + std::to_string(n));
    return names;
}

}  // namespace torvic
