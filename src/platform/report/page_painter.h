#pragma once
// The one paint routine of report pages: the preview, the printer and PDF
// files all draw a page through it.

#include "platform/report/page_items.h"

#include <vector>

class QPainter;
class ReportLayout;

// Paints the placed items of a page. The painter's coordinates are
// millimetres from the paper's top-left corner; its state is left as found.
void PaintPageItems(QPainter& painter, const ReportLayout& layout, const std::vector<PageItem>& items);
