#pragma once
// The pages of a print placed on a worker thread, a few ahead of the one
// being painted: placing a page (reading its rows, measuring its texts)
// takes nearly as long as painting it, and the two then go on side by side.
// The worker measures with fonts of its own (text_lines.h), so its pages are
// the very items the painting thread would have placed.
//
// Take is called from one thread, for the pages in order from `first`. A
// failure placing a page (a row that cannot be read) is raised again by the
// Take of that page.

#include "platform/report/page_items.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TQRPrinter;

class PagesAhead {
public:
    PagesAhead(std::shared_ptr<const TQRPrinter> store, int first);
    ~PagesAhead(); // stops the worker and waits for it
    PagesAhead(const PagesAhead&) = delete;
    PagesAhead& operator=(const PagesAhead&) = delete;

    // The items of the next page, waiting for the worker if need be.
    std::vector<PageItem> Take();

private:
    void place(std::stop_token stop, int first);

    std::shared_ptr<const TQRPrinter> m_store;
    std::mutex m_lock; // guards what follows
    std::condition_variable_any m_changed;
    std::deque<std::vector<PageItem>> m_placed; // the next pages, in order
    std::exception_ptr m_failure;               // the worker stopped on it
    bool m_taking = false;                      // Take waits for a page
    std::jthread m_worker;                      // last: it stops first
};
