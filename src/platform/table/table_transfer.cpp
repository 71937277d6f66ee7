#include "platform/table/table_transfer.h"

#include "platform/table/file_extensions.h"
#include "platform/table/table_file.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Values bound by one statement of an extra table's copy: many rows a
// statement, so that a server takes a table of a million records in some
// ten thousand exchanges, not a million; the files' SQLite takes at most
// 999 values a statement.
constexpr int kValuesPerInsert = 990;

RawValue storedValue(const SqlStatement& read, int column)
{
    switch (read.columnType(column)) {
    case SQLITE_INTEGER:
        return read.columnInt(column);
    case SQLITE_FLOAT:
        return read.columnDouble(column);
    case SQLITE_NULL:
        return {};
    default:
        return read.columnText(column);
    }
}

void bindStored(SqlStatement& write, int parameter, const RawValue& value)
{
    if (const auto* whole = std::get_if<qint64>(&value))
        write.bindInt(parameter, *whole);
    else if (const auto* number = std::get_if<double>(&value))
        write.bindDouble(parameter, *number);
    else if (const auto* text = std::get_if<QByteArray>(&value))
        write.bindText(parameter, *text);
    else
        write.bindNull(parameter);
}

// One extra table's rows from the source into the target's table of that
// name, column by column as stored; a table the source lacks stays empty.
void copyExtraTable(TableFile& source, TableFile& target, const QString& name)
{
    if (!source.hasTable(name))
        return;
    const QByteArray quoted = QuoteIdentifier(name);
    SqlStatement read = source.prepareExtra("SELECT * FROM " + quoted);
    int columns = 0;
    int rowsPerInsert = 0;
    QByteArray insert; // "INSERT INTO t(columns) VALUES"
    const auto insertOf = [&](int rows) {
        QByteArrayList tuples;
        for (int r = 0; r < rows; ++r) {
            QByteArrayList values;
            for (int c = 0; c < columns; ++c)
                values << "?" + QByteArray::number(r * columns + c + 1);
            tuples << "(" + values.join(", ") + ")";
        }
        return target.prepareExtra(insert + tuples.join(", "));
    };
    const auto write = [&](SqlStatement& statement, const std::vector<RawValue>& values) {
        for (size_t i = 0; i < values.size(); ++i)
            bindStored(statement, int(i) + 1, values[i]);
        statement.run();
    };
    std::optional<SqlStatement> full;
    std::vector<RawValue> pending;
    while (read.step()) {
        if (insert.isEmpty()) {
            columns = read.columnCount();
            rowsPerInsert = std::max(1, kValuesPerInsert / columns);
            QByteArrayList names;
            for (int c = 0; c < columns; ++c)
                names << QuoteIdentifier(QString::fromUtf8(read.columnName(c)));
            insert = "INSERT INTO " + quoted + "(" + names.join(", ") + ") VALUES ";
        }
        for (int c = 0; c < columns; ++c)
            pending.push_back(storedValue(read, c));
        if (pending.size() == size_t(rowsPerInsert) * size_t(columns)) {
            if (!full)
                full.emplace(insertOf(rowsPerInsert));
            write(*full, pending);
            pending.clear();
        }
    }
    if (!pending.empty()) {
        SqlStatement rest = insertOf(int(pending.size()) / columns);
        write(rest, pending);
    }
}

// The rows and records `from` reads into the new table `target`.
qint64 copyRows(TableFile& from, const QString& target, const QString& password)
{
    TableFile::create(target, from.schema(), password);
    const std::shared_ptr<TableFile> to = TableFile::open(target, {password}, TableFile::Access::Verbatim);
    const int fields = int(from.schema().fields.size());
    std::vector<int> all(static_cast<size_t>(fields));
    for (int i = 0; i < fields; ++i)
        all[size_t(i)] = i;
    qint64 rows = 0;
    to->beginBulkLoad();
    {
        SqlStatement scan = from.orderedRows(OrderSpec{}, all);
        Record row(static_cast<size_t>(fields));
        while (scan.step()) {
            for (int i = 0; i < fields; ++i)
                row[size_t(i)] = from.valueColumn(scan, i, i);
            to->insertRow(row);
            ++rows;
        }
    }
    to->keepNumbersAbove(from.lastNumberGiven());
    for (const ExtraTableDef& table : ExtensionsOf(to->fileName()).tables)
        copyExtraTable(from, *to, table.name);
    to->endBulkLoad();
    return rows;
}

} // namespace

qint64 CopyTableTo(const QString& source, const QStringList& passwords, const QString& target, const QString& password)
{
    return CopyTablesTo({{source, target}}, passwords, password).first();
}

QList<qint64> CopyTablesTo(const QList<TableCopy>& copies, const QStringList& passwords, const QString& password)
{
    // One read transaction for the rows and the records beside them, and
    // for all the tables where their storage lets them share one: the
    // copies are the tables at one committed moment, whoever writes
    // meanwhile.
    std::vector<std::shared_ptr<TableFile>> readers;
    QByteArray moment;
    for (const TableCopy& copy : copies) {
        readers.push_back(TableFile::openReader(copy.source, passwords));
        const QByteArray name = readers.back()->beginSharedRead(moment);
        if (moment.isEmpty())
            moment = name;
    }
    QList<qint64> counts;
    for (qsizetype i = 0; i < copies.size(); ++i)
        counts << copyRows(*readers[size_t(i)], copies[i].target, password);
    return counts;
}
