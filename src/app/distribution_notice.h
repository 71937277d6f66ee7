#pragma once
// The program's distribution notice, shown in the about window. Its
// charities and the maker's contact block are examples that cannot lead
// anywhere real: bank details all zeros, addresses under example.org and
// telephone numbers with the 555 prefix, so that no donation or call can
// reach a stranger.

#include <QString>

QString DistributionNotice();
