#pragma once
// A report's run without its preview window, for the commands: waiting,
// handling events, until every page of its store is built.

#include <memory>

class TQRPrinter;

// Returns once the store's build has ended (at once for nullptr or a store
// built already). The build ends on this thread (a queued call): an error
// of the build reaches the application's error display from here.
void WaitForAllPages(const std::shared_ptr<TQRPrinter>& store);
