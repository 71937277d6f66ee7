/*
 * Chooses how SQLite opens a table file: writable, read-only through its locks and log, or
 * immutable when nothing may be made beside it.
 */
#include "platform/table/open_connection.h"

#include "platform/table/exclusive_folders.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

int OpenConnection(const QString& path, ConnectionUse use, sqlite3** db)
{
    const QByteArray name = QFile::encodeName(path);
    if (use == ConnectionUse::ReadWrite)
        return sqlite3_open_v2(name.constData(), db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, TableFileLayer(path));
    const bool inspect = use == ConnectionUse::Inspect
                         || ::access(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), W_OK) != 0;
    // A log may hold committed pages the file lacks, and an immutable read would pass them over.
    if (!inspect || QFileInfo::exists(path + QStringLiteral("-wal")))
        return sqlite3_open_v2(name.constData(), db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, TableFileLayer(path));
    // Escapes characters such as '?' and '#', which a URI would take as the end of the path;
    // slashes stay.
    const QByteArray uri = "file:" + name.toPercentEncoding("/") + "?immutable=1";
    return sqlite3_open_v2(uri.constData(), db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
}
