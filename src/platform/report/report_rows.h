#pragma once
// The rows one report run prints, copied out of the data set on the
// user-interface thread before the build (ReportData::Snapshot), and
// immutable afterwards: the build reads them on its thread and the page
// store when it paints, so an implementation needs no lock and must be safe
// to read from any thread.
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
