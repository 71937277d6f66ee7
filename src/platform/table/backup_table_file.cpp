/*
 * Copies a keyed table file over two SQLite connections. The source is opened first because the
 * password that worked on it becomes the key of the new target. SQLite's backup then runs between
 * the two, and the row count is read from the finished copy.
 */
#include "platform/table/backup_table_file.h"

#include "platform/table/errors.h"
#include "platform/table/keyed_connection.h"
#include "platform/table/sql_statement.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QDir>

qint64 BackupTableFile(const QString& path, const QStringList& passwords, const QString& target)
{
    KeyedConnection source(path, passwords);
    KeyedConnection copy(target, {source.password()}, KeyedConnection::Mode::CreateNew);
    sqlite3_backup* backup = sqlite3_backup_init(copy.handle(), "main", source.handle(), "main");
    if (!backup)
        throw EDatabaseError(
            QStringLiteral("A tabela %1 não pôde ser copiada: %2")
                .arg(QDir::toNativeSeparators(path), QString::fromUtf8(sqlite3_errmsg(copy.handle()))));
    // All pages in one step: a writer in between would make the copy start over.
    int rc = SQLITE_OK;
    // A busy or locked result leaves the backup usable, so the same step is tried again after 50
    // ms; SQLITE_DONE or any other error ends the loop.
    do {
        rc = sqlite3_backup_step(backup, -1);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            sqlite3_sleep(50);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    // Finished before rc is tested, so that the backup object is released on failure too.
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        throw EDatabaseError(QStringLiteral("A tabela %1 não pôde ser copiada: %2")
                                 .arg(QDir::toNativeSeparators(path), QString::fromUtf8(sqlite3_errstr(rc))));
    // The copy stands alone: no journal beside it.
    ExecSql(copy.handle(), "PRAGMA journal_mode = DELETE;");
    SqlStatement count(copy.handle(), "SELECT count(*) FROM data");
    return count.step() ? count.columnInt(0) : 0;
}
