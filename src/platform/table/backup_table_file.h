#pragma once
// A consistent copy of a table file taken while other programs may be
// writing it: the file's pages as they are stored, still encrypted, read at
// one committed moment. The log beside the file is merged into it first,
// and a read transaction is held while the file itself holds exactly what
// that transaction sees: no later merge can write over those pages until it
// ends; both the look at the log and the copy go through the connection's
// own handle on the file. The copy is the same file, under the same key and page settings;
// the key is derived once, for the one connection that checks and counts.

#include "platform/table/keyed_connection.h"
#include "platform/table/table_schema.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

class StoredTableImage {
public:
    // Opens `path` with whichever of `passwords` works and begins the read.
    // Raises EStorageError: a file that cannot be read, or one whose log
    // other programs keep writing so that it is never merged for a while.
    // A set `cancelled` stops what follows: a check or count then fails with
    // EStorageError, a read with EAbort.
    StoredTableImage(const QString& path, const QStringList& passwords, const std::atomic<bool>* cancelled = nullptr);
    ~StoredTableImage();
    StoredTableImage(const StoredTableImage&) = delete;
    StoredTableImage& operator=(const StoredTableImage&) = delete;

    // The fields and indexes the file records. Raises EDatabaseError for a
    // file that is not a table of this program.
    TableSchema Schema() const;
    // What SQLite's quick check finds wrong at this moment (its own lines,
    // in English): every page read and its authentication code checked, the
    // trees sound; empty when the file is sound. Raises EStorageError for a
    // page that cannot be read at all before any finding.
    QStringList Damage() const;
    qint64 Rows() const;
    // The length of the stored file at this moment, whole pages.
    qint64 Bytes() const { return m_bytes; }
    // Reads the stored bytes into `sink` a piece at a time. Raises EStorageError.
    void Read(const std::function<void(const char* data, qint64 size)>& sink) const;

private:
    QString m_path;
    KeyedConnection m_db;
    const std::atomic<bool>* m_cancelled;
    qint64 m_bytes = 0;
};
