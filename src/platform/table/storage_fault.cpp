/*
 * Sorts storage failures into StorageFault kinds and words them for the user in Portuguese.
 * FaultOfConnection judges by SQLite's error codes and the system error behind them, while
 * FileFaultOf inspects the path itself. FaultWords gives the cause and FaultAdvice the remedy;
 * UnsavedText and OpenFailureText join the two into messages.
 */
#include "platform/table/storage_fault.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFileInfo>

#include <cerrno>

EStorageError::EStorageError(StorageFault fault, const QString& message) : EDatabaseError(message), m_fault(fault) {}

namespace {

StorageFault faultOfErrno(int error)
{
    switch (error) {
    case ENOSPC:
    // EFBIG means the file may not grow further, so it is grouped with a full disk.
    case EFBIG:
#ifdef EDQUOT
    // Not every platform defines the quota error, hence the guard.
    case EDQUOT:
#endif
        return StorageFault::DiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
        return StorageFault::ReadOnlyFile;
    case EISDIR:
        return StorageFault::IsFolder;
    default:
        return StorageFault::Other;
    }
}

} // namespace

StorageFault FaultOfConnection(sqlite3* db, int code)
{
    // With a connection, its own extended code replaces `code`; the argument counts only when `db`
    // is null.
    const int extended = db ? sqlite3_extended_errcode(db) : code;
    const int error = db ? sqlite3_system_errno(db) : 0;
    // The low byte is the primary code: SQLITE_IOERR_SHORT_READ is 522, and 522 & 0xff is 10,
    // SQLITE_IOERR. The cases below that need the finer cause compare the full value.
    switch (extended & 0xff) {
    case SQLITE_FULL:
        return StorageFault::DiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return StorageFault::Locked;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return StorageFault::ReadOnlyFile;
    case SQLITE_CORRUPT:
        return StorageFault::Damaged;
    // Under a wrong key the first page decrypts to noise and fails the header check, just as a
    // file that is no database does, so the two cannot be told apart.
    case SQLITE_NOTADB:
        return StorageFault::WrongKey;
    case SQLITE_CANTOPEN:
        if (extended == SQLITE_CANTOPEN_ISDIR)
            return StorageFault::IsFolder;
        // SQLite says only that opening failed; the system error separates a permission problem
        // from a full disk. Without a connection it is 0, which gives Other.
        return faultOfErrno(error);
    case SQLITE_IOERR:
        if (extended == SQLITE_IOERR_SHORT_READ)
            return StorageFault::Truncated;
        return faultOfErrno(error);
    default:
        return StorageFault::Other;
    }
}

StorageFault FileFaultOf(const QString& path)
{
    const QFileInfo file(path);
    // Existence comes first, because a missing path would also count as not writable. The folder
    // test precedes the write test, since a folder can itself be writable.
    if (!file.exists())
        return StorageFault::Missing;
    if (file.isDir())
        return StorageFault::IsFolder;
    if (!file.isWritable())
        return StorageFault::ReadOnlyFile;
    // SQLite creates its journal or WAL files beside the table, so a writable file in a read-only
    // folder is still not enough.
    if (!QFileInfo(file.absolutePath()).isWritable())
        return StorageFault::ReadOnlyFolder;
    // Nothing visible from outside explains the failure.
    return StorageFault::Other;
}

QString FaultWords(StorageFault fault, int code)
{
    switch (fault) {
    case StorageFault::Missing:
        return QStringLiteral("o arquivo não existe");
    case StorageFault::IsFolder:
        return QStringLiteral("há uma pasta no lugar do arquivo");
    case StorageFault::WrongKey:
        return QStringLiteral("a senha das tabelas não confere (ou o arquivo não é uma tabela)");
    case StorageFault::Truncated:
        return QStringLiteral("o arquivo está incompleto (truncado)");
    case StorageFault::Damaged:
        return QStringLiteral("o arquivo está danificado");
    case StorageFault::ReadOnlyFile:
        return QStringLiteral("o arquivo não permite gravação");
    case StorageFault::ReadOnlyFolder:
        return QStringLiteral("a pasta do arquivo não permite gravação");
    case StorageFault::DiskFull:
        return QStringLiteral("disco cheio");
    case StorageFault::Locked:
        return QStringLiteral("o arquivo está bloqueado por outro programa");
    case StorageFault::Other:
        break;
    }
    // Only Other reaches this line, so the number appears just where no better words exist: code 1
    // gives "erro 1 do banco de dados", code 0 the text without a number.
    return code == 0 ? QStringLiteral("erro do banco de dados") : QStringLiteral("erro %1 do banco de dados").arg(code);
}

// `again` completes the advice after "e" for a full disk, a lock or an unknown fault, where
// repeating the action makes sense; the other kinds ignore it.
QString FaultAdvice(StorageFault fault, const QString& again)
{
    switch (fault) {
    case StorageFault::Missing:
        return QStringLiteral("crie as tabelas com livrocaixa-admin init ou restaure uma cópia de segurança");
    case StorageFault::IsFolder:
        return QStringLiteral("tire a pasta de lá e restaure o arquivo de uma cópia de segurança");
    case StorageFault::WrongKey:
        return QStringLiteral("confira a senha das tabelas da instalação");
    case StorageFault::Truncated:
    case StorageFault::Damaged:
        return QStringLiteral("verifique com livrocaixa-admin check e restaure uma cópia de segurança");
    case StorageFault::ReadOnlyFile:
        return QStringLiteral("dê ao usuário permissão de gravar o arquivo");
    case StorageFault::ReadOnlyFolder:
        return QStringLiteral("dê ao usuário permissão de gravar na pasta");
    case StorageFault::DiskFull:
        return QStringLiteral("libere espaço e %1").arg(again);
    case StorageFault::Locked:
        return QStringLiteral("feche o outro programa e %1").arg(again);
    case StorageFault::Other:
        break;
    }
    return QStringLiteral("verifique o disco e %1").arg(again);
}

QString UnsavedText(StorageFault fault, const QString& what, const QString& again)
{
    // Ends without a full stop, unlike OpenFailureText, so the caller has to close the sentence.
    return QStringLiteral("%1: %2; %3").arg(FaultWords(fault), what, FaultAdvice(fault, again));
}

QString OpenFailureText(const QString& path, StorageFault fault, int code)
{
    // Passing all the texts to one arg call fills the places in a single pass, so a path
    // containing "%2" is shown as it is.
    return QStringLiteral("A tabela %1 não pôde ser aberta: %2; %3.")
        .arg(QDir::toNativeSeparators(path), FaultWords(fault, code), FaultAdvice(fault));
}
