// Test doubles for the search engine: open documents with an activation order, a scripted
// replace confirmation, and editing commands that delete a one-line selection.
#pragma once

#include <algorithm>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "document/DocumentState.h"
#include "document/LineTable.h"
#include "search/ReplaceEngine.h"
#include "search/SearchHost.h"
#include "support/RecordingView.h"
#include "support/ScriptedDialogs.h"

namespace searchtest {

// Deletes a selection within one line, the caret to its start, and counts its calls.
class FakeEditing : public torvic::ReplaceEditing {
public:
    void DeleteSelectionForInsert(torvic::DocumentState& doc) override {
        Calls.push_back("delete");
        const int a = std::min(doc.Selection.Start.Col, doc.Selection.End.Col);
        const int b = std::max(doc.Selection.Start.Col, doc.Selection.End.Col);
        std::string& line = doc.Lines[static_cast<size_t>(doc.Selection.Start.Line)];
        line.erase(static_cast<size_t>(a - 1), static_cast<size_t>(b - a));
        doc.Caret.Col = doc.Selection.Start.Col = doc.Selection.End.Col = a;
        doc.Modified = doc.NeedsRescan = true;
    }
    std::vector<std::string> Calls;
};

// Lines from a list; the rest of the table stays empty.
inline void SetLines(torvic::DocumentState& doc, const std::vector<std::string>& lines) {
    torvic::SetLastLine(doc, static_cast<int>(lines.size()) - 1);
    for (size_t i = 0; i < lines.size(); ++i) doc.Lines[i] = lines[i];
}

struct OpenDocument {
    std::unique_ptr<torvic::DocumentState> Doc = std::make_unique<torvic::DocumentState>();
    testsupport::RecordingView View;
    std::string Label;
};

class FakeHost : public torvic::SearchHost {
public:
    // Documents named by their captions, opened in this order: the first is the active one.
    torvic::DocumentState& Open(const std::string& caption, const std::vector<std::string>& lines) {
        auto d = std::make_unique<OpenDocument>();
        d->Doc->FilePath = caption;
        d->Doc->View = &d->View;
        d->Doc->Dialogs = &Dialogs;
        d->Doc->VisibleRows = 20;
        SetLines(*d->Doc, lines);
        docs_.push_back(std::move(d));
        return *docs_.back()->Doc;
    }

    int DocumentCount() override { return static_cast<int>(docs_.size()); }
    torvic::DocumentState& DocumentInActivationOrder(int k) override {
        return *docs_[static_cast<size_t>(k)]->Doc;
    }
    void ActivateDocument(torvic::DocumentState& doc) override {
        for (size_t i = 0; i < docs_.size(); ++i) {
            if (docs_[i]->Doc.get() == &doc) {
                auto d = std::move(docs_[i]);
                docs_.erase(docs_.begin() + static_cast<std::ptrdiff_t>(i));
                docs_.insert(docs_.begin(), std::move(d));
                break;
            }
        }
        Activations.push_back(doc.FilePath);
    }
    void LetPendingEventsRun() override { ++EventRuns; }
    void SetSearchLabel(torvic::DocumentState& doc, const std::string& text) override {
        Of(doc).Label = text;
    }
    // Presses the scripted buttons until the dialog closes; the close box repeats the last.
    int ShowReplaceConfirmation(torvic::DocumentState& doc) override {
        ++Confirmations;
        for (;;) {
            if (Answers.empty()) return confirmResult_;
            confirmResult_ = Answers.front();
            Answers.pop_front();
            if (torvic::PressConfirmButton(doc, confirmResult_, Editing)) return confirmResult_;
        }
    }
    void OpenFindDialog(torvic::DocumentState& doc) override {
        FindDialogsOpened.push_back(doc.FilePath);
    }
    void RestartCaretTimer(torvic::DocumentState& doc) override {
        TimerRestarts.push_back(doc.FilePath);
    }

    void ClearSearchList(const std::string& searchText) override {
        ListRows.clear();
        ListLabel = searchText;
    }
    void AddSearchListRow(const std::string& text, int line) override {
        ListRows.push_back(text + "|" + std::to_string(line));
    }
    void FinishSearchList() override { ++ListsFinished; }

    OpenDocument& Of(const torvic::DocumentState& doc) {
        for (auto& d : docs_) {
            if (d->Doc.get() == &doc) return *d;
        }
        throw std::logic_error("not an open document");
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const auto& s : Dialogs.Shown) out.push_back(s.Caption + "|" + s.Text);
        return out;
    }

    testsupport::ScriptedDialogs Dialogs;
    FakeEditing Editing;
    std::deque<int> Answers;
    std::vector<std::string> Activations;
    std::vector<std::string> FindDialogsOpened;
    std::vector<std::string> TimerRestarts;
    int EventRuns = 0;
    int Confirmations = 0;
    // The search list: its label and the rows as "text|line".
    std::string ListLabel;
    std::vector<std::string> ListRows;
    int ListsFinished = 0;

private:
    std::vector<std::unique_ptr<OpenDocument>> docs_;
    int confirmResult_ = 0;
};

}  // namespace searchtest
