#include "report_capture.h"

#include "platform/report/page_store.h"

#include <QEventLoop>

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
