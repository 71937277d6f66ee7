#pragma once
// The drawing floor of a printed book: the pages of a store, placed
// beforehand, then painted alone through QPainter into a PDF file, as a
// print job paints them (same resolution, paper and painter scale). What
// placing a page adds to printing it is the book's figure over this one.

class QString;
class TQRPrinter;

// Pages per second of the paint alone; `file` is written and removed.
double DrawingFloorPagesPerSecond(const TQRPrinter& store, const QString& file);
