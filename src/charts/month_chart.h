#pragma once
// The chart of a period's months: bars of the amounts in and out of each
// month against the left axis, a line of the balance at each month's end
// against the right one, each figure in a tooltip while the pointer is on
// it. Drawn in the colours of the palette given, so it reads under a dark
// desktop theme as under a light one.

#include "charts/entries_by_month.h"

#include <QString>

#include <vector>

class QChart;
class QPalette;

// The tooltip of a figure: "Entradas de mar/2024: 1.234,56".
enum class MonthFigure { In, Out, Balance };
QString FigureText(const EntriesMonth& month, MonthFigure figure);

// A new chart, owned by the caller (a chart view takes it).
QChart* NewMonthChart(const std::vector<EntriesMonth>& months, const QPalette& palette);
