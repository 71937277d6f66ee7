#pragma once
// A report's preview run without its preview window: for the run, the
// report's preview handler is replaced by one that keeps the run's page
// store, and the command waits, handling events, until every page is built.

#include <functional>
#include <memory>

class TQRPrinter;
class TQuickRep;

// Calls `start`, which asks `report` for a preview as the program does;
// `onPreview` runs where the report's own preview handler would, before the
// build. Returns the store with all its pages, or nullptr when no run
// started (the program refused the request, with a message box).
std::shared_ptr<TQRPrinter> CapturePages(TQuickRep* report, const std::function<void()>& start,
                                         const std::function<void()>& onPreview = {});
