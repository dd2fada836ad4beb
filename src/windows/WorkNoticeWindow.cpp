// The notice window shown while the editor works (チェック, 再構築).
#include "windows/WorkNoticeWindow.h"

#include <QCoreApplication>
#include <QLabel>

#include "platform/FileNames.h"

namespace torvic {

WorkNoticeWindow::WorkNoticeWindow(QWidget* parent) : QDialog(parent) {
    setFixedSize(365, 58);
    setCursor(Qt::WaitCursor);
    setModal(false);
    const QString style = QStringLiteral("color: black; background: aqua; border: 1px inset gray;");
    NameLabel = new QLabel(this);
    NameLabel->setGeometry(8, 16, 297, 24);
    DetailLabel = new QLabel(this);
    DetailLabel->setGeometry(314, 16, 41, 24);
    for (QLabel* l : {NameLabel, DetailLabel}) {
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(style);
    }
}

void WorkNoticeWindow::ShowNotice(const std::string& caption, const std::string& name,
                        const std::string& text2) {
    setWindowTitle(QString::fromStdString(caption));
    NameLabel->setText(QString::fromStdString(platform::ShownFileName(name)));
    DetailLabel->setText(QString::fromStdString(text2));
    const bool appearing = !isVisible();
    show();
    raise();
    // Painted now: the caller keeps the event loop busy until it hides the notice again. A
    // notice already up is brought up to date a few times a second, not for every file of a
    // quick run: each round of events costs more than the analysis of a small file.
    if (appearing || !sinceEvents_.isValid() || sinceEvents_.elapsed() >= kEventsEveryMs) {
        QCoreApplication::processEvents();
        sinceEvents_.start();
    }
}

}  // namespace torvic
