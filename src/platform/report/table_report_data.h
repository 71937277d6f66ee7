#pragma once
// A report's data set over a table component: the rows of the table's
// current view (its index and filter) as they were when the run began, read
// by the build as it goes (TTable::ReadRows), not copied before it. As a run does, it moves the
// table to its first row first (ending a pending edit) and leaves it on its
// last row, past the end.

#include "platform/report/report_data.h"

class TTable;

class TableReportData : public ReportData {
public:
    explicit TableReportData(TTable* table) : m_table(table) {}

    std::shared_ptr<const ReportRows> Snapshot(const QStringList& textFields, const QStringList& numberFields) override;

private:
    TTable* m_table; // not owned
};
