#include "platform/table/keyed_connection.h"

#include "platform/errors/errors.h"
#include "platform/table/exclusive_folders.h"
#include "platform/table/open_connection.h"
#include "platform/table/sql_statement.h"
#include "platform/table/storage_fault.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

// Every table file is created with 4 KiB cipher pages (table_file.cpp).
const QByteArray kPageSizePragma = "PRAGMA cipher_page_size = 4096;";

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Keys the connection and proves the key: Other when it works, WrongKey
// when it does not open the file, the cause when the file cannot be read.
StorageFault keyFault(sqlite3* db, const QString& password, KeyedConnection::Mode mode)
{
    const QByteArray key = password.toUtf8();
    if (sqlite3_key(db, key.constData(), int(key.size())) != SQLITE_OK)
        return StorageFault::WrongKey;
    try {
        ExecSql(db, kPageSizePragma);
        if (mode != KeyedConnection::Mode::CreateNew)
            ExecSql(db, "SELECT count(*) FROM sqlite_master;");
    } catch (const EStorageError& e) {
        return e.Fault() == StorageFault::Other ? StorageFault::WrongKey : e.Fault();
    }
    return StorageFault::Other;
}

int openFor(const QString& path, KeyedConnection::Mode mode, sqlite3** db)
{
    switch (mode) {
    case KeyedConnection::Mode::OpenExisting:
        return OpenConnection(path, ConnectionUse::ReadWrite, db);
    case KeyedConnection::Mode::ReadExisting:
        // Where the folder may be written, a connection that may write is
        // the last to close the file and takes its log files away with it.
        if (::access(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), W_OK) == 0)
            return OpenConnection(path, ConnectionUse::ReadWrite, db);
        return OpenConnection(path, ConnectionUse::Inspect, db);
    case KeyedConnection::Mode::CreateNew:
        break;
    }
    return sqlite3_open_v2(QFile::encodeName(path).constData(), db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, TableFileLayer(path));
}

// Why the connection failed: what the file or its folder look like first,
// then what the library says.
StorageFault failureOf(sqlite3* db, int code, const QString& path, KeyedConnection::Mode mode)
{
    if (mode == KeyedConnection::Mode::CreateNew) {
        const StorageFault folder = FolderWriteFault(QFileInfo(path).absolutePath());
        return folder != StorageFault::Other ? folder : FaultOfConnection(db, code);
    }
    const StorageFault visible =
        mode == KeyedConnection::Mode::OpenExisting ? FileFaultOf(path) : FileKindFaultOf(path);
    return visible != StorageFault::Other ? visible : FaultOfConnection(db, code);
}

} // namespace

KeyedConnection::KeyedConnection(const QString& path, const QStringList& passwords, Mode mode)
{
    const bool create = mode == Mode::CreateNew;
    if (create && QFileInfo::exists(path))
        throw EDatabaseError(QStringLiteral("A tabela %1 já existe.").arg(native(path)));
    if (!create) {
        if (const StorageFault kind = FileKindFaultOf(path); kind != StorageFault::Other)
            throw EStorageError(kind, OpenFailureText(path, kind));
    }
    StorageFault fault = StorageFault::WrongKey;
    for (const QString& password : create ? passwords.mid(0, 1) : passwords) {
        if (const int rc = openFor(path, mode, &m_db); rc != SQLITE_OK) {
            fault = failureOf(m_db, rc, path, mode);
            sqlite3_close_v2(m_db);
            m_db = nullptr;
            break;
        }
        sqlite3_busy_timeout(m_db, 5000);
        fault = keyFault(m_db, password, mode);
        if (fault == StorageFault::Other) {
            m_password = password;
            return;
        }
        if (fault == StorageFault::WrongKey)
            fault = failureOf(m_db, SQLITE_NOTADB, path, mode);
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        if (fault != StorageFault::WrongKey)
            break;
    }
    if (fault == StorageFault::WrongKey && !create)
        fault = KeyFaultOf(path, passwords);
    throw EStorageError(fault,
                        create ? FailureText(QStringLiteral("A tabela %1 não pôde ser criada").arg(native(path)), fault)
                               : OpenFailureText(path, fault));
}

KeyedConnection::~KeyedConnection()
{
    sqlite3_close_v2(m_db);
}
