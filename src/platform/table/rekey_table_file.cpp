#include "platform/table/rekey_table_file.h"

#include "platform/table/errors.h"
#include "platform/table/keyed_connection.h"
#include "platform/table/sql_statement.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QDir>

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
    const QByteArray key = newPassword.toUtf8();
    if (sqlite3_rekey(file.handle(), key.constData(), int(key.size())) != SQLITE_OK)
        throw EDatabaseError(
            QStringLiteral("A tabela %1 não pôde receber a nova senha: %2")
                .arg(QDir::toNativeSeparators(path), QString::fromUtf8(sqlite3_errmsg(file.handle()))));
    ExecSql(file.handle(), "PRAGMA journal_mode = " + mode + ";");
}
