#pragma once
// A report's run without its preview window, for the commands: waiting,
// handling events, until every page of a store is built; and a preview run
// whose handler is replaced, for the run, by one that keeps its page store.

#include <functional>
#include <memory>

class TQRPrinter;
class TQuickRep;

// Returns once the store's build has ended (at once for nullptr or a store
// built already). The build ends on this thread (a queued call): an error
// of the build reaches the application's error display from here.
void WaitForAllPages(const std::shared_ptr<TQRPrinter>& store);

// Calls `start`, which asks `report` for a preview as the program does;
// `onPreview` runs where the report's own preview handler would, before the
// build. Returns the store with all its pages, or nullptr when no run
// started (the program refused the request, with a message box).
std::shared_ptr<TQRPrinter> CapturePages(TQuickRep* report, const std::function<void()>& start,
                                         const std::function<void()>& onPreview = {});
