#pragma once
// Starting the desktop's calculator in a window of its own. The first of the
// usual calculators found on PATH is started detached, its program file run
// directly (never through a shell); the caller does not wait for it.

#include <QString>

// The calculator's program file, or "" when none is installed.
QString FindCalculator();

// Starts it; false when there is none or it did not start.
bool StartCalculator();
