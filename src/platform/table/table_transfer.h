#pragma once
// A table moved from one storage to another by its rows, for a company that
// goes between a folder and a server, where a copy of the stored pages
// cannot follow. What moves is the table as it stands: its fields and
// indexes, every row in row-number order with its auto-increment values
// (the records of changes and the seals point at them), and every extra
// table declared for its name (extra_tables.h: the record of changes, the
// closings and their seals, the statements' origins, the balances' stamp)
// with its rows as stored. No write watcher is told (TableFile's Verbatim
// access): nothing is recorded anew, no rule refuses a row of a closed
// period, the balances' stamp stays as it was.

#include <QList>
#include <QString>
#include <QStringList>

// Makes the table `target`, which must not exist yet (a table file keyed
// with `password`, or a table of a company on a server), holding the
// structure and the rows of the table `source` (opened with `passwords`)
// as one read transaction sees them, while other programs may be writing
// it, loaded in bulk. Returns the rows copied. Raises what the engine's open
// and create raise; a failed copy leaves `target` to its caller to remove.
qint64 CopyTableTo(const QString& source, const QStringList& passwords, const QString& target, const QString& password);

// The same for several tables, all read at one committed moment where
// their storage lets them share one (the tables of a server company: one
// REPEATABLE READ snapshot of the server), each at its own otherwise (the
// files of a folder). Returns each one's rows copied, in the order given.
struct TableCopy {
    QString source;
    QString target;
};
QList<qint64> CopyTablesTo(const QList<TableCopy>& copies, const QStringList& passwords, const QString& password);
