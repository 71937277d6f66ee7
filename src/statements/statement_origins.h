#pragma once
// Where each imported entry came from: one row per statement line brought
// in, in the extra table lc_statement_lines of the entries file (so backups,
// restores and changes of key carry it, and it commits with the entries it
// describes): the entry made, the account, the line's identity (the bank's
// id, the posting date, the amount, the text and the occurrence,
// statement_identity.h), the file's name and the moment of the import. No
// two rows share an identity within one account.

#include "statements/statement.h"

#include <QSet>
#include <QString>

#include <memory>
#include <vector>

class ExtraTables;

inline const QString kStatementOriginsTable = QStringLiteral("lc_statement_lines");

// Declares the table for every entries file; called once at start, before
// any table opens, by the program and the admin tool.
void DeclareStatementTables();

// The identities (IdentityKey) of the lines of `account` imported before,
// dated from `from` to `to`.
QSet<QString> ImportedIdentities(ExtraTables& tables, const QString& account, const QDate& from, const QDate& to);

// Whether that line of that account was imported before.
class ImportedLineQuery {
public:
    explicit ImportedLineQuery(ExtraTables& tables);
    ~ImportedLineQuery();
    ImportedLineQuery(const ImportedLineQuery&) = delete;
    ImportedLineQuery& operator=(const ImportedLineQuery&) = delete;
    bool Imported(const QString& account, const StatementLine& line);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

// Writes the origins of imported lines, inside the import's transaction.
class OriginWriter {
public:
    // `file` is the statement's file name (no folder), `moment` the import's.
    OriginWriter(ExtraTables& tables, const QString& account, const QString& file, const QString& moment);
    ~OriginWriter();
    OriginWriter(const OriginWriter&) = delete;
    OriginWriter& operator=(const OriginWriter&) = delete;
    void Write(const StatementLine& line, qint64 entry);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

// An entry no import made (typed by hand, or brought from the old tables):
// its date and its amount, in less out.
struct TypedEntry {
    QDate date;
    Money amount;
};
// Those dated from `from` to `to`, in date order.
std::vector<TypedEntry> EntriesNotImported(ExtraTables& tables, const QDate& from, const QDate& to);

// The account of the line imported last; empty when none was.
QString LastImportedAccountIn(ExtraTables& tables);
