/*
 * Turns low-level storage failures into a StorageFault and then into Portuguese text. A cause is
 * found from an errno value, from a SQLite connection's codes, or by looking at the path itself
 * with stat, access and a probe write; the text functions then look the cause up in one table,
 * kCauses, and join its words and advice into a sentence. The functions keep no state between
 * calls, but several read errno, so it must be taken before another system call replaces it. A
 * cause with no row in the table falls back to general words, with the result code if there is
 * one.
 */
#include "platform/table/storage_fault.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

EStorageError::EStorageError(StorageFault fault, const QString& message) : EDatabaseError(message), m_fault(fault) {}

namespace {

// One row per cause: its words and what to do. "%1" in the advice is the
// way to try again that the caller names.
struct CauseRow {
    StorageFault fault;
    const char* words;
    const char* advice;
};

// StorageFault::Other has no row, which is how rowOf tells callers to use their general text. A
// row's words go in the middle of a sentence, so they start in lower case and carry no period. A
// new cause without a row here would read as an unknown error.
constexpr CauseRow kCauses[] = {
    {StorageFault::Missing, "o arquivo não existe",
     "crie as tabelas com livrocaixa-admin init ou restaure uma cópia de segurança"},
    {StorageFault::MissingFolder, "a pasta do arquivo não existe", "escolha uma pasta que exista ou crie a pasta"},
    {StorageFault::BrokenLink, "o arquivo é um link simbólico para um arquivo que não existe",
     "corrija o link ou restaure o arquivo de uma cópia de segurança"},
    {StorageFault::LinkLoop, "o arquivo é um link simbólico que volta para si mesmo",
     "corrija o link ou restaure o arquivo de uma cópia de segurança"},
    {StorageFault::IsFolder, "há uma pasta no lugar do arquivo",
     "tire a pasta de lá e restaure o arquivo de uma cópia de segurança"},
    {StorageFault::NotAFile, "no lugar do arquivo há um dispositivo, um pipe ou um soquete, não um arquivo comum",
     "tire-o de lá e restaure o arquivo de uma cópia de segurança"},
    {StorageFault::SideFileBlocked, "um arquivo auxiliar ao lado dele (-wal, -shm ou -journal) não é um arquivo comum",
     "tire-o de lá e %1"},
    {StorageFault::Unreadable, "o arquivo não permite leitura", "dê ao usuário permissão de ler e gravar o arquivo"},
    {StorageFault::WrongKey, "a senha das tabelas não confere (ou o arquivo não é uma tabela)",
     "confira a senha das tabelas da instalação"},
    {StorageFault::DamagedOrOtherKey,
     "o arquivo está danificado ou cifrado com outra senha (a mesma senha abre as outras tabelas)",
     "verifique com livrocaixa-admin check e restaure uma cópia de segurança"},
    {StorageFault::Truncated, "o arquivo está incompleto (truncado)",
     "verifique com livrocaixa-admin check e restaure uma cópia de segurança"},
    {StorageFault::Damaged, "o arquivo está danificado",
     "verifique com livrocaixa-admin check e restaure uma cópia de segurança"},
    {StorageFault::ReadOnlyFile, "o arquivo não permite gravação", "dê ao usuário permissão de gravar o arquivo"},
    {StorageFault::ReadOnlyFolder, "a pasta do arquivo não permite gravação",
     "dê ao usuário permissão de gravar na pasta"},
    {StorageFault::ReadOnlyMedium, "o disco está montado só para leitura",
     "monte-o com permissão de gravação ou use uma cópia num disco gravável"},
    {StorageFault::DiskFull, "disco cheio", "libere espaço e %1"},
    {StorageFault::Locked, "o arquivo está bloqueado por outro programa", "feche o outro programa e %1"},
    {StorageFault::ServerLost, "a conexão com o servidor caiu", "verifique a rede e o servidor e %1"},
};

const CauseRow* rowOf(StorageFault fault)
{
    for (const CauseRow& row : kCauses)
        if (row.fault == fault)
            return &row;
    return nullptr;
}

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The side file beside `path` that is there but is not a regular file.
QString blockedSideFile(const QString& path)
{
    // A missing side file is normal and passes. lstat looks at the name itself, so a symbolic link
    // counts as blocked even when it leads to a regular file.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const QString side = path + QLatin1String(suffix);
        struct stat st {};
        if (::lstat(QFile::encodeName(side).constData(), &st) == 0 && !S_ISREG(st.st_mode))
            return side;
    }
    return QString();
}

} // namespace

