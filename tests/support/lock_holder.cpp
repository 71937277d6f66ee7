/*
 * Opens a separate connection, keys it before any statement touches the database, and takes the
 * locks with one script; closing the connection rolls the transaction back and so releases them.
 */
#include "lock_holder.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QFile>

LockHolder::LockHolder(const QString& path, const QString& password, Mode mode)
{
    sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    const QByteArray key = password.toUtf8();
    sqlite3_key(m_db, key.constData(), int(key.size()));
    const char* const lock = mode == Mode::Everyone ? "PRAGMA cipher_page_size = 4096; PRAGMA locking_mode = EXCLUSIVE;"
                                                      "BEGIN EXCLUSIVE; DELETE FROM data WHERE rowid < 0;"
                                                    : "PRAGMA cipher_page_size = 4096; BEGIN IMMEDIATE;";
    // sqlite3_exec() stops at the first statement that fails, so success means the whole script
    // ran.
    m_holds = sqlite3_exec(m_db, lock, nullptr, nullptr, nullptr) == SQLITE_OK;
}

LockHolder::~LockHolder()
{
    sqlite3_close_v2(m_db);
}
