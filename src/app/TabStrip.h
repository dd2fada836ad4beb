// The owner-drawn tab strip at the bottom of the frame: one tab per document window, whose
// text is the window's tab id (TabId) and which shows the window's file name.
#pragma once

#include <QTabBar>
#include <functional>
#include <string>

namespace torvic {

class TabStrip : public QTabBar {
    Q_OBJECT
public:
    explicit TabStrip(QWidget* parent = nullptr);

    // The caption of the document window with this tab id.
    std::function<std::string(int tabId)> CaptionOfTabId;

    int TabWidth = 130;
    void AddTab(int tabId);
    void RemoveTab(int tabId);
    int IndexOfTabId(int tabId) const;
    int TabIdAt(int index) const;
    // What tab `index` shows.
    QString DrawnText(int index) const;

protected:
    QSize tabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace torvic
