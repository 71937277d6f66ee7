#pragma once
// What a report reads its rows from: its data set, in the data set's current
// order and through its filter. Used on the user-interface thread only,
// before a build starts; the build never touches it, only the rows it gave.

#include "platform/report/report_rows.h"

#include <QStringList>

#include <memory>

class ReportData {
public:
    virtual ~ReportData() = default;

    // The rows as they are now: the display texts of `textFields` and the
    // numbers of `numberFields`, columns in the order given; what a build
    // reads later is what the data set held at this call. Throws when a
    // field does not exist.
    virtual std::shared_ptr<const ReportRows> Snapshot(const QStringList& textFields,
                                                       const QStringList& numberFields) = 0;
};
