// The completion pop-up CompletionPopup: five sorted lists on tabs at the bottom, shown under the
// caret; typing goes to the document and narrows the active list.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "analysis/Completion.h"

class QListWidget;
class QTabWidget;

namespace torvic {

class OpenDocuments;

// Where the pop-up sends what is typed while it is open: the document's key handling.
struct CompletionTyping {
    // Backspace as a key down in the document.
    std::function<void()> Backspace;
    // Typed or committed text (UTF-8) into the document; false when it has no CP932 form.
    std::function<bool(const std::string& utf8)> Type;
};

class CompletionPopup : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 383;
    // The most the pop-up is high; it is as high as the tabs and the whole rows that fit.
    static constexpr int kHeight = 148;

    explicit CompletionPopup(QWidget* parent = nullptr);

    // Gathers the lists from every open document.
    void RebuildLists(OpenDocuments& documents);
    // 10 or 14 pt for the five lists.
    void SetCompletionFontSize(int points);

    // Prepares an opening: the prefix before the caret, the screen point under the caret
    // where the prefix starts, and the caret row's height (to stand above the row instead).
    void Prepare(const std::string& prefix, QPoint belowCaret, int lineHeight,
                 CompletionTyping typing);
    // Shows the prepared pop-up modally; the text to insert, empty when cancelled.
    std::string Run();

    const CompletionLists& Lists() const { return lists_; }
    const CompletionChooser& Chooser() const { return chooser_; }
    // The list box of a tab, by its tag.
    QListWidget* ListOfTab(int tab) const { return boxes_[static_cast<size_t>(tab)]; }

    // Event handlers, public so that tests can run them as the events would.
    void TabsChange(int index);
    void ListDblClick(int row);
    // A key as the pop-up's key preview sees it; true when it was taken.
    bool FormKeyDown(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);
    void InputMethodCommit(const QString& text);

    QTabWidget* Tabs = nullptr;
    QListWidget* ReservedWordList = nullptr;  // reserved words
    QListWidget* FunctionNameList = nullptr;  // functions
    QListWidget* MacroList = nullptr;  // macros
    QListWidget* ExternList = nullptr;  // external names
    QListWidget* TypeList = nullptr;  // types

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FillList(int tab);
    // The height for the tabs and a whole number of list rows.
    void FitWholeRows();
    void ShowSelection();
    void Forward(const QString& text);
    void Close(bool choose);
    void WriteState() const;

    std::array<QListWidget*, kCompletionTabCount> boxes_{};
    CompletionLists lists_;
    CompletionChooser chooser_{lists_};
    CompletionTyping typing_;
    bool chosen_ = false;
};

}  // namespace torvic
