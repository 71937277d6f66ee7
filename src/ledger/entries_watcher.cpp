/*
 * Checks each write to the entries against the closing date, then adds a record of it to the
 * change log. Written picks the path by the kind of write, and on each path the refusal, an
 * EClosedPeriod, comes before the record. The column positions, the closing-date query and the log
 * are made on first use from the file then passed in and kept afterwards, so one watcher must
 * serve one file only.
 */
#include "ledger/entries_watcher.h"

#include "ledger/change_context.h"
#include "ledger/change_log.h"
#include "ledger/closed_period.h"
#include "ledger/closed_period_error.h"
#include "ledger/entry_values.h"
#include "platform/table/extra_tables.h"
#include "platform/table/row_write_watch.h"

#include <optional>
#include <unordered_map>

namespace {

// Above this many rows, a write of one field to many rows finds the closed
// ones among them by one pass over the closed period rather than one look-up
// per row.
constexpr size_t kLookUpsPerWrite = 10000;

// An empty amount differs from 0 here, so a change from one to the other is recorded although both
// read as 0,00.
bool sameExceptBalance(const EntryValues& a, const EntryValues& b)
{
    return a.number == b.number && a.date == b.date && a.history == b.history && a.document == b.document
           && a.in == b.in && a.out == b.out;
}

// The closing date itself is closed: with 31/03/2025, an entry of 31/03 is closed and one of 01/04
// is open. A null date on either side gives false, so an undated entry is not refused.
bool closed(const QDate& date, const QDate& through)
{
    return date.isValid() && through.isValid() && date <= through;
}

class EntriesWatcher : public RowWriteWatcher {
public:
    void Written(ExtraTables& file, const RowWrite& write) override
    {
        if (!m_fields)
            m_fields.emplace(file.Schema());
        // A table lacking one of the fields is left alone, because EntryValuesOf would index the
        // row with -1.
        if (!m_fields->complete())
            return;
        // Read again at each write, since a closing or a reopening may have moved the date in
        // between.
        const QDate through = closedThrough(file);
        switch (write.kind) {
        case RowWrite::Kind::Insert:
            inserted(file, EntryValuesOf(*write.after, *m_fields), through);
            break;
        case RowWrite::Kind::Update:
            updated(file, EntryValuesOf(*write.before, *m_fields), EntryValuesOf(*write.after, *m_fields), through);
            break;
        case RowWrite::Kind::Delete:
            deleted(file, EntryValuesOf(*write.before, *m_fields), through);
            break;
        case RowWrite::Kind::FieldOfRows:
            fieldOfRows(file, write, through);
            break;
        case RowWrite::Kind::AllRows:
            allRows(file, through);
            break;
        }
    }

private:
    QDate closedThrough(ExtraTables& file)
    {
        if (!m_closing)
            m_closing =
                std::make_unique<ExtraQuery>(file.Query("SELECT max(through) FROM lc_closing WHERE reopened IS NULL"));
        m_closing->Reset();
        QDate through;
        // max() over no rows still yields one row, holding NULL; the date then stays null and
        // nothing counts as closed.
        if (m_closing->Next() && !m_closing->IsNull(0))
            through = QDate::fromJulianDay(m_closing->Int(0));
        m_closing->Reset();
        return through;
    }

    void record(ExtraTables& file, ChangeKind plain, const EntryValues* before, const EntryValues* after)
    {
        if (!m_log)
            m_log = std::make_unique<ChangeLog>(file);
        // An open context knows what operation the write belongs to, so its kind replaces the
        // plain one and its detail is kept.
        const std::optional<ChangeContext::Current> context = ChangeContext::Innermost();
        NewChange change;
        change.kind = context ? context->kind : plain;
        // At least one of the two must be given. An edit that changes the number is filed under
        // the new one.
        change.entry = after ? after->number : before->number;
        if (before)
            change.before = ReadableEntry(*before);
        if (after)
            change.after = ReadableEntry(*after);
        if (context)
            change.detail = context->detail;
        m_log->Append(change);
    }

    void inserted(ExtraTables& file, const EntryValues& entry, const QDate& through)
    {
        if (closed(entry.date, through))
            throw EClosedPeriod(ClosedDateText(entry.date, through));
        record(file, ChangeKind::Insert, nullptr, &entry);
    }

