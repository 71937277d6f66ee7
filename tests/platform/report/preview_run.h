#pragma once
// Runs a preview of a report to its end and hands over its page store.

#include "build_wait.h"

#include "platform/report/page_store.h"
#include "platform/report/quick_rep.h"

#include <memory>

// Requests the preview, keeps the store that OnPreview receives, waits for
// the build. Replaces the report's OnPreview handler.
inline std::shared_ptr<TQRPrinter> PreviewToEnd(TQuickRep& report)
{
    std::shared_ptr<TQRPrinter> store;
    report.SetOnPreview([&store](TQRPrinter* sender) { store = sender->shared_from_this(); });
    report.Preview();
    if (store)
        WaitForBuild(*store);
    return store;
}
