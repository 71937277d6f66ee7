#pragma once
// What a report reads its rows from: the data set's cursor, seen through the
// few operations a run needs. Used on the user-interface thread only, before
// a build starts (see ReadReportRows); the build itself never touches it.

#include <QString>

class ReportData {
public:
    virtual ~ReportData() = default;

    // The field's position, for the reads below; throws when there is no
    // such field.
    virtual int fieldIndex(const QString& name) const = 0;
    // To the first row, in the data set's order and through its filter.
    virtual void first() = 0;
    // True after the last row was passed, and on an empty data set.
    virtual bool eof() const = 0;
    virtual void next() = 0;
    // The current row's field, as shown (display format) and as a number
    // (an empty field reads 0).
    virtual QString displayText(int field) const = 0;
    virtual double asFloat(int field) const = 0;
};