    void updated(ExtraTables& file, const EntryValues& before, const EntryValues& after, const QDate& through)
    {
        // The old date stops changes to a closed entry, even of its balance alone; the new date
        // stops an open entry from moving into the period, such as from 02/04 to 30/03 with 31/03
        // closed.
        if (closed(before.date, through))
            throw EClosedPeriod(ClosedEntryText(before.number, before.date, through));
        if (closed(after.date, through))
            throw EClosedPeriod(ClosedDateText(after.date, through));
        // A row rewritten with the same values, or with only a new balance, passes without a
        // record.
        if (!sameExceptBalance(before, after))
            record(file, ChangeKind::Edit, &before, &after);
    }

    void deleted(ExtraTables& file, const EntryValues& before, const QDate& through)
    {
        if (closed(before.date, through))
            throw EClosedPeriod(ClosedEntryText(before.number, before.date, through));
        record(file, ChangeKind::Delete, &before, nullptr);
    }

    // The closed entry among the rows, if any: its number and date.
    std::optional<std::pair<qint64, QDate>> closedAmong(ExtraTables& file, const std::vector<qint64>& rowids,
                                                        const QDate& through)
    {
        // Up to 10000 rows cost one look-up each; from 10001 on, the closed rows are loaded into a
        // map once and the rowids tried against it. Both ways return the first closed entry in the
        // order of the rowids.
        if (rowids.size() <= kLookUpsPerWrite) {
            ExtraQuery row = file.Query("SELECT Nlancto, Data FROM data WHERE rowid = ?");
            for (const qint64 rowid : rowids) {
                row.Reset();
                row.BindInt(1, rowid);
                // A rowid with no row, or a row without a date, is passed over. The other branch
                // drops undated rows too, as NULL <= ? is not true in SQL.
                if (row.Next() && !row.IsNull(1)) {
                    const QDate date = QDate::fromJulianDay(row.Int(1));
                    if (closed(date, through))
                        return std::pair{row.Int(0), date};
                }
            }
            return std::nullopt;
        }
        std::unordered_map<qint64, std::pair<qint64, QDate>> closedRows;
        ExtraQuery rows = file.Query("SELECT rowid, Nlancto, Data FROM data WHERE Data <= ?");
        rows.BindDate(1, through);
        while (rows.Next())
            closedRows.emplace(rows.Int(0), std::pair{rows.Int(1), rows.Date(2)});
        for (const qint64 rowid : rowids)
            if (const auto it = closedRows.find(rowid); it != closedRows.end())
                return it->second;
        return std::nullopt;
    }

    void fieldOfRows(ExtraTables& file, const RowWrite& write, const QDate& through)
    {
        if (through.isValid()) {
            if (const auto entry = closedAmong(file, write.rowids, through))
                throw EClosedPeriod(ClosedEntryText(entry->first, entry->second, through));
        }
        // Balances are left out of the record only; the refusal above has already covered them.
        if (write.field == m_fields->balance)
            return;
        if (!m_log)
            m_log = std::make_unique<ChangeLog>(file);
        const std::optional<ChangeContext::Current> context = ChangeContext::Innermost();
        NewChange change;
        change.kind = context ? context->kind : ChangeKind::Edit;
        change.detail = QStringLiteral("campo %1 de %2 lançamentos")
                            .arg(file.Schema().fields[write.field].name)
                            .arg(write.rowids.size());
        m_log->Append(change);
    }

    void allRows(ExtraTables& file, const QDate& through)
    {
        if (through.isValid()) {
            // Counts the sealed entries of standing closings, not the rows of the table, so a
            // period closed with no entries in it does not stop the emptying.
            ExtraQuery sealed = file.Query("SELECT count(*) FROM lc_seal_entries s JOIN lc_closing c ON c.id = "
                                           "s.closing WHERE c.reopened IS NULL");
            if (sealed.Next() && sealed.Int(0) > 0)
                throw EClosedPeriod(QStringLiteral("Os lançamentos até %1 pertencem a um período fechado e não "
                                                   "podem ser excluídos.")
                                        .arg(DayText(through)));
        }
        if (!m_log)
            m_log = std::make_unique<ChangeLog>(file);
        NewChange change;
        change.kind = ChangeKind::Delete;
        change.detail = QStringLiteral("todos os lançamentos excluídos");
        m_log->Append(change);
    }

    std::optional<EntryFields> m_fields;
    std::unique_ptr<ChangeLog> m_log;
    std::unique_ptr<ExtraQuery> m_closing;
};

} // namespace

std::unique_ptr<RowWriteWatcher> NewEntriesWatcher()
{
    return std::make_unique<EntriesWatcher>();
}
