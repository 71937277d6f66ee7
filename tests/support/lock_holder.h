#pragma once
// Another program holding a table file, for tests of what the user hears
// then: a connection of its own, keyed with the table password, inside a
// write transaction until the holder goes out of scope.
//
// Writers: the file's write lock only; readers go on, every write waits.
// This is all another program can take while this one has the file open.
// Everyone: exclusive locking mode, which keeps every other connection out,
// readers too; only possible while nobody else has the file open.

#include <QString>

struct sqlite3;

class LockHolder {
public:
    enum class Mode { Writers, Everyone };
    LockHolder(const QString& path, const QString& password, Mode mode);
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool Holds() const { return m_holds; }

private:
    sqlite3* m_db = nullptr;
    bool m_holds = false; // the transaction began
};