// EACCES and EPERM become ReadOnlyFile because the number alone cannot tell reading from writing,
// or file from folder; FileKindFaultOf and FolderWriteFault rename it to Unreadable and
// ReadOnlyFolder. Zero, meaning no error, ends in Other.
StorageFault FaultOfErrno(int error)
{
    switch (error) {
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return StorageFault::DiskFull;
    case EROFS:
        return StorageFault::ReadOnlyMedium;
    case EACCES:
    case EPERM:
        return StorageFault::ReadOnlyFile;
    case EISDIR:
        return StorageFault::IsFolder;
    case ELOOP:
        return StorageFault::LinkLoop;
    case ENOENT:
        return StorageFault::Missing;
    case ENXIO:
    case ENODEV:
        return StorageFault::NotAFile;
    default:
        return StorageFault::Other;
    }
}

StorageFault FaultOfConnection(sqlite3* db, int code)
{
    // With no connection, the code passed in stands alone and the system error counts as 0, which
    // FaultOfErrno turns into Other.
    const int extended = db ? sqlite3_extended_errcode(db) : code;
    const StorageFault system = FaultOfErrno(db ? sqlite3_system_errno(db) : 0);
    // The low byte of an extended code is the primary code: SQLITE_IOERR_SHORT_READ is 522, and
    // 522 & 0xff is 10, SQLITE_IOERR. The cases then look at the full code where the detail
    // matters.
    switch (extended & 0xff) {
    case SQLITE_FULL:
        return StorageFault::DiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return StorageFault::Locked;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return system == StorageFault::ReadOnlyMedium ? system : StorageFault::ReadOnlyFile;
    case SQLITE_CORRUPT:
        return StorageFault::Damaged;
    case SQLITE_NOTADB:
        // A wrong key decrypts the first page to noise, so SQLCipher reports the same code as for
        // a file that is no database.
        return StorageFault::WrongKey;
    case SQLITE_CANTOPEN:
        if (extended == SQLITE_CANTOPEN_ISDIR)
            return StorageFault::IsFolder;
        return system;
    case SQLITE_IOERR:
        if (extended == SQLITE_IOERR_SHORT_READ)
            return StorageFault::Truncated;
        return system;
    default:
        return StorageFault::Other;
    }
}

StorageFault FileKindFaultOf(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        // Saved at once: the lstat below may overwrite errno. stat follows links, so ENOENT from
        // it with a successful lstat means the link is there and its target is not.
        const int error = errno;
        struct stat link {};
        if (error == ENOENT && ::lstat(name.constData(), &link) == 0)
            return StorageFault::BrokenLink;
        const StorageFault fault = FaultOfErrno(error);
        return fault == StorageFault::ReadOnlyFile ? StorageFault::Unreadable : fault;
    }
    if (S_ISDIR(st.st_mode))
        return StorageFault::IsFolder;
    if (!S_ISREG(st.st_mode))
        return StorageFault::NotAFile;
    if (!blockedSideFile(path).isEmpty())
        return StorageFault::SideFileBlocked;
    if (::access(name.constData(), R_OK) != 0)
        return StorageFault::Unreadable;
    return StorageFault::Other;
}

StorageFault FileFaultOf(const QString& path)
{
    if (const StorageFault kind = FileKindFaultOf(path); kind != StorageFault::Other)
        return kind;
    // access answers for permissions without opening the file; EROFS sets a read-only disk apart
    // from a missing right on this one file.
    if (::access(QFile::encodeName(path).constData(), W_OK) != 0)
        return errno == EROFS ? StorageFault::ReadOnlyMedium : StorageFault::ReadOnlyFile;
    if (::access(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), W_OK) != 0)
        return errno == EROFS ? StorageFault::ReadOnlyMedium : StorageFault::ReadOnlyFolder;
    return StorageFault::Other;
}

