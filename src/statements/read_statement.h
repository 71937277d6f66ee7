#pragma once
// Reads a bank statement file into its lines: OFX 1.x (SGML) and 2.x (XML)
// through libofx, or CSV with a header row, told apart by their content.
//
// - The texts are decoded by what the file holds: an OFX's CHARSET (1252,
//   ISO-8859-1) or its XML declaration, a CSV as UTF-8 when it is valid
//   UTF-8 and as Windows-1252 otherwise; a file that says 1252 but holds
//   UTF-8 is read as UTF-8.
// - Amounts are read from their text, exact to the cent; the date is the
//   posting date as written, whatever the time and time zone beside it.
// - Each line gets its history and document (statement_history.h) and its
//   identity (statement_identity.h); every line is New and ticked until
//   ClassifyLines (classify_lines.h) says otherwise.
//
// Needs no table and no window: it may run on a worker thread (one file at
// a time per process goes through libofx; a second caller waits). Progress
// counts the characters of the file's text read; `cancelled`, when given, is looked at
// between lines, and once set the reading ends with EAbort.
//
// Raises StatementError with a Portuguese sentence naming the file and,
// where there is one, the line: a file that cannot be read or is larger
// than kStatementFileLimit, one that is no statement, a damaged or
// truncated OFX, a date or amount that does not read; UnknownCsvLayout for
// a CSV whose header does not say which column holds what (call again with
// the columns chosen).

#include "statements/csv_columns.h"
#include "statements/statement.h"
#include "statements/statement_progress.h"

#include <atomic>
#include <optional>

// The largest statement file read: a year of a busy account is a few MB.
inline constexpr qint64 kStatementFileLimit = 100LL * 1024 * 1024;

Statement ReadStatement(const QString& path, const StatementProgress& progress = {},
                        const std::optional<CsvColumns>& columns = std::nullopt,
                        const std::atomic<bool>* cancelled = nullptr);
