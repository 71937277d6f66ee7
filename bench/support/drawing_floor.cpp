/*
 * Paints a store's pages into a temporary PDF and gives the rate of the painting alone. Pages are
 * placed in batches with the clock stopped, then painted with it running, and the stretches are
 * added up.
 */
#include "support/drawing_floor.h"

#include "platform/report/page_store.h"
#include "platform/report/report_units.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <chrono>
#include <vector>

namespace {

// Pages placed ahead of each stretch of painting: a whole book's items
// would not fit in memory.
constexpr int kPagesAhead = 200;

} // namespace

double DrawingFloorPagesPerSecond(const TQRPrinter& store, const QString& file)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration painting{};
    {
        // This block ends the writer's life before the file is removed.
        QPdfWriter pdf(file);
        pdf.setResolution(QPrinter(QPrinter::HighResolution).resolution());
        pdf.setPageLayout(QPageLayout(QPageSize(store.PaperSize(), QPageSize::Millimeter), QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0)));
        QPainter painter(&pdf);
        // The items are in millimetres: at 1200 dpi the scale is about 47.2 pixels for each.
        const double pixelsPerMm = pdf.logicalDpiX() / kMmPerInch;
        std::vector<std::vector<PageItem>> placed;
        for (int first = 1; first <= store.PageCount(); first += kPagesAhead) {
            placed.clear();
            for (int number = first; number < first + kPagesAhead && number <= store.PageCount(); ++number)
                placed.push_back(store.PlacedPage(number));
            const auto start = Clock::now();
            for (const std::vector<PageItem>& items : placed) {
                // The PDF starts with its first page open, so a new page is begun before every
                // other one. The second test covers later batches: with first at 201, the front
                // item is page 201 and needs its own page.
                if (&items != &placed.front() || first > 1)
                    pdf.newPage();
                // Undone after each page, or the scales would multiply.
                painter.save();
                painter.scale(pixelsPerMm, pixelsPerMm);
                store.PaintPlaced(painter, items);
                painter.restore();
            }
            painting += Clock::now() - start;
        }
        // The file's end (fonts, cross-reference table) is part of writing it.
        const auto start = Clock::now();
        painter.end();
        painting += Clock::now() - start;
    }
    QFile::remove(file);
    return store.PageCount() / std::chrono::duration<double>(painting).count();
}
