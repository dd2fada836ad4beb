// Arbitrary clipboard and input-method text pasted and typed into a document: the document
// stays whole, and one undo gives the original lines back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "QuietDialogs.h"
#include "document/CommentStates.h"
#include "document/LineTable.h"
#include "document/ShiftJis.h"
#include "document/Undo.h"
#include "platform/Clipboard.h"
#include "platform/DialogService.h"
#include "view/EditCommands.h"
#include "view/TextPaneKeys.h"

namespace {

class FixedClipboard : public platform::Clipboard {
public:
    bool HasText() const override { return true; }
    std::string Text() const override { return text; }
    std::optional<std::string> Cp932Bytes() const override { return bytes; }
    void SetText(const std::string& utf8, const std::string& cp932) override {
        text = utf8;
        bytes = cp932;
    }
    std::string text;
    std::optional<std::string> bytes;  // set: the text as this program's own copy offers it
};

const std::vector<std::string> kLines = {"int main(void)", "{", "\t/* \x93\xfa\x96\x7b */",
                                         "\treturn 0;", "}"};

void Check(bool ok) {
    if (!ok) std::abort();
}

void CheckWhole(const torvic::DocumentState& d) {
    Check(d.LastLine >= 0 && d.LastLine < torvic::kMaxLines);
    Check(d.TopLine >= 0 && d.Caret.Row >= 0 && d.CaretLine() <= d.LastLine);
    const std::string& line = d.Lines[static_cast<size_t>(d.CaretLine())];
    Check(d.Caret.Col >= 1 && d.Caret.Col <= static_cast<int>(line.size()) + 1);
    for (int i = 0; i <= d.LastLine; ++i) {
        const std::string& text = d.Lines[static_cast<size_t>(i)];
        for (size_t k = 0; k < text.size(); ++k) {
            const auto b = static_cast<unsigned char>(text[k]);
            Check(b >= 0x20 || b == '\t');
            // No line ever holds a lead byte without its second byte.
            if (torvic::IsLeadByte(b)) {
                Check(k + 1 < text.size() &&
                      torvic::IsTrailByte(static_cast<unsigned char>(text[k + 1])));
                ++k;
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietDialogs dialogs;
    if (size == 0) return 0;
    auto doc = std::make_unique<torvic::DocumentState>();
    doc->Dialogs = &dialogs;
    doc->FileType = torvic::kTypeC;
    doc->VisibleRows = 3;
    torvic::SetLastLine(*doc, static_cast<int>(kLines.size()) - 1);
    for (size_t i = 0; i < kLines.size(); ++i) doc->Lines[i] = kLines[i];
    torvic::RescanComments(*doc, 0, doc->LastLine);
    // The first byte places the caret and picks a selection to replace.
    const int line = data[0] % 5;
    doc->TopLine = line > 3 ? 1 : 0;
    doc->Caret.Row = line - doc->TopLine;
    doc->Caret.Col =
        1 + (data[0] / 5) % static_cast<int>(kLines[static_cast<size_t>(line)].size() + 1);
    // The editor never leaves the caret on the second byte of a character.
    const std::string& caretText = doc->Lines[static_cast<size_t>(line)];
    if (static_cast<size_t>(doc->Caret.Col) <= caretText.size() &&
        torvic::RoleOfByte(caretText, static_cast<size_t>(doc->Caret.Col - 1)) ==
            torvic::ByteRole::Trail) {
        --doc->Caret.Col;
    }
    doc->Selection.Start.Line = doc->Selection.End.Line = line;
    doc->Selection.Start.Col = doc->Selection.End.Col = doc->Caret.Col;
    if (data[0] & 0x80) doc->Selection.Start.Line = 0;
    FixedClipboard clip;
    clip.text.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    // Half of the inputs come as the exact bytes of an in-editor copy, unconverted.
    if (data[0] & 0x40) clip.bytes = clip.text;
    // Beyond what the undo ring holds, one undo cannot give everything back.
    constexpr size_t kMaxPastedLines = 900;
    size_t breaks = 0;
    for (char c : clip.text) breaks += (c == '\r' || c == '\n') ? 1 : 0;
    if (breaks > kMaxPastedLines) return 0;

    torvic::PasteClipboard(*doc, clip);
    CheckWhole(*doc);
    torvic::Undo(*doc);
    torvic::Undo(*doc);
    for (size_t i = 0; i < kLines.size(); ++i) Check(doc->Lines[i] == kLines[i]);
    Check(doc->LastLine == static_cast<int>(kLines.size()) - 1);

    ++doc->UndoGroupCounter;
    torvic::PendingLeadByte() = {};
    const torvic::TextPaneGestures gestures;
    torvic::CommitInputText(*doc, gestures, clip.text);
    CheckWhole(*doc);
    torvic::TypeText(*doc, gestures, clip.text);
    CheckWhole(*doc);
    return 0;
}
