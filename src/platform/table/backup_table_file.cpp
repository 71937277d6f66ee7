#include "platform/table/backup_table_file.h"

#include "platform/errors/errors.h"
#include "platform/table/keyed_connection.h"
#include "platform/table/sql_statement.h"
#include "platform/table/storage_fault.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFileInfo>

namespace {

// The copy's failure with its cause: the copy's connection says what went
// wrong, and a look at the folder of the copy tells a full disk from one
// that may not be written when the library does not.
EStorageError copyFailure(const QString& path, const QString& target, sqlite3* copy, int code)
{
    StorageFault fault = FaultOfConnection(copy, code);
    if (fault == StorageFault::Other || fault == StorageFault::ReadOnlyFile)
        if (const StorageFault folder = FolderWriteFault(QFileInfo(target).absolutePath());
            folder != StorageFault::Other)
            fault = folder;
    return EStorageError(
        fault, FailureText(QStringLiteral("A tabela %1 não pôde ser copiada").arg(QDir::toNativeSeparators(path)),
                           fault, code));
}

} // namespace

qint64 BackupTableFile(const QString& path, const QStringList& passwords, const QString& target)
{
    KeyedConnection source(path, passwords, KeyedConnection::Mode::ReadExisting);
    KeyedConnection copy(target, {source.password()}, KeyedConnection::Mode::CreateNew);
    sqlite3_backup* backup = sqlite3_backup_init(copy.handle(), "main", source.handle(), "main");
    if (!backup)
        throw copyFailure(path, target, copy.handle(), sqlite3_errcode(copy.handle()));
    // All pages in one step: a writer in between would make the copy start over.
    int rc = SQLITE_OK;
    do {
        rc = sqlite3_backup_step(backup, -1);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            sqlite3_sleep(50);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        throw copyFailure(path, target, copy.handle(), rc);
    // The copy stands alone: no journal beside it.
    ExecSql(copy.handle(), "PRAGMA journal_mode = DELETE;");
    SqlStatement count(copy.handle(), "SELECT count(*) FROM data");
    return count.step() ? count.columnInt(0) : 0;
}
