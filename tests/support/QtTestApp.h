// The one QApplication of a widget test program, made by whichever test needs it first.
#pragma once

#include <QApplication>

namespace testsupport {

inline void EnsureQtApp() {
    static int argc = 1;
    static char arg0[] = "widgets_tests";
    static char* argv[] = {arg0, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

}  // namespace testsupport
