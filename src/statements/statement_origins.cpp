/*
 * Records in the entries file which statement line made which entry, and reads those rows back to
 * recognise a line met again. An import can look lines up in bulk, as a set of IdentityKey strings
 * for a range of dates, or one at a time through a query kept ready; both compare the same parts
 * within one account. OriginWriter then adds the rows. A line's occurrence is part of its
 * identity, so NumberOccurrences has to run before a line is looked up or written. The reading
 * functions treat a file without the table as one with no imports; OriginWriter makes no such
 * check, and its INSERT needs the table.
 */
#include "statements/statement_origins.h"

#include "statements/statement_identity.h"

#include "data/table_layouts.h"
#include "platform/table/extra_tables.h"

namespace {

// Dates are kept as Julian day numbers, as the entries' own (table_file.h),
// so the two compare directly.
const QByteArray kCreate = "CREATE TABLE lc_statement_lines ("
                           " entry INTEGER NOT NULL,"      // Nlancto of the entry made
                           " account TEXT NOT NULL,"       // as the bank names it; '' when the file does not
                           " bank_id TEXT NOT NULL,"       // '' when the line had none
                           " posted INTEGER NOT NULL,"     // the posting date, a Julian day number
                           " cents INTEGER NOT NULL,"      // credits above zero
                           " text TEXT NOT NULL,"          // the bank's texts as they came
                           " occurrence INTEGER NOT NULL," // among equal lines of its statement, from 1
                           " file TEXT NOT NULL,"          // the statement's file name
                           " imported TEXT NOT NULL);"     // the moment of the import, ISO 8601
                           "CREATE UNIQUE INDEX lc_statement_lines_identity"
                           " ON lc_statement_lines(account, posted, cents, bank_id, text, occurrence);"
                           "CREATE INDEX lc_statement_lines_entry ON lc_statement_lines(entry);";

} // namespace

void DeclareStatementTables()
{
    DeclareExtraTables(kMovtosFile, {{kStatementOriginsTable, kCreate}});
}

QSet<QString> ImportedIdentities(ExtraTables& tables, const QString& account, const QDate& from, const QDate& to)
{
    QSet<QString> identities;
    // A SELECT naming a table the file does not have would fail, so the absence is answered here
    // as an empty set.
    if (!tables.Has(kStatementOriginsTable))
        return identities;
    // BETWEEN takes in both ends: with `from` equal to `to` it reads that one day, and with `from`
    // the later it reads nothing.
    ExtraQuery query = tables.Query("SELECT bank_id, posted, cents, text, occurrence FROM lc_statement_lines"
                                    " WHERE account = ?1 AND posted BETWEEN ?2 AND ?3");
    query.BindText(1, account);
    query.BindInt(2, from.toJulianDay());
    query.BindInt(3, to.toJulianDay());
    while (query.Next()) {
        // The key is rebuilt by the function that makes a new line's key, so the caller can search
        // the set with IdentityKey(line). Result columns count from 0, while the bound parameters
        // count from 1.
        identities.insert(IdentityKey(query.Text(0), QDate::fromJulianDay(query.Int(1)), Money::FromCents(query.Int(2)),
                                      query.Text(3), int(query.Int(4))));
    }
    return identities;
}

struct ImportedLineQuery::Parts {
    std::optional<ExtraQuery> query; // none: the file has no origins yet
};

ImportedLineQuery::ImportedLineQuery(ExtraTables& tables) : m_parts(std::make_unique<Parts>())
{
    // The table is looked for only here: an object made before the table exists goes on answering
    // false, even if the table is created later.
    if (tables.Has(kStatementOriginsTable))
        m_parts->query = tables.Query("SELECT 1 FROM lc_statement_lines WHERE account = ?1 AND posted = ?2"
                                      " AND cents = ?3 AND bank_id = ?4 AND text = ?5 AND occurrence = ?6");
}

ImportedLineQuery::~ImportedLineQuery() = default;

bool ImportedLineQuery::Imported(const QString& account, const StatementLine& line)
{
    if (!m_parts->query)
        return false;
    ExtraQuery& query = *m_parts->query;
    // SQLite refuses new bindings on a statement that has been stepped and not reset, and this one
    // serves every call.
    query.Reset();
    query.BindText(1, account);
    query.BindInt(2, line.date.toJulianDay());
    query.BindInt(3, line.amount.Cents());
    query.BindText(4, line.bankId);
    query.BindText(5, line.identityText);
    query.BindInt(6, line.occurrence);
    const bool found = query.Next();
    // The answer is taken before this reset, which gives up the row found; a statement left on its
    // row would keep its read of the file open.
    query.Reset();
    return found;
}

// What stays the same for all the rows of one import; Write adds the line and its entry.
struct OriginWriter::Parts {
    ExtraQuery insert;
    QString account;
    QString file;
    QString moment;
};

OriginWriter::OriginWriter(ExtraTables& tables, const QString& account, const QString& file, const QString& moment)
    : m_parts(std::make_unique<Parts>(
        Parts{tables.Query("INSERT INTO lc_statement_lines(entry, account, bank_id, posted, cents, text, occurrence,"
                           " file, imported) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"),
              account, file, moment}))
{}

OriginWriter::~OriginWriter() = default;

// A line whose identity the account already has breaks the table's unique index, so such lines
// have to be sifted out before this call.
void OriginWriter::Write(const StatementLine& line, qint64 entry)
{
    ExtraQuery& insert = m_parts->insert;
    insert.BindInt(1, entry);
    insert.BindText(2, m_parts->account);
    insert.BindText(3, line.bankId);
    insert.BindInt(4, line.date.toJulianDay());
    insert.BindInt(5, line.amount.Cents());
    insert.BindText(6, line.identityText);
    insert.BindInt(7, line.occurrence);
    insert.BindText(8, m_parts->file);
    insert.BindText(9, m_parts->moment);
    insert.Run();
}

std::vector<TypedEntry> EntriesNotImported(ExtraTables& tables, const QDate& from, const QDate& to)
{
    // The rows of an entries file are its table "data" (table_file.h).
    const QByteArray notImported = tables.Has(kStatementOriginsTable)
                                       ? " AND NOT EXISTS (SELECT 1 FROM lc_statement_lines o"
                                         " WHERE o.entry = d.Nlancto)"
                                       : "";
    // The optional condition starts with its own blank because it is joined straight onto "?2". It
    // leaves out each entry that at least one origin row names.
    ExtraQuery query = tables.Query("SELECT d.Data, d.VrEntrada, d.VrSaida FROM data d WHERE d.Data BETWEEN ?1 AND ?2"
                                    + notImported + " ORDER BY d.Data");
    query.BindDate(1, from);
    query.BindDate(2, to);
    std::vector<TypedEntry> entries;
    while (query.Next()) {
        // A null column counts as zero: nothing in and 50.00 out gives -50.00, the sign a debit
        // has among the statement lines, so the two amounts can be compared.
        const Money in = query.IsNull(1) ? Money() : Money::FromFloat(query.Double(1));
        const Money out = query.IsNull(2) ? Money() : Money::FromFloat(query.Double(2));
        entries.push_back({query.Date(0), in - out});
    }
    return entries;
}

QString LastImportedAccountIn(ExtraTables& tables)
{
    if (!tables.Has(kStatementOriginsTable))
        return {};
    // SQLite normally gives a new row a rowid above the largest in the table, so the highest
    // belongs to the row written last. The answer is also empty when that row's statement named no
    // account.
    ExtraQuery query = tables.Query("SELECT account FROM lc_statement_lines ORDER BY rowid DESC LIMIT 1");
    return query.Next() ? query.Text(0) : QString();
}
