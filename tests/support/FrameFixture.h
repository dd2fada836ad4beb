// A main window with scripted dialogs and a private settings store, for widget tests.
#pragma once

#include <gtest/gtest.h>

#include <QSettings>
#include <memory>

#include "app/MainWindow.h"
#include "support/QtApp.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

namespace testsupport {

class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        QtApp();
        qunsetenv("TORVIC_STATE_FILE");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(dir.Path("settings")));
        form = std::make_unique<torvic::MainWindow>();
        form->UseDialogs(&dialogs);
        form->show();
        LetEventsRun();
        form->OpenPath = dir.Dir() + "/";
    }
    void TearDown() override {
        if (!form) return;
        for (auto* c : form->Documents()) c->Doc().Modified = false;
        form.reset();
    }

    // Opens a text and lets the new window's first tick run.
    torvic::DocumentWindow* Open(const std::string& text) {
        form->OpenDocumentWindow(text);
        LetEventsRun();
        return form->ActiveDocument();
    }
    std::string Lines(int n) const {
        std::string s;
        for (int i = 0; i < n; ++i) s += "line " + std::to_string(i + 1) + "\r\n";
        return s;
    }

    TempDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<torvic::MainWindow> form;
};

}  // namespace testsupport
