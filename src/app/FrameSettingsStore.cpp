// Reading and writing the "Frame" group of the per-user settings store.
#include "app/FrameSettingsStore.h"

#include <QSettings>

namespace torvic {

FrameSettings ReadFrameSettings(QSettings& store) {
    FrameSettings s;
    store.beginGroup(QStringLiteral("Frame"));
    // Present is true when the group holds any key at all, even one not read below.
    s.Present = !store.childKeys().isEmpty();
    auto read = [&store](const char* key, int& value) {
        bool ok = false;
        // A missing key or non-numeric text leaves ok false, so the field keeps its FrameSettings
        // default rather than becoming 0.
        const int v = store.value(QLatin1String(key)).toInt(&ok);
        if (ok) value = v;
    };
    read("X", s.X);
    read("Y", s.Y);
    read("W", s.W);
    read("H", s.H);
    read("M", s.M);
    read("Ws", s.Ws);
    // Stored as 0 or 1 by WriteFrameSettings; any nonzero value reads as floating.
    int floating = 0;
    read("NavFloat", floating);
    s.NavFloating = floating != 0;
    read("NavX", s.NavX);
    read("NavY", s.NavY);
    // A missing Path gives an empty string; the text is carried as UTF-8 bytes.
    s.Path = store.value(QStringLiteral("Path")).toString().toUtf8().toStdString();
    store.endGroup();
    return s;
}

void WriteFrameSettings(QSettings& store, const FrameSettings& s, bool withPlacement) {
    store.beginGroup(QStringLiteral("Frame"));
    if (withPlacement) {
        store.setValue(QStringLiteral("X"), s.X);
        store.setValue(QStringLiteral("Y"), s.Y);
        store.setValue(QStringLiteral("W"), s.W);
        store.setValue(QStringLiteral("H"), s.H);
    }
    store.setValue(QStringLiteral("M"), s.M);
    store.setValue(QStringLiteral("Ws"), s.Ws);
    store.setValue(QStringLiteral("NavFloat"), s.NavFloating ? 1 : 0);
    store.setValue(QStringLiteral("NavX"), s.NavX);
    store.setValue(QStringLiteral("NavY"), s.NavY);
    store.setValue(QStringLiteral("Path"), QString::fromUtf8(s.Path.data(), static_cast<qsizetype>(s.Path.size())));
    store.endGroup();
    // Flushes to permanent storage now rather than at some later time Qt chooses.
    store.sync();
}

}  // namespace torvic
