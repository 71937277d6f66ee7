#pragma once
// The cash book asked for as its window asks for it, for the benchmarks
// that measure it on either storage: "Visualiza" for a period up to the
// first preview page, then the rest of the book built and the preview
// closed. Needs FRelLancamento and the data module made.

#include <QString>

// The table reloads, filters and the preview shows its first page; the
// seconds to that page. Dates as typed, "dd/mm/aaaa".
double VisualizaToFirstPage(const QString& from, const QString& to);
// Waits for the book's last page and closes the preview.
void FinishPreview();
