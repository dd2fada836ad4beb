// The one QApplication of a widget test program, and a way to let its events run.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace testsupport {

inline QApplication& QtApp() {
    static int argc = 1;
    static char arg0[] = "widgets_tests";
    static char* argv[] = {arg0, nullptr};
    // Never destroyed: at exit, Qt's input devices would be torn down after the statics they
    // depend on.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Lets queued events, zero timers and paints run for `ms` milliseconds.
inline void LetEventsRun(int ms = 30) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace testsupport
