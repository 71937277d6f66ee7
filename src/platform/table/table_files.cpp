/*
 * Each function opens its own handle straight from TableFile, bypassing the pool of shared
 * connections, and drops it before returning; no state is kept here between calls.
 */
#include "platform/table/table_files.h"

#include "platform/table/table.h"
#include "platform/table/table_file.h"

const QStringList& TableSideFileSuffixes()
{
    return TableFile::sideFileSuffixes();
}

void CreateTableFile(const QString& path, const TableSchema& schema, const QString& password, const QList<Record>& rows)
{
    TableFile::create(path, schema, password);
    if (rows.isEmpty())
        return;
    // Creating returns no handle, so the rows go in through a second open with the same password.
    const std::shared_ptr<TableFile> file = TableFile::open(path, {password});
    for (Record row : rows)
        file->insertRow(row);
    // Reached only when every insert succeeded: one that throws skips this commit.
    file->commit();
}

TableFileCheck CheckTableFile(const QString& path, const QStringList& passwords, TableFileReading reading,
                              TableFileDepth depth)
{
    const auto file =
        TableFile::open(path, passwords,
                        reading == TableFileReading::Shared ? TableFile::Access::ReadOnly : TableFile::Access::Inspect);
    TableFileCheck check;
    check.schema = file->schema();
    check.damage =
        file->integrityProblems(depth == TableFileDepth::Full ? TableFile::Depth::Full : TableFile::Depth::Quick);
    // Damaged files keep rows at -1, so 0 means a sound but empty table.
    if (check.damage.isEmpty())
        check.rows = file->rowCount();
    return check;
}

qint64 CountTableRows(const QString& path, const QStringList& passwords)
{
    return TableFile::open(path, passwords, TableFile::Access::ReadOnly)->rowCount();
}

void SettleTableFile(const QString& path, const QStringList& passwords)
{
    // Default access here, not the ReadOnly or Inspect of the functions above.
    TableFile::open(path, passwords).reset();
}