StorageFault FolderWriteFault(const QString& folder)
{
    QByteArray probe = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".livrocaixa-sonda-XXXXXX")));
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        const StorageFault fault = FaultOfErrno(errno);
        return fault == StorageFault::ReadOnlyFile ? StorageFault::ReadOnlyFolder : fault;
    }
    // A write may sit in memory on a disk with no room; fsync makes the system report the failure
    // now.
    const bool written = ::write(fd, "x", 1) == 1 && ::fsync(fd) == 0;
    // Kept before close and unlink, which may change errno. It is used just when the write failed.
    const int error = errno;
    ::close(fd);
    ::unlink(probe.constData());
    return written ? StorageFault::Other : FaultOfErrno(error);
}

QString FileFaultWords(const QString& path, StorageFault fault, int code)
{
    // The side file is looked for again; if it is gone by now, the general words are used.
    if (fault == StorageFault::SideFileBlocked)
        if (const QString side = blockedSideFile(path); !side.isEmpty())
            return QStringLiteral("o arquivo auxiliar %1 ao lado dela não é um arquivo comum (é uma pasta?)")
                .arg(nativePath(side));
    return FaultWords(fault, code);
}

QString FaultWords(StorageFault fault, int code)
{
    if (const CauseRow* row = rowOf(fault))
        return QString::fromUtf8(row->words);
    return code == 0 ? QStringLiteral("erro do banco de dados") : QStringLiteral("erro %1 do banco de dados").arg(code);
}

// The advice takes `again` where its row has a %1: DiskFull with "salve de novo" gives "libere
// espaço e salve de novo". A row without the mark is returned as it is, since arg would have
// nothing to replace.
QString FaultAdvice(StorageFault fault, const QString& again)
{
    const CauseRow* row = rowOf(fault);
    const QString advice = row ? QString::fromUtf8(row->advice) : QStringLiteral("verifique o disco e %1");
    return advice.contains(QLatin1String("%1")) ? advice.arg(again) : advice;
}

QString FailureText(const QString& what, StorageFault fault, int code)
{
    return QStringLiteral("%1: %2; %3.").arg(what, FaultWords(fault, code), FaultAdvice(fault));
}

QString DeviceFailureWords(const QIODevice& device, int error)
{
    const auto* file = qobject_cast<const QFileDevice*>(&device);
    // Qt's resource error comes first, so a full disk is recognised even when errno no longer
    // holds its number. A device that is no file leaves the decision to the error number.
    const StorageFault fault =
        file && file->error() == QFileDevice::ResourceError ? StorageFault::DiskFull : FaultOfErrno(error);
    if (fault != StorageFault::Other)
        return QStringLiteral("%1; %2").arg(FaultWords(fault), FaultAdvice(fault));
    if (error == 0)
        return QStringLiteral("verifique o disco e tente de novo");
    return QStringLiteral("erro %1 do sistema; verifique o disco e tente de novo").arg(error);
}

QString FolderFailureText(const QString& folder)
{
    const QString what = QStringLiteral("não foi possível escrever na pasta %1").arg(nativePath(folder));
    // The folder is tried again here, after the failure being reported; if the probe now succeeds,
    // the sentence ends without a cause.
    const StorageFault fault = FolderWriteFault(folder);
    return fault == StorageFault::Other ? what + u'.' : FailureText(what, fault);
}

QString UnsavedText(StorageFault fault, const QString& what, const QString& again)
{
    return QStringLiteral("%1: %2; %3").arg(FaultWords(fault), what, FaultAdvice(fault, again));
}

QString OpenFailureText(const QString& path, StorageFault fault, int code)
{
    return QStringLiteral("A tabela %1 não pôde ser aberta: %2; %3.")
        .arg(nativePath(path), FileFaultWords(path, fault, code), FaultAdvice(fault));
}
