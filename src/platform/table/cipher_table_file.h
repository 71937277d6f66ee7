#pragma once
// A table in a file of its own: an SQLCipher database keyed with the table
// password, holding the rows ("data"), the declared structure of that table
// (lc_fields, lc_indexes), one SQLite index per named index and the file's
// extra tables (extra_tables.h). The file is in WAL mode: a reader's read
// transaction and the main connection's writes never wait for each other.
// The shared work over its rows is TableFile's (table_file.h); only the
// engine opens one, through TableFile::open.

#include "platform/table/table_file.h"

struct sqlite3;

class CipherTableFile final : public TableFile {
public:
    static std::shared_ptr<TableFile> open(const QString& path, const QStringList& passwords, Access access);
    static void create(const QString& path, const TableSchema& schema, const QString& password);
    // What SQLite keeps beside a table file, by the suffix of its name:
    // "-wal", "-shm", "-journal".
    static const QStringList& sideFileSuffixes();

    ~CipherTableFile() override;

    void beginBulkLoad() override;
    void endBulkLoad() override;
    void regenerateIndexes() override;
    QStringList integrityProblems(Depth depth) override;
    Stamp stamp() override;
    qint64 lastNumberGiven() override;
    void keepNumbersAbove(qint64 number) override;
    void releaseReadPages() override;
    void beginRead() override;
    QByteArray beginSharedRead(const QByteArray& moment) override;
    SqlStatement prepareExtra(const QByteArray& sql) override;

private:
    CipherTableFile(QString path, sqlite3* db);
    void loadSchema();
    // A file made before the row-number order was read from the table
    // itself has an SQLite index on its auto-increment field alone: it is
    // dropped when the file is opened to write (its pages are reused).
    void dropRowNumberIndexes();

    SqlStatement prepare(const QByteArray& sql) override;
    void exec(const QByteArray& sql) override;
    void execQuietly(const QByteArray& sql) override;
    bool inTransaction() const override;
    void beforeAccess() override {}
    bool tableExists(const QString& name) override;
    QByteArray columnName(const QString& name) const override;
    qint64 runInsert(SqlStatement& stmt) override;
    bool runRowWrite(SqlStatement& stmt) override;
    bool savesEachWrite() const override { return false; }
    QByteArray rangeIndexHint(const QString& field) const override;
    QByteArray insertReturning() const override { return {}; }
    QByteArray rowWriteReturning() const override { return {}; }
    QByteArray nullsFirst() const override { return {}; }
    QByteArray nullsLast() const override { return {}; }
    QByteArray findFunction() const override { return "instr"; }
    QByteArray foldSql(const QByteArray& column) const override;

    sqlite3* m_db = nullptr;      // the connection, owned
    SqlStatement m_dataVersion;   // PRAGMA data_version
    qint64 m_lastDataVersion = 0; // data_version when stamp() last ran
};
