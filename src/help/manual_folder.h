#pragma once
// Where the manual's pages are: share/doc/livrocaixa/manual beside the
// folder of the program (bin/), where cmake --install puts them; the build
// copies them to the same place under its own folder, so a program run from
// the build finds them the same way.

#include <QString>

// The folder, with its separator at the end, or "" when the manual is not
// there.
QString ManualFolder();
