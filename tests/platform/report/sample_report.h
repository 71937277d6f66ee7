#pragma once
// A small report for engine tests, on a 100 x 100 mm paper with 10 mm
// margins (80 mm of printable height), every band 10 mm high:
//   page header "PageNo" ("Página N", set by OnStartPage), title "Title",
//   column header "Heading", detail "Name" and "Amount" field texts,
//   summary "Total" = SUM(Amount).
// Page 1 holds 5 detail rows, later pages 6.

#include "memory_data.h"

#include "platform/report/qr_db_text.h"
#include "platform/report/qr_expr.h"
#include "platform/report/qr_label.h"
#include "platform/report/quick_rep.h"

#include <QString>
#include <QStringList>

#include <vector>

class SampleReport {
public:
    SampleReport();

    // Rows named "row 1", "row 2"... with the given amounts (1.0 each by default).
    void SetRows(int count);
    void SetAmounts(const std::vector<double>& amounts);

    TQuickRep report;
    TQRBand* header;
    TQRBand* title;
    TQRBand* heading;
    TQRBand* detail;
    TQRBand* summary;
    TQRLabel* pageNo;
    TQRLabel* titleLabel;
    TQRExpr* total;
    int startPages = 0;   // OnStartPage calls in the last run
    int beforePrints = 0; // BeforePrint calls

private:
    std::vector<MemoryRow> m_rows;
};
