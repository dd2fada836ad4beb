// The headless document window: the pane's scroll bar, deferred repaint and caret blink
// as the window keeps them, a canvas that keeps the painted cells, and each key press
// routed down, typed and up as the window routes a Qt key event.
#include "view/KeyDriver.h"

#include <algorithm>
#include <optional>

#include "analysis/CScanner.h"
#include "document/CaretAndScroll.h"
#include "document/DocumentView.h"
#include "document/SourceFile.h"
#include "document/Undo.h"
#include "platform/Canvas.h"
#include "platform/Clipboard.h"
#include "platform/DialogService.h"
#include "view/CaretPlacement.h"
#include "view/ColourOutput.h"
#include "view/EditCommands.h"
#include "view/TextPaneKeys.h"
#include "view/TextPanePainter.h"

namespace torvic {

namespace {

// Cell size of the pane, as the window measures its font: "W" is 7 pixels wide and 16 high,
// and a cell one pixel wider than the glyph.
constexpr int kGlyphWidth = 7;
constexpr int kGlyphHeight = 16;

// A canvas that keeps, for every row of cells, the bytes last drawn on each cell.
class CellCanvas : public platform::Canvas {
public:
    CellCanvas(int rows, int columns, int cellHeight)
        : rows_(static_cast<size_t>(rows), std::string(static_cast<size_t>(columns), ' ')),
          cellHeight_(cellHeight) {}

    void SetFontSize(int) override {}
    void DrawText(int x, int y, std::string_view cp932, platform::Rgb, platform::Rgb, int cellWidth,
                  bool) override {
        Put(x, y, cp932, cellWidth, false);
    }
    void DrawTextOver(int x, int y, std::string_view cp932, platform::Rgb, int cellWidth) override {
        Put(x, y, cp932, cellWidth, true);
    }
    void FillRect(const platform::Rect& r, platform::Rgb) override {
        for (int row = RowAt(r.Top); row * cellHeight_ < r.Bottom && row < Rows(); ++row) {
            if (row < 0) continue;
            std::string& cells = rows_[static_cast<size_t>(row)];
            const int from = std::max(0, r.Left / CellWidth());
            const int to = std::min(static_cast<int>(cells.size()), (r.Right + CellWidth() - 1) / CellWidth());
            for (int c = from; c < to; ++c) cells[static_cast<size_t>(c)] = ' ';
        }
    }
    void DrawLine(int, int, int, int, platform::Rgb, int) override {}
    void InvertLine(int, int, int, int, int) override {}
    void MoveBand(const platform::Rect& source, int dy) override {
        const int first = RowAt(source.Top);
        const int last = RowAt(source.Bottom - 1);
        const int shift = dy / cellHeight_;
        std::vector<std::string> moved = rows_;
        for (int row = first; row <= last; ++row) {
            const int to = row + shift;
            if (row < 0 || row >= Rows() || to < 0 || to >= Rows()) continue;
            moved[static_cast<size_t>(to)] = rows_[static_cast<size_t>(row)];
        }
        rows_ = std::move(moved);
    }
    int TextWidthW() override { return kGlyphWidth; }
    int TextHeightW() override { return kGlyphHeight; }

    std::string Row(int row) const {
        if (row < 0 || row >= Rows()) return {};
        std::string text = rows_[static_cast<size_t>(row)];
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }

private:
    int Rows() const { return static_cast<int>(rows_.size()); }
    int RowAt(int y) const { return y >= 0 ? y / cellHeight_ : -1; }
    static int CellWidth() { return kGlyphWidth + 1; }

    void Put(int x, int y, std::string_view bytes, int cellWidth, bool overBlanks) {
        if (cellWidth <= 0 || y < 0) return;
        const int row = y / cellHeight_;
        if (row >= Rows()) return;
        std::string& cells = rows_[static_cast<size_t>(row)];
        // x may be left of the pane when the view is scrolled sideways.
        const int first = x >= 0 ? x / cellWidth : -((-x + cellWidth - 1) / cellWidth);
        for (size_t i = 0; i < bytes.size(); ++i) {
            const int c = first + static_cast<int>(i);
            if (c < 0 || c >= static_cast<int>(cells.size())) continue;
            if (overBlanks && bytes[i] == ' ') continue;
            cells[static_cast<size_t>(c)] = bytes[i];
        }
    }

