#pragma once
// A table file's own extra tables: SQL tables kept inside the file beside
// its rows, named lc_..., that describe those rows (the record of their
// changes, the closing of a period, where imported rows came from). Being
// in the same file they share its key, so backups, restores and changes of
// key carry them, and their writes share the batch transaction of the rows
// written on the same connection: both reach the disk together or neither.
//
// A part of the program declares its tables once, at start, for the files
// of one name; a file of that name gains the tables it lacks when it is
// opened to write (an older installation's file) and every new one is made
// with them. A file opened only to read may lack them: Has() says so, and a
// reader takes a missing table as an empty one.
//
// Queries are the program's own SQL texts, every value bound; they may
// read any table of the file, and write only to the declared extra tables.
// Errors raise EStorageError (storage_fault.h) with the cause in Portuguese.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class SqlStatement;
class TableFile;
class TTable;
struct TableSchema;

struct ExtraTableDef {
    QString name;         // "lc_audit"
    QByteArray createSql; // CREATE TABLE (and its CREATE INDEX statements)
};

// Declares extra tables of every file named fileName (compared without
// regard to case, "Movtos.DB"). Declarations for one name add up.
void DeclareExtraTables(const QString& fileName, const QList<ExtraTableDef>& tables);

// A prepared statement on a file's own connection. Parameters count from 1,
// columns from 0.
class ExtraQuery {
public:
    ExtraQuery(ExtraQuery&&) noexcept;
    ExtraQuery& operator=(ExtraQuery&&) noexcept;
    ~ExtraQuery();

    void BindInt(int index, qint64 value);
    void BindDouble(int index, double value);
    void BindText(int index, const QString& value);
    void BindNull(int index);
    // A date, compared with a date of the rows (a table's ftDate field);
    // a file keeps it as its Julian day, a server as a date.
    void BindDate(int index, const QDate& value);
    // Runs to the next row: true when a row is there.
    bool Next();
    // Runs a statement that returns no rows, then resets it.
    void Run();
    // Ready to run again; bindings cleared.
    void Reset();

    bool IsNull(int column) const;
    qint64 Int(int column) const;
    double Double(int column) const;
    QString Text(int column) const;
    QByteArray Bytes(int column) const; // the text as stored, UTF-8
    QDate Date(int column) const;       // a date of the rows; invalid when empty

private:
    friend class ExtraTables;
    explicit ExtraQuery(std::unique_ptr<SqlStatement> statement);
    std::unique_ptr<SqlStatement> m_statement;
};

// The first day a date of the rows may be (1 January of year 1): the lower
// bound of "every date", bound with BindDate, that both storages take.
QDate FirstStoredDay();

// The extra tables of one table file.
class ExtraTables {
public:
    // Those of the open table's file, on its connection (the table is open).
    explicit ExtraTables(const TTable& table);
    // Those of the file at path, on a connection of their own that writes
    // nothing, beside the file either; used on the calling thread only.
    static ExtraTables ReadOnly(const QString& path, const QStringList& passwords);
    // Those of the file at path, on a connection of their own that writes
    // (an admin command's, while no program has the folder), made in the
    // file when it lacks them; used on the calling thread only.
    static ExtraTables Writable(const QString& path, const QStringList& passwords);

    // Whether the file holds the table.
    bool Has(const QString& name) const;
    // The declared structure of the file's rows.
    const TableSchema& Schema() const;
    ExtraQuery Query(const QByteArray& sql);
    // Lets go of the file's pages read so far (TableFile::releaseReadPages),
    // now and then in a pass over every row.
    void ReleaseReadPages();
    // Runs the work as one transaction: the pending batch is committed
    // first, nothing commits half-way (neither the batch's size nor the
    // event loop), and the work's writes, those of tables over the same
    // file included (TTable::Commit inside it waits for its end), commit
    // at its end. An exception rolls all of it back, the tables over the
    // file read their rows again, and it travels on. Works nest: the
    // outermost commits.
    void AllOrNothing(const std::function<void()>& work);

private:
    friend class TableFile;
    explicit ExtraTables(std::shared_ptr<TableFile> file);
    std::shared_ptr<TableFile> m_file;
};
