// The replace confirmation: shows the search string above the replacement while the match
// is selected in the document behind it, and steps through the matches.
#pragma once

#include <QDialog>
#include <QRect>
#include <functional>

#include "document/DocumentState.h"
#include "search/SearchHost.h"

class QLabel;
class QPushButton;

namespace torvic {

class ReplaceConfirmDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReplaceConfirmDialog(QWidget* parent = nullptr);

    // 1 replace, 0 skip, -1 end: the button pressed last. Closing the window counts as that
    // button again.
    int ConfirmResult = 0;
    // The document whose match is selected, and the editing the replacement goes through;
    // set while the dialog is shown.
    DocumentState* Target = nullptr;
    ReplaceEditing* Editing = nullptr;

    QLabel* SearchTextLabel = nullptr;  // search string
    QLabel* ArrowLabel = nullptr;  // ▼
    QLabel* ReplacementLabel = nullptr;  // replacement
    QPushButton* ReplaceButton = nullptr;
    QPushButton* SkipButton = nullptr;
    QPushButton* EndButton = nullptr;

    // The screen rectangle of the row that holds the match, while the dialog is shown; the
    // dialog keeps off it. Null: it stays where it is.
    std::function<QRect()> CaretRowOnScreen;
    // Moved off the match's row when it covers it (before it shows, and after every step).
    void KeepClearOfCaretRow();

    void ReplaceButtonClick();
    void SkipButtonClick();
    void EndButtonClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Press(int choice);
};

// Where a box with the frame `box` goes so that the row `row` stays in sight: where it is
// when it does not cover the row, else just below the row, or just above it when there is
// more room there on `screen`; inside `screen` wherever it fits.
QPoint PlaceClearOfRow(const QRect& box, const QRect& row, const QRect& screen);

}  // namespace torvic
