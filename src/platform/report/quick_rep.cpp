#include "platform/report/quick_rep.h"

#include "platform/report/page_items.h"
#include "platform/report/page_painter.h"
#include "platform/report/printer_choice.h"
#include "platform/report/qr_printer.h"
#include "platform/report/report_data.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_rows.h"
#include "platform/report/report_units.h"

#include <QMetaObject>
#include <QPainter>
#include <QPrinter>
#include <QThread>

#include <cassert>
#include <stdexcept>

struct TQuickRep::Run {
    std::shared_ptr<const ReportLayout> layout;
    std::shared_ptr<const ReportRows> rows;
};

namespace {

// The rows of a run without a data set: none.
class NoRows : public ReportRows {
public:
    int Count() const override { return 0; }
    QString Text(int, int) const override { return {}; }
    double Number(int, int) const override { return 0; }
};

// The report's own printer settings: Letter portrait on the whole sheet (the
// report places its margins itself), one copy, all pages, no duplex,
// automatic paper bin.
void applyReportSettings(QPrinter& printer, const QSizeF& paper)
{
    printer.setPageSize(QPageSize(paper, QPageSize::Millimeter));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer.setCopyCount(1);
    printer.setPrintRange(QPrinter::AllPages);
    printer.setDuplex(QPrinter::DuplexNone);
    printer.setPaperSource(QPrinter::Auto);
}

} // namespace

TQuickRep::TQuickRep(QObject* owner) : QObject(owner) {}

TQuickRep::~TQuickRep()
{
    if (m_filling)
        m_filling->Cancel();
    if (m_worker.joinable())
        m_worker.join();
}

TQRBand* TQuickRep::AddBand(TQRBandType type, const QString& name)
{
    for (const auto& band : m_bands)
        if (band->BandType() == type)
            throw std::logic_error("a report has one band of each type: " + name.toStdString());
    m_bands.push_back(std::make_unique<TQRBand>(name, type, m_font));
    return m_bands.back().get();
}

void TQuickRep::Preview()
{
    assert(QThread::currentThread() == thread());
    if (m_building)
        return;
    Run run = prepareRun();
    auto store = std::shared_ptr<TQRPrinter>(new TQRPrinter(this, run.layout, run.rows));
    m_building = true;
    try {
        if (m_onPreview)
            m_onPreview(store.get());
    } catch (...) {
        m_building = false;
        throw;
    }
    buildOnWorker(std::move(store));
}

void TQuickRep::Print()
{
    assert(QThread::currentThread() == thread());
    if (m_building)
        return;
    QPrinter* printer = PrinterChoice::Target();
    if (!printer)
        return;
    const Run run = prepareRun();
    applyReportSettings(*printer, run.layout->paper);

    m_building = true;
    QPainter painter;
    std::stop_source stop;
    int pages = 0;
    const auto toPrinter = [&](ReportPage&& page) {
        if (pages == 0 ? !painter.begin(printer) : !printer->newPage()) {
            stop.request_stop(); // the printer refuses: nothing more to do
            return;
        }
        ++pages;
        painter.save();
        const double pixelsPerMm = printer->resolution() / kMmPerInch;
        painter.scale(pixelsPerMm, pixelsPerMm);
        PaintPageItems(painter, *run.layout, PlacePage(*run.layout, *run.rows, page));
        painter.restore();
    };
    try {
        PageBuilder(*run.layout, *run.rows, handlers(), toPrinter, stop.get_token()).Run();
    } catch (...) {
        if (painter.isActive())
            painter.end();
        m_building = false;
        throw;
    }
    if (painter.isActive())
        painter.end();
    m_building = false;
}

TQuickRep::Run TQuickRep::prepareRun()
{
    auto layout = std::make_shared<const ReportLayout>(*this);
    const std::unique_ptr<ReportData> data = m_dataSet ? m_dataSet() : nullptr;
    std::shared_ptr<const ReportRows> rows = data ? data->Snapshot(layout->TextFields(), layout->NumberFields())
                                                  : std::make_shared<const NoRows>();
    return {std::move(layout), std::move(rows)};
}

BuildHandlers TQuickRep::handlers()
{
    BuildHandlers result;
    result.beforePrint = [this] {
        bool printReport = true;
        if (m_beforePrint)
            m_beforePrint(this, printReport);
        return printReport;
    };
    result.startPage = [this] {
        if (m_onStartPage)
            m_onStartPage(this);
    };
    return result;
}

void TQuickRep::buildOnWorker(std::shared_ptr<TQRPrinter> store)
{
    if (m_worker.joinable())
        m_worker.join(); // the previous build has ended: its end was handled
    m_filling = store;
    m_worker = std::jthread([this, store = std::move(store), handlers = handlers()]() mutable {
        std::exception_ptr error;
        try {
            TQRPrinter* target = store.get();
            PageBuilder(*target->m_layout, *target->m_rows, std::move(handlers),
                        [target](ReportPage&& page) { target->addPage(std::move(page)); }, target->stopToken())
                .Run();
        } catch (...) {
            error = std::current_exception();
        }
        // The store travels back to the user-interface thread, so that the
        // worker never drops the last reference to a QObject of that thread.
        QMetaObject::invokeMethod(
            this, [this, store = std::move(store), error]() mutable { buildEnded(std::move(store), error); },
            Qt::QueuedConnection);
    });
}

void TQuickRep::buildEnded(std::shared_ptr<TQRPrinter> store, std::exception_ptr error)
{
    m_building = false;
    m_filling.reset();
    if (m_worker.joinable())
        m_worker.join();
    store->finishBuild();
    // A handler's error reaches the application's error display from here.
    if (error)
        std::rethrow_exception(error);
}
