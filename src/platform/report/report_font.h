#pragma once
// The font of a report element as designed: a design family ("Arial",
// "Times New Roman"), a size in points, bold, italic and a colour.

#include <QColor>
#include <QFont>
#include <QString>

struct ReportFont {
    QString family = QStringLiteral("Arial"); // design family
    int size = 10;                            // points
    bool bold = false;
    bool italic = false;
    QColor color = Qt::black;

    bool operator==(const ReportFont&) const = default;
};

// The desktop font that prints `font`, sized in layout units (report_units.h):
// Arial is Liberation Sans, Times New Roman Liberation Serif (metric
// compatible, so texts keep their designed widths), kerned as the font says.
// Unhinted, so that a text measures the same on every device.
QFont LayoutFont(const ReportFont& font);
