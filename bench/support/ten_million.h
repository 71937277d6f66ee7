#pragma once
// The 10,000,000-entry tier of the benchmarks (BENCH_10M=1 make bench):
// scripts/bench.sh makes one installation of ten million entries once,
// keeps it between runs, and names it to every benchmark program in
// LC_BENCH_10M. A program measures its figures there too when it is named,
// each with its floor, and then how each grew from its 1,000,000-entry
// figure (reportGrowth, budget.h).
//
// The installation is shared by every program and every run: a figure that
// writes into it leaves it a valid installation; none deletes it.

#include <QString>

// The tier's installation folder; empty when the tier is not run.
QString TenMillionInstallation();
// The password of its tables (that of the cash-book bench, which makes it).
QString TenMillionPassword();
