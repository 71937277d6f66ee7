/*
 * Changes a table file's password in place: opens it with a password that works, moves it from its
 * present journal mode to a rollback journal, rewrites it under the new key and sets the noted
 * mode again.
 */
#include "platform/table/rekey_table_file.h"

#include "platform/errors/errors.h"
#include "platform/table/keyed_connection.h"
#include "platform/table/sql_statement.h"
#include "platform/table/storage_fault.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFileInfo>

void RekeyTableFile(const QString& path, const QStringList& passwords, const QString& newPassword)
{
    if (newPassword.isEmpty())
        throw EDatabaseError(QStringLiteral("A senha das tabelas não pode ser vazia."));
    KeyedConnection file(path, passwords);
    // The rewrite goes through a rollback journal; the file's own mode comes
    // back after (WAL for an installation's table, none for a backup's copy).
    QByteArray mode = "WAL";
    if (SqlStatement current(file.handle(), "PRAGMA journal_mode"); current.step())
        mode = current.columnText(0);
    ExecSql(file.handle(), "PRAGMA journal_mode = DELETE;");
    // The length passed on is in bytes of UTF-8, not characters: "é" counts as 2.
    const QByteArray key = newPassword.toUtf8();
    if (const int rc = sqlite3_rekey(file.handle(), key.constData(), int(key.size())); rc != SQLITE_OK) {
        StorageFault fault = FaultOfConnection(file.handle(), rc);
        // The rollback journal is made in the file's folder, so a failure with no clearer cause is
        // looked for there.
        if (fault == StorageFault::Other)
            fault = FolderWriteFault(QFileInfo(path).absolutePath());
        throw EStorageError(
            fault,
            FailureText(QStringLiteral("A tabela %1 não pôde receber a nova senha").arg(QDir::toNativeSeparators(path)),
                        fault, rc));
    }
    ExecSql(file.handle(), "PRAGMA journal_mode = " + mode + ";");
}
