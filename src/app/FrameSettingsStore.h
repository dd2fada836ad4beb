// The "Frame" group of the per-user settings store.
#pragma once

#include "app/FrameLayout.h"

class QSettings;

namespace torvic {

// Reads X, Y, W, H, M, Ws, Path and the navigator's NavFloat, NavX and NavY; a value that is
// missing keeps its default.
FrameSettings ReadFrameSettings(QSettings& store);
// Writes M, Ws, Path and the navigator's values, and X, Y, W, H only when `withPlacement` (the window is in its
// normal state), so a maximised window keeps its last normal placement.
void WriteFrameSettings(QSettings& store, const FrameSettings& s, bool withPlacement);

}  // namespace torvic
