// The owner-drawn tab strip at the bottom of the frame: one tab per document window, whose
// text is the window's tag and which shows the window's file name.
#pragma once

#include <QTabBar>
#include <functional>
#include <string>

namespace torvic {

class TabStrip : public QTabBar {
    Q_OBJECT
public:
    explicit TabStrip(QWidget* parent = nullptr);

    // The caption of the document window with this tag.
    std::function<std::string(int tag)> CaptionOfTag;

    int TabWidth = 130;
    void AddTab(int tag);
    void RemoveTab(int tag);
    int IndexOfTag(int tag) const;
    int TagAt(int index) const;
    // What tab `index` shows.
    QString DrawnText(int index) const;

protected:
    QSize tabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace torvic