    std::vector<std::string> rows_;
    int cellHeight_;
};

// Cut, copy and paste within one run: both forms kept as a copy of this program puts them.
class RunClipboard : public platform::Clipboard {
public:
    bool HasText() const override { return bytes_.has_value(); }
    std::string Text() const override { return text_; }
    std::optional<std::string> Cp932Bytes() const override { return bytes_; }
    void SetText(const std::string& utf8, const std::string& cp932) override {
        text_ = utf8;
        bytes_ = cp932;
    }

private:
    std::string text_;
    std::optional<std::string> bytes_;
};

}  // namespace

// The text pane with its vertical scroll bar, as the document window keeps them: a repaint
// asked for is made once, when the events of a key have run.
class KeyDriver::Pane : public DocumentView {
public:
    Pane(DocumentState& doc, const TextPaneGestures& gestures)
        : doc_(doc),
          gestures_(gestures),
          canvas_(kDriverPaneRows, kDriverPaneColumns, kGlyphHeight),
          margin_(kDriverPaneRows, 8, kGlyphHeight) {}

    void SetLineScrollRange(int maximum, int pageSize) override {
        scrollMax_ = std::max(0, maximum - pageSize);
        scrollPos_ = std::clamp(scrollPos_, 0, scrollMax_);
    }
    int LineScrollPosition() const override { return scrollPos_; }
    void SetLineScrollPosition(int position) override {
        scrollMax_ = std::max(scrollMax_, position);
        scrollPos_ = std::max(0, position);
        const int old = ScrollTopLineTo(doc_, gestures_, scrollPos_);
        if (gestures_.DragScrolling || repaintPending_) {
            RepaintText();
        } else {
            RepaintAfterScroll(doc_, old);
        }
        UpdateCaretDisplay();
    }
    void SetColumnScrollPosition(int position) override {
        doc_.LeftCol = position;
        RepaintText();
        UpdateCaretDisplay();
    }
    void RepaintText() override {
        if (inPaint_) {
            RepaintRows();
        } else {
            repaintPending_ = true;
        }
    }
    void UpdateCaretDisplay() override {}
    void SetTypeLabel(const std::string&) override {}
    void SetCaretLabel(const std::string&) override {}
    void SetCompositionPosition(int, int) override {}
    platform::Canvas* TextCanvas() override { return &canvas_; }
    platform::Canvas* MarginCanvas() override { return &margin_; }
    int TextPaneWidth() const override { return kDriverPaneColumns * doc_.CharWidth; }
    int TextPaneHeight() const override { return kDriverPaneRows * doc_.LineHeight; }
    void LetPendingEventsRun() override {}
    void ShowBusyNotice(const std::string&, const std::string&) override {}
    void HideBusyNotice() override {}

    // The window's paint event: the pane's rows drawn afresh when a repaint is pending.
    void Paint() {
        if (!repaintPending_) return;
        inPaint_ = true;
        KeepCaretLineShown(doc_);
        UpdateLineScrollRange(doc_);
        SyncTopLine(doc_);
        if (repaintPending_) RepaintRows();
        inPaint_ = false;
    }
    std::string Row(int row) const { return canvas_.Row(row); }
    platform::Clipboard& Clipboard() { return clipboard_; }

private:
    void RepaintRows() {
        repaintPending_ = false;
        RepaintAll(doc_);
        if (doc_.CaretLine() <= doc_.LastLine) PaintCaretRow(doc_);
    }

