/*
 * Reads lc_audit back into ChangeRecord lists, whole or a page at a time, counts the records and
 * writes them as CSV. Listing and counting share the condition kWhere and bindFilter, so a count
 * agrees with the pages of the same filter as long as the table does not change between them. A
 * file without the table reads as having no records.
 */
#include "ledger/change_records.h"

#include "platform/table/extra_tables.h"
#include "platform/table/table.h"

#include <limits>

namespace {

// The filter's condition; its values are bound as ?1 to ?3, never written.
// Each parameter given its type where it is tested for null: a server must
// know it there as well as in the comparison.
const QByteArray kWhere = " WHERE (CAST(?1 AS TEXT) IS NULL OR substr(moment, 1, 10) >= ?1)"
                          " AND (CAST(?2 AS TEXT) IS NULL OR substr(moment, 1, 10) <= ?2)"
                          " AND (CAST(?3 AS INTEGER) IS NULL OR entry = ?3)";

// Binds all three parameters, with null for an end left open or for entry 0, which makes that part
// of the condition true. Dates are bound as "2025-04-02", the form of a moment's first ten
// characters, so comparing texts compares days: a record of 23:59 on the last day is still
// included.
void bindFilter(ExtraQuery& query, const ChangeFilter& filter)
{
    if (filter.from.isValid())
        query.BindText(1, filter.from.toString(Qt::ISODate));
    else
        query.BindNull(1);
    if (filter.to.isValid())
        query.BindText(2, filter.to.toString(Qt::ISODate));
    else
        query.BindNull(2);
    if (filter.entry)
        query.BindInt(3, filter.entry);
    else
        query.BindNull(3);
}

// The records the filter holds, from the offset-th on; a negative limit: all of them.
QList<ChangeRecord> readRecords(ExtraTables& file, const ChangeFilter& filter, qint64 offset = 0, qint64 limit = -1)
{
    QList<ChangeRecord> records;
    if (!file.Has(QStringLiteral("lc_audit")))
        return records;
    ExtraQuery query = file.Query("SELECT id, moment, os_user, host, kind, entry, before, after, detail, hash "
                                  "FROM lc_audit"
                                  + kWhere + " ORDER BY id LIMIT ?4 OFFSET ?5");
    // Fills ?1 to ?3; the limit and the offset are numbered after them so that kWhere stays the
    // same for the count.
    bindFilter(query, filter);
    // No limit: the largest count, which both storages take (a server refuses -1).
    query.BindInt(4, limit < 0 ? std::numeric_limits<qint64>::max() : limit);
    query.BindInt(5, offset);
    while (query.Next()) {
        ChangeRecord record;
        record.id = query.Int(0);
        record.moment = query.Text(1);
        record.user = query.Text(2);
        record.host = query.Text(3);
        const QString code = query.Text(4);
        const std::optional<ChangeKind> kind = ChangeKindFromCode(code);
        // A code this program does not know passes as Edit in kind, while action keeps the code
        // itself. Whoever shows the record should therefore use action.
        record.kind = kind.value_or(ChangeKind::Edit);
        record.action = kind ? ChangeKindName(*kind) : code;
        record.entry = query.IsNull(5) ? 0 : query.Int(5);
        record.before = query.Text(6);
        record.after = query.Text(7);
        record.detail = query.Text(8);
        record.hash = query.Text(9);
        records << record;
    }
    return records;
}

// Makes one quoted field: =1+1 becomes "'=1+1". Only the first character decides on the
// apostrophe, so a text such as -5 gets one too.
QByteArray csvText(const QString& text)
{
    QString safe = text;
    if (!safe.isEmpty() && QStringLiteral("=+-@\t\r").contains(safe.front()))
        safe.prepend(QLatin1Char('\''));
    // Doubling the inner quotes keeps the field from ending early; a ';' or a line break inside
    // the quotes then stays part of the text.
    safe.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return '"' + safe.toUtf8() + '"';
}

} // namespace

QList<ChangeRecord> ReadChangeRecords(const TTable& entries, const ChangeFilter& filter)
{
    ExtraTables file(entries);
    return readRecords(file, filter);
}

qint64 CountChangeRecords(const TTable& entries, const ChangeFilter& filter)
{
    ExtraTables file(entries);
    if (!file.Has(QStringLiteral("lc_audit")))
        return 0;
    ExtraQuery count = file.Query("SELECT count(*) FROM lc_audit" + kWhere);
    bindFilter(count, filter);
    // Each page of a list is a separate read, so this number can be out of date once another
    // record is appended.
    return count.Next() ? count.Int(0) : 0;
}

QList<ChangeRecord> ReadChangeRecords(const TTable& entries, const ChangeFilter& filter, qint64 offset, int limit)
{
    ExtraTables file(entries);
    return readRecords(file, filter, offset, limit);
}

QList<ChangeRecord> ReadChangeRecordsIn(const QString& entriesPath, const QStringList& passwords,
                                        const ChangeFilter& filter)
{
    ExtraTables file = ExtraTables::ReadOnly(entriesPath, passwords);
    return readRecords(file, filter);
}

QByteArray ChangeRecordsCsv(const QList<ChangeRecord>& records)
{
    QByteArray csv = "Registro;Momento;Usuário;Computador;Alteração;Lançamento;Antes;Depois;Detalhe;Resumo\r\n";
    for (const ChangeRecord& r : records) {
        // The id and the entry are plain numbers and go without quotes; entry 0 leaves its field
        // empty.
        csv += QByteArray::number(r.id) + ';' + csvText(r.moment) + ';' + csvText(r.user) + ';' + csvText(r.host) + ';'
               + csvText(r.action) + ';' + (r.entry ? QByteArray::number(r.entry) : QByteArray()) + ';'
               + csvText(r.before) + ';' + csvText(r.after) + ';' + csvText(r.detail) + ';' + csvText(r.hash) + "\r\n";
    }
    return csv;
}
