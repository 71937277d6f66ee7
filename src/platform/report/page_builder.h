#pragma once
// Lays a run out in pages: which band prints where, page after page.
//
// One run, in this order:
//   1. BeforePrint; the run stops when it says so.
//   2. The sums start at zero. Without rows and without PrintIfEmpty there
//      is nothing to print.
//   3. Page 1 starts: OnStartPage, the page header (when FirstPageHeader),
//      the title, and the column header when there are rows.
//   4. The detail band once per row, adding the row's numbers to the sums;
//      without rows, once with blank fields.
//   5. The summary band once.
// A band prints taller than designed where a stretching text needs more
// lines than it has room for (TextLines).
// A band that would reach below the bottom margin goes to a new page:
// OnStartPage, page header, column header (when there are rows), then the
// band. A page ends with the page's own elements, and goes to the sink.
// Bands other than the detail print the current row: the next row to print,
// or the last one after the end.
//
// Runs on whichever thread builds (a preview's worker, or the user-interface
// thread for a print); touches only its inputs, the handlers and the sink.

#include "platform/report/report_page.h"
#include "platform/report/text_lines.h"
#include "platform/table/money.h"

#include <functional>
#include <stop_token>
#include <vector>

class ReportLayout;
class ReportRows;
struct LayoutBand;

struct BuildHandlers {
    std::function<bool()> beforePrint; // false: no run
    std::function<void()> startPage;
};

using PageSink = std::function<void(ReportPage&& page)>;

class PageBuilder {
public:
    PageBuilder(const ReportLayout& layout, const ReportRows& rows, BuildHandlers handlers, PageSink sink,
                std::stop_token stop = {});

    // Builds every page. When a stop is requested it ends between two rows,
    // dropping the page in progress.
    void Run();

private:
    void startPage();
    void finishPage();
    void print(int band, int row);
    void print(int band, int row, double height);
    void printFitting(int band, int row);
    double heightOf(int band, int row) const;
    int currentRow() const;

    const ReportLayout& m_layout;
    const ReportRows& m_rows;
    BuildHandlers m_handlers;
    PageSink m_sink;
    std::stop_token m_stop;
    TextLines m_lines; // its fonts are made on the building thread

    ReportPage m_page;
    int m_pageNumber = 0;
    double m_y = 0;             // mm from the paper's top: where the next band prints
    bool m_pageHasBody = false; // a band other than the page's headers printed here
    int m_nextRow = 0;
    std::vector<Money> m_columnSums; // per number column
};
