#include "platform/table/table_transfer.h"

#include "platform/table/file_extensions.h"
#include "platform/table/table_file.h"

#include <sqlcipher/sqlite3.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

// One extra table's rows from the source into the target's table of that
// name, column by column as stored; a table the source lacks stays empty.
void copyExtraTable(TableFile& source, TableFile& target, const QString& name)
{
    if (!source.hasTable(name))
        return;
    const QByteArray quoted = QuoteIdentifier(name);
    SqlStatement read = source.prepareExtra("SELECT * FROM " + quoted);
    std::optional<SqlStatement> write;
    while (read.step()) {
        const int columns = read.columnCount();
        if (!write) {
            QByteArrayList names;
            QByteArrayList values;
            for (int c = 0; c < columns; ++c) {
                names << QuoteIdentifier(QString::fromUtf8(read.columnName(c)));
                values << "?" + QByteArray::number(c + 1);
            }
            write.emplace(target.prepareExtra("INSERT INTO " + quoted + "(" + names.join(", ") + ") VALUES("
                                              + values.join(", ") + ")"));
        }
        for (int c = 0; c < columns; ++c) {
            switch (read.columnType(c)) {
            case SQLITE_INTEGER:
                write->bindInt(c + 1, read.columnInt(c));
                break;
            case SQLITE_FLOAT:
                write->bindDouble(c + 1, read.columnDouble(c));
                break;
            case SQLITE_NULL:
                write->bindNull(c + 1);
                break;
            default:
                write->bindText(c + 1, read.columnText(c));
                break;
            }
        }
        write->run();
    }
}

} // namespace

qint64 CopyTableTo(const QString& source, const QStringList& passwords, const QString& target, const QString& password)
{
    // One read transaction for the rows and the records beside them: the
    // copy is the table at one committed moment, whoever writes meanwhile.
    const std::shared_ptr<TableFile> from = TableFile::openReader(source, passwords);
    from->beginRead();
    TableFile::create(target, from->schema(), password);
    const std::shared_ptr<TableFile> to = TableFile::open(target, {password}, TableFile::Access::Verbatim);
    const int fields = int(from->schema().fields.size());
    std::vector<int> all(static_cast<size_t>(fields));
    for (int i = 0; i < fields; ++i)
        all[size_t(i)] = i;
    qint64 rows = 0;
    to->beginBulkLoad();
    {
        SqlStatement scan = from->orderedRows(OrderSpec{}, all);
        Record row(static_cast<size_t>(fields));
        while (scan.step()) {
            for (int i = 0; i < fields; ++i)
                row[size_t(i)] = from->valueColumn(scan, i, i);
            to->insertRow(row);
            ++rows;
        }
    }
    to->keepNumbersAbove(from->lastNumberGiven());
    for (const ExtraTableDef& table : ExtensionsOf(to->fileName()).tables)
        copyExtraTable(*from, *to, table.name);
    to->endBulkLoad();
    return rows;
}
