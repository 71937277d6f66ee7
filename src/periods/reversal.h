#pragma once
// The reversal ("estorno") of an entry: the way a mistake in a closed
// period is corrected, since its entries stay as printed. One new entry in
// the open period, dated today (or the first open day when today is
// closed), with the original's amounts swapped between in and out, its
// document, and the history "Estorno lanç. 123 de 05/03/2025: <motivo>"
// cut to the field's size; the link to the original is kept apart
// (lc_reversals), the original stays untouched. An entry is reversed once.

#include <QString>

#include <optional>

class TTable;

// Writes the reversal of entry `original` and returns the new entry's
// number; the entry, the link and the record commit together. Raises
// Exception for a blank reason, an entry that does not exist, or one
// already reversed ("O lançamento 123 já foi estornado pelo lançamento
// 456."). The table is left as it was (the new entry is written through a
// table of its own over the same file).
qint64 ReverseEntry(const TTable& entries, qint64 original, const QString& reason);

// The entry that reverses `original`, if one does.
std::optional<qint64> ReversalOf(const TTable& entries, qint64 original);
