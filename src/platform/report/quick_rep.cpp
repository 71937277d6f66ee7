/*
 * Runs a report in two halves: the user-interface thread collects the layout, rows and document
 * and creates the page store, then a worker thread fills that store through PageBuilder. The
 * worker ends by queuing buildEnded back to the report's thread, which clears the running state,
 * finishes the store and rethrows a build error. One run at a time is allowed, guarded by
 * m_building.
 */
#include "platform/report/quick_rep.h"

#include "platform/report/page_store.h"
#include "platform/report/report_data.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_rows.h"

#include <QMetaObject>
#include <QThread>

#include <stdexcept>

struct TQuickRep::Run {
    std::shared_ptr<const ReportLayout> layout;
    std::shared_ptr<const ReportRows> rows;
    ReportDocument document;
};

namespace {

// The rows of a run without a data set: none.
class NoRows : public ReportRows {
public:
    int Count() const override { return 0; }
    QString Text(int, int) const override { return {}; }
    double Number(int, int) const override { return 0; }
};

} // namespace

TQuickRep::TQuickRep(QObject* owner) : QObject(owner) {}

// Cancels before joining, so that the wait need not last for the whole build. The join must come
// before the members go, since the worker calls handlers through this. A buildEnded still queued
// is dropped by Qt together with the report.
TQuickRep::~TQuickRep()
{
    if (m_filling)
        m_filling->Cancel();
    if (m_worker.joinable())
        m_worker.join();
}

TQRBand* TQuickRep::AddBand(TQRBandType type, const QString& name)
{
    // Checked before anything is added, so a refused type leaves the bands as they were.
    for (const auto& band : m_bands)
        if (band->BandType() == type)
            throw std::logic_error("a report has one band of each type: " + name.toStdString());
    m_bands.push_back(std::make_unique<TQRBand>(name, type, m_font));
    // The pointer stays valid as more bands are added, because the vector holds owning pointers
    // and not the bands themselves.
    return m_bands.back().get();
}

void TQuickRep::Preview()
{
    startRun(m_onPreview);
}

std::shared_ptr<TQRPrinter> TQuickRep::BuildPages()
{
    return startRun({});
}

std::shared_ptr<TQRPrinter> TQuickRep::startRun(const TQRPreviewEvent& onPreview)
{
    Q_ASSERT(QThread::currentThread() == thread());
    if (m_building)
        return nullptr;
    Run run = prepareRun();
    auto store = std::shared_ptr<TQRPrinter>(new TQRPrinter(this, run.layout, run.rows, std::move(run.document)));
    // Set before the handler runs, so a run requested from inside it gets nullptr. If the handler
    // throws, the flag must be cleared again, or every later run would be refused.
    m_building = true;
    try {
        if (onPreview)
            onPreview(store.get());
    } catch (...) {
        m_building = false;
        throw;
    }
    buildOnWorker(store);
    return store;
}

void TQuickRep::DoAfterPrint(TQRPrinter* store)
{
    if (m_afterPrint)
        m_afterPrint(store);
}

TQuickRep::Run TQuickRep::prepareRun()
{
    // The layout comes first because its field lists decide which columns the snapshot takes, and
    // in which order.
    auto layout = std::make_shared<const ReportLayout>(*this);
    const std::unique_ptr<ReportData> data = m_dataSet ? m_dataSet() : nullptr;
    std::shared_ptr<const ReportRows> rows =
        data ? data->Snapshot(layout->TextFields(), layout->NumberFields()) : std::make_shared<const NoRows>();
    ReportDocument document = m_document ? m_document() : ReportDocument{};
    return {std::move(layout), std::move(rows), std::move(document)};
}

BuildHandlers TQuickRep::handlers()
{
    // Both callbacks accept a handler that was not set: without BeforePrint the run goes ahead.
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
    // A second share of the store, kept so that the destructor can cancel the build after the
    // worker has taken the other.
    m_filling = store;
    m_worker = std::jthread([this, store = std::move(store), handlers = handlers()]() mutable {
        std::exception_ptr error;
        try {
            TQRPrinter* target = store.get();
            PageBuilder(
                *target->m_layout, *target->m_rows, std::move(handlers),
                [target](ReportPage&& page) { target->addPage(std::move(page)); }, target->stopToken())
                .Run();
        } catch (...) {
            // An exception leaving the thread's function would end the program, so it travels to
            // buildEnded as a value.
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
    // The state is cleared before finishBuild, so code reacting to the end of the build finds the
    // report ready for a new run.
    m_building = false;
    m_filling.reset();
    // Queuing this call was the worker's last step, so the join is short.
    if (m_worker.joinable())
        m_worker.join();
    // Comes before the rethrow, so that a failed build also finishes its store.
    store->finishBuild();
    // A handler's error reaches the application's error display from here.
    if (error)
        std::rethrow_exception(error);
}
