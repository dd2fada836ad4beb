// Time since the process started, for the start-up figure.
#pragma once

namespace torvic {

// Marks the entry of main.
void MarkMainEntered();
double MillisecondsSinceMain();
// Measured from the process's start time as the kernel records it (10 ms steps).
double MillisecondsSinceProcessStart();

}  // namespace torvic
