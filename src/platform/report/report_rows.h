#pragma once
// The rows one report run prints, as the data set held them when the run
// began (ReportData::Snapshot), unchanged afterwards: the build reads them
// on its thread and the page store when it paints, so an implementation must
// be safe to read from any thread. It may read its rows only as they are
// first asked for; the build asks in order.
//
// Columns are those the run asked for: display texts for its field texts,
// numbers for its sums.

#include <QString>

class ReportRows {
public:
    virtual ~ReportRows() = default;

    virtual int Count() const = 0;
    // The display text of text column `column` on `row` (an empty field: "").
    virtual QString Text(int row, int column) const = 0;
    // The value of number column `column` on `row` (an empty field: 0).
    virtual double Number(int row, int column) const = 0;
};
