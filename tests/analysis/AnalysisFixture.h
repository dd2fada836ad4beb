// A document loaded from lines, with recording dialogs and view, for the analysis tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analysis/DocumentLoading.h"
#include "document/SourceFile.h"
#include "support/RecordingView.h"
#include "support/ScriptedDialogs.h"

namespace analysistest {

using Lines = std::vector<std::string>;

struct Doc {
    std::unique_ptr<torvic::DocumentState> State = std::make_unique<torvic::DocumentState>();
    testsupport::ScriptedDialogs Dialogs;
    testsupport::RecordingView View;
    torvic::DocumentState& operator*() { return *State; }
    torvic::DocumentState* operator->() { return State.get(); }
};

inline std::string Join(const Lines& lines) {
    std::string s;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) s += "\r\n";
        s += lines[i];
    }
    return s;
}

// Loads the lines as a file of the given type would be loaded (the first analysis pass runs).
inline std::unique_ptr<Doc> Load(const Lines& lines, int fileType = torvic::kTypeC,
                                 const std::string& path = "/src/t.c",
                                 const std::string& dir = "/nonexistent/") {
    auto d = std::make_unique<Doc>();
    d->State->Dialogs = &d->Dialogs;
    d->State->View = &d->View;
    d->State->FileType = fileType;
    d->State->FilePath = path;
    d->State->FileDir = dir;
    d->State->VisibleRows = 20;
    torvic::LoadDocumentBytes(*d->State, Join(lines), false);
    return d;
}

}  // namespace analysistest
