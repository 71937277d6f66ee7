#pragma once
// A connection of its own to one table file, outside the pool of shared
// files (table_file_pool.h), for operations on the whole file: a change of
// its key, a copy of it. Closed with the object.

#include <QString>
#include <QStringList>

struct sqlite3;

class KeyedConnection {
public:
    // Opens the file with the first password that works. `create` makes a
    // new file keyed with passwords.first(). Raises EDatabaseError naming
    // the file.
    KeyedConnection(const QString& path, const QStringList& passwords, bool create = false);
    ~KeyedConnection();
    KeyedConnection(const KeyedConnection&) = delete;
    KeyedConnection& operator=(const KeyedConnection&) = delete;

    sqlite3* Handle() const { return m_db; }
    // The password that opened it.
    const QString& Password() const { return m_password; }

private:
    QString m_password;
    sqlite3* m_db = nullptr;
};
