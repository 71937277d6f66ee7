#include "support/direct_file.h"

#include "platform/table/keyed_open.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QFile>

#include <chrono>
#include <cstdio>
#include <cstdlib>

DirectFile::DirectFile(const QString& path, const QString& password)
{
    // No create flag: a missing file is an error, not a new empty database.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), sqlite3_errmsg(m_db));
        std::exit(1);
    }
    const QByteArray key = password.toUtf8();
    // The key must be given before the first read, and it is not checked here.
    sqlite3_key(m_db, key.constData(), int(key.size()));
    // The floor's own raw connection, with the table files' page size.
    const QByteArray pragmas =
        "PRAGMA cipher_page_size = " + QByteArray::number(kCipherPageSize)
        + "; PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"
          "PRAGMA temp_store = MEMORY; PRAGMA cache_size = -32768; SELECT count(*) FROM sqlite_master;";
    // The closing SELECT reads the file, so a wrong key or page size fails here rather than in a
    // measurement. The negative cache size counts KiB: 32 MiB.
    exec(pragmas.constData());
}

DirectFile::~DirectFile()
{
    sqlite3_close_v2(m_db);
}

void DirectFile::exec(const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error ? error : "");
        std::exit(1);
    }
}

void DirectFile::query(const char* sql, const std::function<void(sqlite3_stmt*)>& bind,
                       const std::function<void(sqlite3_stmt*)>& row)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(m_db));
        std::exit(1);
    }
    if (bind)
        bind(stmt);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        if (row)
            row(stmt);
    // The loop also ends on an error; only SQLITE_DONE means that all rows were read.
    if (rc != SQLITE_DONE) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(m_db));
        std::exit(1);
    }
    sqlite3_finalize(stmt);
}

double SecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
