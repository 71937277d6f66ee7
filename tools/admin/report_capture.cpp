#include "report_capture.h"

#include "platform/report/page_store.h"
#include "platform/report/quick_rep.h"

#include <QEventLoop>

namespace {

// Puts the report's own preview handler back, also when the run fails.
class OwnHandlerBack {
public:
    explicit OwnHandlerBack(TQuickRep* report) : m_report(report), m_own(report->OnPreview()) {}
    ~OwnHandlerBack() { m_report->SetOnPreview(std::move(m_own)); }
    OwnHandlerBack(const OwnHandlerBack&) = delete;
    OwnHandlerBack& operator=(const OwnHandlerBack&) = delete;

private:
    TQuickRep* m_report;
    TQRPreviewEvent m_own;
};

} // namespace

void WaitForAllPages(const std::shared_ptr<TQRPrinter>& store)
{
    if (!store || !store->Building())
        return;
    // The build ends on this thread (a queued call), so the signal cannot
    // come before the loop runs.
    QEventLoop loop;
    QObject::connect(store.get(), &TQRPrinter::BuildFinished, &loop, &QEventLoop::quit);
    loop.exec();
}

std::shared_ptr<TQRPrinter> CapturePages(TQuickRep* report, const std::function<void()>& start,
                                         const std::function<void()>& onPreview)
{
    std::shared_ptr<TQRPrinter> store;
    const OwnHandlerBack back(report);
    report->SetOnPreview([&](TQRPrinter* sender) {
        if (onPreview)
            onPreview();
        store = sender->shared_from_this();
    });
    start();
    WaitForAllPages(store);
    return store;
}
