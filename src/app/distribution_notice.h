#pragma once
// The program's distribution notice, shown in the about window.

#include <QString>

QString DistributionNotice();
