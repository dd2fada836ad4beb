// The document window's key handling without a window: a document, a text pane of fixed size
// painted into a grid of cells, and a clipboard of its own, driven by parsed key presses in
// the order the window hands them to the editing code.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "document/DocumentState.h"
#include "view/KeyNames.h"
#include "view/TextPaneGestures.h"

namespace torvic {

// The pane the keys act in: its size decides where Down scrolls and Ctrl+End puts the caret.
inline constexpr int kDriverPaneRows = 25;
inline constexpr int kDriverPaneColumns = 80;

class KeyDriver {
public:
    KeyDriver();
    ~KeyDriver();
    KeyDriver(const KeyDriver&) = delete;
    KeyDriver& operator=(const KeyDriver&) = delete;

    // Reads the file as the editor opens it and paints the pane; false when it cannot be read.
    bool Open(const std::string& path);
    // Why the token needs a real window (a dialog, the completion pop-up, another pane), or
    // empty when the driver runs it.
    static std::string NeedsWindow(const KeyToken& token);
    // Runs the tokens, the editor's 200 ms pause passing between two tokens. Returns the
    // typed texts the editor refused (a character without a Shift-JIS form: it beeps).
    std::vector<std::string> Run(const std::vector<KeyToken>& tokens);
    // How many errors the editor showed (on the standard error stream) during the last Run:
    // each one a key it refused, such as Return in a full document.
    int ErrorsShown() const { return errorsShown_; }

    // The bytes a save would write now.
    std::string SavedBytes() const;
    // Text pane row `row` (0 at the top) as painted: CP932 bytes, trailing blanks dropped.
    std::string PaintedRow(int row) const;
    DocumentState& Document() { return *doc_; }

private:
    class Pane;
    void Press(const KeyPress& press);
    void PauseAfterKeys();

    std::unique_ptr<DocumentState> doc_;
    // Before pane_, which reads it.
    TextPaneGestures gestures_;
    std::unique_ptr<Pane> pane_;
    std::vector<std::string> refused_;
    int errorsShown_ = 0;
};

}  // namespace torvic
