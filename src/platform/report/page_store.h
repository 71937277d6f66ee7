#pragma once
// The page store of one report run: receives the pages as the build makes
// them, knows how many it holds so far, paints any of them, and prints them:
// what goes to the printer is what the preview shows, never a fresh run
// against a table that may have changed since.
//
// Threads: the build adds pages from its worker thread; everything else runs
// on the user-interface thread. Pages never change once added. The store
// tells of new pages with PageCountChanged (coalesced: one signal may stand
// for several pages) and of the end of its build with BuildFinished.
//
// Ownership: shared (std::shared_ptr) by the build that fills it and the
// preview control that shows it; see TQuickRep.

#include "platform/report/page_items.h"
#include "platform/report/print_store.h"
#include "platform/report/quick_rep.h"
#include "platform/report/report_document.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <stop_token>
#include <vector>

class QPainter;
class QWidget;
class ReportLayout;
class ReportRows;
class TextLines;
struct ReportPage;

// A text on a page, as printed: for tests and for finding pages.
struct PageText {
    int page;     // from 1
    QString name; // the element that printed it
    QString text;
    QRectF box; // mm from the paper's top-left corner
};

class TQRPrinter : public QObject, public std::enable_shared_from_this<TQRPrinter> {
    Q_OBJECT

public:
    ~TQRPrinter() override;

    // The pages held so far.
    int PageCount() const;
    // The rows of the data set the run printed.
    int RowCount() const;
    // The build is still adding pages.
    bool Building() const { return m_building; }
    // The report that filled the store (nullptr once it is gone).
    TQuickRep* Report() const { return m_report; }

    // The run's title, author and first page number.
    const ReportDocument& Document() const { return m_document; }

    // Prints the pages on the chosen printer (PrintStore), with a progress
    // window owned by `owner`. Ignored while the pages are still being built.
    // `question`: whether a PDF file that exists is replaced only once the
    // user agrees.
    void Print(QWidget* owner = nullptr, ReplaceQuestion question = ReplaceQuestion::Ask);

    // Paper size in millimetres.
    QSizeF PaperSize() const;
    // Paints page `number` (from 1) with the painter in millimetres from the
    // paper's top-left corner; a page that does not exist paints nothing.
    void PaintPage(QPainter& painter, int number) const;
    // PaintPage in its two steps: the placed items of page `number` (none
    // for a page that does not exist), then their painting, with the
    // painter as PaintPage takes it. Apart, the paint alone can be timed.
    std::vector<PageItem> PlacedPage(int number) const;
    void PaintPlaced(QPainter& painter, const std::vector<PageItem>& items) const;
    // Page `number` placed on any thread, its texts measured with `lines`
    // (made on that thread for Layout()): the same items as PlacedPage.
    std::vector<PageItem> PlacedPage(int number, const TextLines& lines) const;
    const ReportLayout& Layout() const { return *m_layout; }

    // Every text of every page held so far, page by page in printing order.
    QList<PageText> Texts() const;
    QList<PageText> Texts(int page) const;

    // Stops the build that fills the store (its preview has gone).
    void Cancel() { m_stop.request_stop(); }

signals:
    void PageCountChanged();
    void BuildFinished();

private:
    friend class TQuickRep;
    TQRPrinter(TQuickRep* report, std::shared_ptr<const ReportLayout> layout, std::shared_ptr<const ReportRows> rows,
               ReportDocument document);

    // Any thread.
    void addPage(ReportPage&& page);
    // User-interface thread.
    void finishBuild();
    std::stop_token stopToken() const { return m_stop.get_token(); }
    std::shared_ptr<const ReportPage> page(int number) const;
    const TextLines& lines() const;

    QPointer<TQuickRep> m_report;
    std::shared_ptr<const ReportLayout> m_layout;
    std::shared_ptr<const ReportRows> m_rows;
    ReportDocument m_document;
    mutable std::mutex m_lock; // guards m_pages
    std::vector<std::shared_ptr<const ReportPage>> m_pages;
    std::atomic<bool> m_notifyPending = false;  // a PageCountChanged is on its way
    bool m_building = true;                     // user-interface thread
    mutable std::unique_ptr<TextLines> m_lines; // placing pages; user-interface thread, made when first used
    std::stop_source m_stop;
};
