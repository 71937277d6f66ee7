#pragma once
// The watcher of every write to the entries (platform/table/row_write_watch.h):
// inside the write's transaction it refuses, with EClosedPeriod, whatever
// would change the closed period (closed_period.h): an entry dated on or
// before the closing date edited, deleted or given a new balance, an entry
// added with such a date or moved into it, the whole table emptied while
// the period holds entries; and it records every other write (change_log.h)
// as the context names it (change_context.h): the entry's number and its
// values before and after. A write that changes nothing but balances is
// not recorded: balances are worked out again from the amounts, and the
// seal of a closed period covers those of its entries.

#include <memory>

class RowWriteWatcher;

std::unique_ptr<RowWriteWatcher> NewEntriesWatcher();
