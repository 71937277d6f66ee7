#pragma once
// A band of a report: a strip across the printable width, printed as a
// whole, with its elements placed from its top-left corner.
//
// Where each type prints (see PageBuilder): the page header at the top of
// every page; the title once, on page 1; the column header on every page
// below the page header (on page 1 below the title) when the data set has a
// row; the detail once per row; the summary once after the last row.

#include "platform/report/element_list.h"

#include <QColor>
#include <QString>

enum class TQRBandType { rbPageHeader, rbTitle, rbColumnHeader, rbDetail, rbSummary };

class TQRBand {
public:
    TQRBand(const QString& name, TQRBandType type, const ReportFont& defaultFont);
    TQRBand(const TQRBand&) = delete;
    TQRBand& operator=(const TQRBand&) = delete;

    const QString& Name() const { return m_name; }
    TQRBandType BandType() const { return m_type; }
    // Height in millimetres; bands never stretch.
    double Height() const { return m_height; }
    void SetHeight(double height) { m_height = height; }
    // The band's background, filled across the printable width.
    QColor Color() const { return m_color; }
    void SetColor(const QColor& color) { m_color = color; }

    template <class T>
    T* Add(const QString& name)
    {
        return m_elements.Add<T>(name);
    }
    const ElementList& Elements() const { return m_elements; }

private:
    QString m_name;
    TQRBandType m_type;
    double m_height = 10.0; // mm
    QColor m_color = Qt::white;
    ElementList m_elements;
};
