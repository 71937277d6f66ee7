/*
 * Keeps the pages of a run and serves them while more arrive. addPage stores a page under the lock
 * and queues a notice to the store's own thread; page() copies a shared pointer under the same
 * lock, so placing and painting go on without holding it. Painting and text listing both start
 * from PlacedPage, and so see the same items.
 */
#include "platform/report/page_store.h"

#include "platform/report/page_items.h"
#include "platform/report/page_painter.h"
#include "platform/report/print_store.h"
#include "platform/report/quick_rep.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_page.h"
#include "platform/report/report_rows.h"
#include "platform/report/text_lines.h"

#include <QMetaObject>

TQRPrinter::TQRPrinter(TQuickRep* report, std::shared_ptr<const ReportLayout> layout,
                       std::shared_ptr<const ReportRows> rows, ReportDocument document)
    : m_report(report), m_layout(std::move(layout)), m_rows(std::move(rows)), m_document(std::move(document))
{}

// Defined here because destroying m_lines needs the complete TextLines, which the header only
// declares.
TQRPrinter::~TQRPrinter() = default;

int TQRPrinter::PageCount() const
{
    const std::lock_guard guard(m_lock);
    return static_cast<int>(m_pages.size());
}

void TQRPrinter::Print(QWidget* owner, ReplaceQuestion question)
{
    // shared_from_this needs a store already held by a std::shared_ptr; without one it throws
    // std::bad_weak_ptr.
    PrintStore(shared_from_this(), owner, question);
}

int TQRPrinter::RowCount() const
{
    return m_rows->Count();
}

QSizeF TQRPrinter::PaperSize() const
{
    return m_layout->paper;
}

void TQRPrinter::PaintPage(QPainter& painter, int number) const
{
    PaintPlaced(painter, PlacedPage(number));
}

std::vector<PageItem> TQRPrinter::PlacedPage(int number) const
{
    return PlacedPage(number, lines());
}

std::vector<PageItem> TQRPrinter::PlacedPage(int number, const TextLines& lines) const
{
    // Uses the caller's `lines` and leaves m_lines alone, which lets another thread place pages
    // with its own.
    if (const auto built = page(number))
        return PlacePage(*m_layout, *m_rows, *built, lines);
    return {};
}

void TQRPrinter::PaintPlaced(QPainter& painter, const std::vector<PageItem>& items) const
{
    PaintPageItems(painter, *m_layout, items);
}

QList<PageText> TQRPrinter::Texts() const
{
    QList<PageText> texts;
    // Counted once: pages added during the walk are left out.
    const int count = PageCount();
    for (int number = 1; number <= count; ++number)
        texts += Texts(number);
    return texts;
}

QList<PageText> TQRPrinter::Texts(int number) const
{
    QList<PageText> texts;
    for (const PageItem& item : PlacedPage(number))
        if (item.kind == PageItem::Kind::Text)
            texts.append({number, item.name, item.text, item.box});
    return texts;
}

// Pages are placed on the user-interface thread only, so one TextLines
// serves them all, its fonts made there.
const TextLines& TQRPrinter::lines() const
{
    if (!m_lines)
        m_lines = std::make_unique<TextLines>(*m_layout);
    return *m_lines;
}

void TQRPrinter::addPage(ReportPage&& page)
{
    {
        const std::lock_guard guard(m_lock);
        // Growing the vector moves only pointers, so a page already handed out stays where it is.
        m_pages.push_back(std::make_shared<const ReportPage>(std::move(page)));
    }
    // exchange returns the old value, so only the first page of a burst queues a call: three pages
    // added before it runs give one signal.
    if (!m_notifyPending.exchange(true)) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before the signal: a page added while the slots run then queues a notice
                // of its own instead of going untold.
                m_notifyPending = false;
                emit PageCountChanged();
            },
            Qt::QueuedConnection);
    }
}

void TQRPrinter::finishBuild()
{
    // Cleared first, so slots of both signals find Building() false. The count is signalled
    // directly, ahead of BuildFinished, as a queued notice may still be waiting.
    m_building = false;
    emit PageCountChanged();
    emit BuildFinished();
}

std::shared_ptr<const ReportPage> TQRPrinter::page(int number) const
{
    const std::lock_guard guard(m_lock);
    if (number < 1 || number > static_cast<int>(m_pages.size()))
        return nullptr;
    return m_pages[static_cast<size_t>(number - 1)];
}
