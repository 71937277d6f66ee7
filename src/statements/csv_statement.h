#pragma once
// A CSV statement: a header row naming the columns (csv_columns.h), then
// one row per line of the statement. A few lines about the account may come
// before the header; rows without a date or without an amount (a closing
// balance, a total, the balance brought forward) are not lines. The amounts' decimal mark is the one the file's amounts show
// (a comma in a file split by semicolons when none shows it).
//
// Raises StatementError naming the file and the line, UnknownCsvLayout
// when the header does not say where the date and the amounts are and no
// columns are given.

#include "statements/csv_columns.h"
#include "statements/statement.h"
#include "statements/statement_progress.h"

#include <atomic>
#include <optional>

// `text` is the file's whole text, decoded.
Statement ReadCsvStatement(const QString& path, const QString& text, const StatementProgress& progress,
                           const std::optional<CsvColumns>& columns, const std::atomic<bool>* cancelled);
