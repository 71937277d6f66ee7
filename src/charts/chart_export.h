#pragma once
// The chart and the table of its figures saved as one sheet: the chart as
// the window draws it, and below it every month's figures with their
// total, whatever part of the table the window scrolls to. A PNG image, or
// a PDF page (landscape A4) with the sheet drawn to fit, lines and texts as
// vectors.

#include "charts/entries_by_month.h"

#include <QString>

#include <vector>

class QChartView;

// By the file name's ending: ".pdf" a PDF page, anything else a PNG image.
// Raises Exception with a Portuguese sentence when the file cannot be
// written.
void SaveChart(QChartView* chart, const std::vector<EntriesMonth>& months, const QString& path);
