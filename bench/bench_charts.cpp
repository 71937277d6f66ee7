// Speed of "Gráficos..." at 1,000,000 entries, through the charts window on
// the data module's entries table, as in the program: the chart of a year
// (its month sums, the stored balances at each month's end, the chart and
// the table drawn): the window's first showing after the start, on this
// year, when the balances are first brought up to date by the rule, and
// the years picked after it.

#include "support/budget.h"
#include "support/million_entries_program.h"
#include "charts/charts_window.h"
#include "platform/forms/application.h"

#include <QChartView>
#include <QElapsedTimer>
#include <QSpinBox>
#include <QTest>

#include <cstdio>

namespace {

// Picks the year as the user does and waits until it is drawn.
double showYear(int year)
{
    QElapsedTimer clock;
    clock.start();
    FGraficos->SpinEdit1->setValue(year);
    FGraficos->Chart1->repaint();
    QCoreApplication::processEvents();
    return double(clock.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s PASTA\n", argv[0]);
        return 2;
    }
    PrepareWindowBench();
    TApplication app(argc, argv);
    OpenMillionEntriesProgram(argv[1]);
    FGraficos = MakeForm<TFGraficos>();
    FGraficos->resize(1024, 768);
    QElapsedTimer clock;
    clock.start();
    FGraficos->Show();
    (void)QTest::qWaitForWindowExposed(FGraficos);
    QCoreApplication::processEvents();
    const double first = double(clock.nsecsElapsed()) / 1e9;

    double next = 0;
    const int years[] = {2020, 2021, 2022, 2023, 2024, 2025};
    for (const int year : years)
        next = std::max(next, showYear(year));
    reportFigure("charts window opened on a year, the balances checked first (1M entries)", first, "s", 1.2);
    reportFigure("chart of a year, the slowest of six more (1M entries)", next, "s", 0.3);
    delete FGraficos;
    FGraficos = nullptr;
    return 0;
}
