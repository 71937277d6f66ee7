#pragma once
// Watching the writes to the rows of the files of one name: a part of the
// program that keeps rules or records about those rows (the closed period
// of the entries, the record of every change) is told of every write made
// through any table over such a file, inside the write's own transaction,
// after the write and before anything else may see it. A watcher that
// raises undoes the write: nothing of it reaches the file, and the error
// travels on to whoever wrote (a table's Post stays in edit or insert
// state with what was typed). What a watcher writes to the file's extra
// tables (extra_tables.h) commits together with the write.

#include "platform/table/raw_value.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class ExtraTables;

struct RowWrite {
    enum class Kind {
        Insert,      // a new row: rowid, after
        Update,      // a changed row: rowid, before (as stored), after
        Delete,      // a deleted row: rowid, before
        FieldOfRows, // one field of many rows: field, rowids and values
        AllRows,     // every row deleted
    };
    Kind kind = Kind::Insert;
    qint64 rowid = 0;
    const Record* before = nullptr;
    const Record* after = nullptr;
    int field = -1;
    std::vector<qint64> rowids;   // FieldOfRows, ascending
    std::vector<QVariant> values; // FieldOfRows, one per row
};

class RowWriteWatcher {
public:
    virtual ~RowWriteWatcher() = default;
    // Told of one write, already made; raising undoes it.
    virtual void Written(ExtraTables& file, const RowWrite& write) = 0;
};

// From now on every file named fileName (compared without regard to case)
// that opens to be written gets a watcher of its own from the factory.
void WatchRowWrites(const QString& fileName, std::function<std::unique_ptr<RowWriteWatcher>()> factory);
