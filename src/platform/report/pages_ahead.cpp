#include "platform/report/pages_ahead.h"

#include "platform/report/page_store.h"
#include "platform/report/text_lines.h"

namespace {

// Pages placed ahead of the painting: enough that neither side waits for
// the other, few enough to hold little.
constexpr size_t kPagesAhead = 8;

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
    m_changed.wait(lock, [&] { return !m_placed.empty() || m_failure; });
    if (m_placed.empty())
        std::rethrow_exception(m_failure);
    std::vector<PageItem> items = std::move(m_placed.front());
    m_placed.pop_front();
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
            if (!m_changed.wait(lock, stop, [&] { return m_placed.size() < kPagesAhead; }))
                return;
            m_placed.push_back(std::move(items));
            m_changed.notify_all();
        }
    } catch (...) {
        const std::lock_guard guard(m_lock);
        m_failure = std::current_exception();
        m_changed.notify_all();
    }
}
