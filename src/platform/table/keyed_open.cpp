/*
 * Opens a table file through SQLite, keys it and reports a cause when that fails. OpenKeyed makes
 * a fresh connection for each password: openFor picks the flags, keyAndProve tests the key and,
 * after a failure, lookOf examines the path. When no password fits, KeyFaultOf tries them on the
 * neighbouring .db files by calling OpenKeyed again with AsStored, which ends without a further
 * search.
 */
#include "platform/table/keyed_open.h"

#include "platform/table/exclusive_folders.h"
#include "platform/table/open_connection.h"

// The header declares sqlite3_key only when this is defined, so it has to stand before the
// include.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <unistd.h>

namespace {

bool folderWritable(const QString& path)
{
    return ::access(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), W_OK) == 0;
}

int openFor(const QString& path, KeyedUse use, sqlite3** db)
{
    switch (use) {
    case KeyedUse::ReadWrite:
        return OpenConnection(path, ConnectionUse::ReadWrite, db);
    case KeyedUse::ReadOnly:
        return OpenConnection(path, ConnectionUse::ReadOnly, db);
    case KeyedUse::Inspect:
        return OpenConnection(path, ConnectionUse::Inspect, db);
    case KeyedUse::ReadWhole:
        return OpenConnection(path, folderWritable(path) ? ConnectionUse::ReadWrite : ConnectionUse::Inspect, db);
    case KeyedUse::AsStored:
        break;
    case KeyedUse::Create:
        return sqlite3_open_v2(QFile::encodeName(path).constData(), db,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, TableFileLayer(path));
    }
    // Percent-encoding keeps a ?, # or % in the path from being read as URI syntax: "a?b.db" goes
    // in as "a%3Fb.db". With immutable=1 SQLite takes no locks and ignores a write-ahead log.
    const QByteArray uri = "file:" + QFile::encodeName(path).toPercentEncoding("/") + "?immutable=1";
    return sqlite3_open_v2(uri.constData(), db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
}

// Keys the connection and proves the key: SQLITE_OK, SQLITE_NOTADB for a
// key that does not open the file, or another code for a file that cannot
// be read at all.
int keyAndProve(sqlite3* db, const QString& password, KeyedUse use)
{
    const QByteArray key = password.toUtf8();
    if (const int rc = sqlite3_key(db, key.constData(), int(key.size())); rc != SQLITE_OK)
        return rc;
    // The page size has to follow the key and precede the first read. sqlite3_key does not report
    // a wrong password; that shows only when reading sqlite_master decrypts a page and fails with
    // SQLITE_NOTADB.
    QByteArray sql = "PRAGMA cipher_page_size = " + QByteArray::number(kCipherPageSize) + ";";
    if (use != KeyedUse::Create)
        sql += " SELECT count(*) FROM sqlite_master;";
    return sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
}

// What the file, or for a new file its folder, looks like, as a cause.
StorageFault lookOf(const QString& path, KeyedUse use)
{
    switch (use) {
    case KeyedUse::ReadWrite:
        return FileFaultOf(path);
    case KeyedUse::Create:
        return FolderWriteFault(QFileInfo(path).absolutePath());
    case KeyedUse::ReadOnly:
    case KeyedUse::Inspect:
    case KeyedUse::ReadWhole:
    case KeyedUse::AsStored:
        break;
    }
    return FileKindFaultOf(path);
}

KeyedOpening failed(StorageFault fault, int code)
{
    KeyedOpening opening;
    opening.fault = fault;
    opening.code = code;
    return opening;
}

} // namespace

void CloseConnection::operator()(sqlite3* db) const
{
    sqlite3_close_v2(db);
}

KeyedOpening OpenKeyed(const QString& path, const QStringList& passwords, KeyedUse use)
{
    const bool create = use == KeyedUse::Create;
    for (const QString& password : create ? passwords.mid(0, 1) : passwords) {
        sqlite3* raw = nullptr;
        const int opened = openFor(path, use, &raw);
        // SQLite usually hands back a handle even when the opening fails, so db takes ownership
        // before the result is looked at; a failed attempt would leak otherwise.
        KeyedDb db(raw);
        int rc = opened;
        if (rc == SQLITE_OK) {
            // The proof of the key reads the file: it waits for a file held, as every statement does.
            sqlite3_busy_timeout(raw, kLockWaitMs);
            rc = keyAndProve(raw, password, use);
        }
        if (rc == SQLITE_OK) {
            KeyedOpening opening;
            opening.db = std::move(db);
            opening.password = password;
            return opening;
        }
        const StorageFault visible = lookOf(path, use);
        // Another password is worth trying only if the file opened, its content did not decrypt
        // and its path looks sound. A locked file ends the loop at once instead of costing the
        // lock wait again for each password.
        if (rc == SQLITE_NOTADB && opened == SQLITE_OK && !create && visible == StorageFault::Other)
            continue;
        // The extended code is read while db still owns the handle, which closes on return. raw is
        // null when SQLite could not allocate a connection.
        return failed(visible != StorageFault::Other ? visible : FaultOfConnection(raw, rc),
                      raw ? sqlite3_extended_errcode(raw) : rc);
    }
    // AsStored stops here because KeyFaultOf opens the neighbours with it: two tables that no
    // password fits would otherwise probe each other without end.
    if (create || use == KeyedUse::AsStored)
        return failed(StorageFault::WrongKey, SQLITE_NOTADB);
    return failed(KeyFaultOf(path, passwords), 0);
}

StorageFault KeyFaultOf(const QString& path, const QStringList& passwords)
{
    const QFileInfo self(path);
    for (const QFileInfo& other : self.dir().entryInfoList({QStringLiteral("*.db")}, QDir::Files)) {
        if (other.absoluteFilePath() == self.absoluteFilePath()
            || FileKindFaultOf(other.absoluteFilePath()) != StorageFault::Other)
            continue;
        // Read as it stands on disk: nothing is made beside the other file.
        if (OpenKeyed(other.absoluteFilePath(), passwords, KeyedUse::AsStored).db)
            return StorageFault::DamagedOrOtherKey;
    }
    return StorageFault::WrongKey;
}

ConnectionThread OpeningThread()
{
    return QThread::currentThreadId();
}

bool OnOpeningThread(ConnectionThread opener)
{
    return QThread::currentThreadId() == opener;
}
