/*
 * Makes providers that look at FTabelas when called, not when made, and return null while it is
 * unset.
 */
#include "reports/data_module_binding.h"

#include "platform/report/table_report_data.h"

TQRDataSetProvider DataModuleTable(TTable* TFTabelas::*member)
{
    return [member]() -> std::unique_ptr<ReportData> {
        if (!FTabelas)
            return nullptr;
        return std::make_unique<TableReportData>(FTabelas->*member);
    };
}

TQRDataSetProvider DataModuleEntries()
{
    // ReportedEntries() is asked anew at each call.
    return []() -> std::unique_ptr<ReportData> {
        if (!FTabelas)
            return nullptr;
        return std::make_unique<TableReportData>(FTabelas->ReportedEntries());
    };
}
