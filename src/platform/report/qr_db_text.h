#pragma once
// A field text: prints the display text of one field of the report's data
// set, on the row being printed (in a detail band) or the current row (in
// the other bands). An empty field prints nothing.

#include "platform/report/qr_printable.h"

class TQRDBText : public TQRCustomLabel {
public:
    using TQRCustomLabel::TQRCustomLabel;

    Kind ElementKind() const override { return Kind::DBText; }

    const QString& DataField() const { return m_dataField; }
    void SetDataField(const QString& field) { m_dataField = field; }

private:
    QString m_dataField; // field name in the data set
};
