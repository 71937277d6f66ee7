/*
 * Gives elements their name and box; SetBounds takes a size, not right and bottom edges.
 */
#include "platform/report/qr_printable.h"

TQRPrintable::TQRPrintable(const QString& name) : m_name(name) {}

TQRPrintable::~TQRPrintable() = default;

void TQRPrintable::SetBounds(double left, double top, double width, double height)
{
    m_bounds = QRectF(left, top, width, height);
}
