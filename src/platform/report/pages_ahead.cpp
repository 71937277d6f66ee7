#include "platform/report/pages_ahead.h"

#include "platform/report/page_store.h"
#include "platform/report/text_lines.h"

namespace {

// Pages placed ahead of the painting: enough that the painting never waits
// while the worker is off its processor for a few time slices of a busy
// machine, few enough to hold little (a page's items are a few kilobytes).
constexpr size_t kPagesAhead = 64;
// The worker, once it has placed that many, sleeps until the painting has
// taken them down to this many: each wake-up of a thread costs about what
// painting a tenth of a page does, so the two wake each other once in
// many pages, not at every one.
constexpr size_t kRefillAt = kPagesAhead / 2;

} // namespace

PagesAhead::PagesAhead(std::shared_ptr<const TQRPrinter> store, int first)
    : m_store(std::move(store)), m_worker([this, first](std::stop_token stop) { place(stop, first); })
{}

PagesAhead::~PagesAhead()
{
    m_worker.request_stop();
    m_changed.notify_all();
}

std::vector<PageItem> PagesAhead::Take()
{
    std::unique_lock lock(m_lock);
    if (m_placed.empty() && !m_failure) {
        m_taking = true;
        m_changed.wait(lock, [&] { return !m_placed.empty() || m_failure; });
        m_taking = false;
    }
    if (m_placed.empty())
        std::rethrow_exception(m_failure);
    std::vector<PageItem> items = std::move(m_placed.front());
    m_placed.pop_front();
    if (m_placed.size() == kRefillAt)
        m_changed.notify_all();
    return items;
}

void PagesAhead::place(std::stop_token stop, int first)
{
    try {
        const TextLines lines(m_store->Layout());
        for (int number = first; number <= m_store->PageCount() && !stop.stop_requested(); ++number) {
            std::vector<PageItem> items = m_store->PlacedPage(number, lines);
            std::unique_lock lock(m_lock);
            if (m_placed.size() >= kPagesAhead
                && !m_changed.wait(lock, stop, [&] { return m_placed.size() <= kRefillAt; }))
                return;
            m_placed.push_back(std::move(items));
            if (m_taking)
                m_changed.notify_all();
        }
    } catch (...) {
        const std::lock_guard guard(m_lock);
        m_failure = std::current_exception();
        m_changed.notify_all();
    }
}
