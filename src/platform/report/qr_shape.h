#pragma once
// A shape: a rectangle with an outline and a fill. A rectangle a fraction of
// a millimetre high prints as a line.

#include "platform/report/qr_printable.h"

enum class TQRShapeType { qrsRectangle };

class TQRShape : public TQRPrintable {
public:
    using TQRPrintable::TQRPrintable;

    Kind kind() const override { return Kind::Shape; }

    TQRShapeType Shape() const { return m_shape; }
    void SetShape(TQRShapeType shape) { m_shape = shape; }
    QColor PenColor() const { return m_penColor; }
    void SetPenColor(const QColor& color) { m_penColor = color; }
    // Outline width in millimetres.
    double PenWidth() const { return m_penWidth; }
    void SetPenWidth(double width) { m_penWidth = width; }
    QColor BrushColor() const { return m_brushColor; }
    void SetBrushColor(const QColor& color) { m_brushColor = color; }

private:
    TQRShapeType m_shape = TQRShapeType::qrsRectangle;
    QColor m_penColor = Qt::black;
    double m_penWidth = 0.2; // a thin line
    QColor m_brushColor = Qt::white;
};