    DocumentState& doc_;
    const TextPaneGestures& gestures_;
    CellCanvas canvas_;
    CellCanvas margin_;
    RunClipboard clipboard_;
    int scrollMax_ = 0;
    int scrollPos_ = 0;
    bool repaintPending_ = true;
    bool inPaint_ = false;
};

KeyDriver::KeyDriver()
    : doc_(std::make_unique<DocumentState>()), pane_(std::make_unique<Pane>(*doc_, gestures_)) {}

KeyDriver::~KeyDriver() = default;

bool KeyDriver::Open(const std::string& path) {
    DocumentState& doc = *doc_;
    doc.LineHeight = kGlyphHeight;
    doc.CharWidth = kGlyphWidth + 1;
    doc.View = pane_.get();
    if (!LoadDocumentForOutput(doc, path)) return false;
    // As the window's first timer tick and its activation set it up.
    doc.TopLine = 0;
    doc.Caret.Row = 0;
    doc.Caret.Col = 1;
    doc.VisibleRows = kDriverPaneRows - 1;
    doc.Initialised = true;
    doc.IsActive = true;
    PendingLeadByte() = {};
    pane_->RepaintText();
    pane_->Paint();
    return true;
}

std::string KeyDriver::NeedsWindow(const KeyToken& token) {
    for (const KeyPress& p : token.Presses) {
        const unsigned mods = p.Shift & (kShiftHeld | kCtrlHeld | kAltHeld);
        if (mods == kCtrlHeld) {
            switch (p.Key) {
                case 'O': return "\"" + p.Name + "\" opens the file browser";
                case 'P': return "\"" + p.Name + "\" opens the print dialog";
                case 'F': return "\"" + p.Name + "\" opens the find dialog";
                case 'R': return "\"" + p.Name + "\" opens the replace dialog";
                case 'J': return "\"" + p.Name + "\" opens the line jump dialog";
                case 'I':
                case 'U': return "\"" + p.Name + "\" jumps between open documents";
                case kKeyDown: return "\"" + p.Name + "\" opens the completion pop-up";
                default: break;
            }
        }
        // The document area takes Ctrl+Tab and Ctrl+Shift+Tab to bring another document forward.
        if ((mods == kCtrlHeld || mods == (kCtrlHeld | kShiftHeld)) && p.Key == kKeyTab)
            return "\"" + p.Name + "\" brings another document window to the front";
        if (mods == (kCtrlHeld | kShiftHeld)) {
            switch (p.Key) {
                case 'T': return "\"" + p.Name + "\" shows the navigator and gives it the keys";
                case 'A': return "\"" + p.Name + "\" changes the text size";
                default: break;
            }
        }
        if (mods == kNoModifier && p.Key == kKeyF2) return "\"" + p.Name + "\" shows the function list pane";
        if (mods == kNoModifier && p.Key == kKeyF3) return "\"" + p.Name + "\" finds with the find dialog's text";
    }
    return {};
}

void KeyDriver::Press(const KeyPress& p) {
    DocumentState& doc = *doc_;
    unsigned held = 0;
    static constexpr struct {
        int Key;
        unsigned Bit;
    } kBits[] = {{kKeyControl, kCtrlHeld}, {kKeyShift, kShiftHeld}, {kKeyAlt, kAltHeld}, {kKeyNone, kAltHeld}};
    for (const int m : p.Modifiers) {
        // The desktop reports the modifiers held before this one; the key handling adds its own.
        HandleKeyDown(doc, gestures_, m, held);
        pane_->Paint();
        for (const auto& b : kBits)
            if (b.Key == m) held |= b.Bit;
    }
    const unsigned mods = p.Shift & (kShiftHeld | kCtrlHeld | kAltHeld);
    // The main window's shortcuts take these keys before the pane sees them.
    if (mods == kCtrlHeld && (p.Key == 'Z' || p.Key == 'X' || p.Key == 'C' || p.Key == 'V' || p.Key == 'S')) {
        switch (p.Key) {
            case 'Z':
                Undo(doc);
                RepaintAll(doc);
                PaintCaretRow(doc);
                break;
            case 'X': CutSelection(doc, pane_->Clipboard()); break;
            case 'C': CopySelection(doc, pane_->Clipboard()); break;
            case 'V': PasteClipboard(doc, pane_->Clipboard()); break;
            default: break;  // Ctrl+S: the bytes it would write are what the run prints
        }
    } else {
        const KeyDownResult r = HandleKeyDown(doc, gestures_, p.Key, p.Shift);
        if (r.AnalyseSource) {
            RecomputeAll(doc);
            pane_->RepaintText();
        }
        if (!p.Text.empty() && KeyTypesText(p.Shift) && !TypeText(doc, gestures_, p.Text))
            refused_.push_back(p.Text);
    }
    pane_->Paint();
    HandleKeyUp(doc, gestures_, p.Key);
    pane_->Paint();
    for (auto m = p.Modifiers.rbegin(); m != p.Modifiers.rend(); ++m) {
        HandleKeyUp(doc, gestures_, *m);
        pane_->Paint();
    }
}

void KeyDriver::PauseAfterKeys() {
    // The window's 200 ms timer: what follows is a new undo step.
    ++doc_->UndoGroupCounter;
    DrawCaret(*doc_);
    pane_->Paint();
}

namespace {

// The console's messages, counting the errors: an error shown while the keys run is a key the
// editor refused ("行数がいっぱいです").
class CountingDialogs : public platform::ConsoleDialogs {
public:
    void ShowError(const std::string& text) override {
        ++Errors;
        ConsoleDialogs::ShowError(text);
    }
    int Errors = 0;
};

}  // namespace

std::vector<std::string> KeyDriver::Run(const std::vector<KeyToken>& tokens) {
    refused_.clear();
    CountingDialogs dialogs;
    platform::DialogService* before = doc_->Dialogs;
    doc_->Dialogs = &dialogs;
    for (const KeyToken& token : tokens) {
        for (const KeyPress& p : token.Presses) Press(p);
        PauseAfterKeys();
    }
    doc_->Dialogs = before;
    errorsShown_ = dialogs.Errors;
    return refused_;
}

std::string KeyDriver::SavedBytes() const { return DocumentBytes(*doc_); }

std::string KeyDriver::PaintedRow(int row) const { return pane_->Row(row); }

}  // namespace torvic
