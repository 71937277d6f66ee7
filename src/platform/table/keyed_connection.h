#pragma once
// A connection of its own to one table file, outside the pool of shared
// files (table_file_pool.h), for operations on the whole file: a change of
// its key, a copy of it. Opened through the one door (keyed_open.h);
// closed with the object.

#include "platform/table/keyed_open.h"

#include <QString>
#include <QStringList>

class KeyedConnection {
public:
    enum class Mode {
        OpenExisting, // the file must exist; the first password that works opens it
        ReadExisting, // the same, for reading; on a read-only disk it writes nothing (open_connection.h)
        CreateNew,    // the file must not exist; it is made keyed with passwords.first()
    };
    // Raises EDatabaseError naming the file.
    KeyedConnection(const QString& path, const QStringList& passwords, Mode mode = Mode::OpenExisting);
    KeyedConnection(const KeyedConnection&) = delete;
    KeyedConnection& operator=(const KeyedConnection&) = delete;

    sqlite3* handle() const { return m_db.get(); }
    // The password that opened it.
    const QString& password() const { return m_password; }

private:
    QString m_password;
    KeyedDb m_db;
};
