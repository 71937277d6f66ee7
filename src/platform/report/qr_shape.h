#pragma once
// A shape: a rectangle with an outline and a fill. A rectangle a fraction of
// a millimetre high prints as a line.

#include "platform/report/qr_printable.h"

class TQRShape : public TQRPrintable {
public:
    using TQRPrintable::TQRPrintable;

    Kind ElementKind() const override { return Kind::Shape; }

    QColor PenColor() const { return m_penColor; }
    // Outline width in millimetres.
    double PenWidth() const { return m_penWidth; }
    void SetPenWidth(double width) { m_penWidth = width; }
    QColor BrushColor() const { return m_brushColor; }

private:
    QColor m_penColor = Qt::black;
    double m_penWidth = 0.2; // a thin line
    QColor m_brushColor = Qt::white;
};
