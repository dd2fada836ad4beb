// The notice window: two lines shown while the editor works ("チェック", "再構築").
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <string>

class QLabel;

namespace torvic {

class WorkNoticeWindow : public QDialog {
    Q_OBJECT
public:
    explicit WorkNoticeWindow(QWidget* parent = nullptr);

    // Shows the notice without making it modal: `name` (the path being worked on, as bytes,
    // or a word of the editor's own) in its readable form, `text2` beside it.
    void ShowNotice(const std::string& caption, const std::string& name, const std::string& text2);

    QLabel* NameLabel = nullptr;
    QLabel* DetailLabel = nullptr;

private:
    static constexpr qint64 kEventsEveryMs = 50;
    QElapsedTimer sinceEvents_;
};

}  // namespace torvic
