#pragma once
// The storage floor of a figure: the same reads and writes made with direct
// SQLCipher calls on the same file, with the same key and pragmas, in one
// transaction, so that each figure can be read against what the storage
// alone costs.

#include <QString>

#include <functional>

struct sqlite3;
struct sqlite3_stmt;

class DirectFile {
public:
    DirectFile(const QString& path, const QString& password);
    ~DirectFile();
    DirectFile(const DirectFile&) = delete;
    DirectFile& operator=(const DirectFile&) = delete;

    void exec(const char* sql);
    // Prepares `sql`, lets `bind` set its parameters, steps through every
    // row calling `row` for each; the statement is finalised after.
    void query(const char* sql, const std::function<void(sqlite3_stmt*)>& bind,
               const std::function<void(sqlite3_stmt*)>& row);
    sqlite3* db() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

// Seconds taken by `work`.
double SecondsOf(const std::function<void()>& work);
