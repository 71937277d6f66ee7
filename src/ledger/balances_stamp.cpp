#include "ledger/balances_stamp.h"

#include "ledger/change_kind.h"
#include "ledger/entry_values.h"
#include "platform/table/extra_tables.h"
#include "platform/table/row_write_watch.h"

#include <QDateTime>

#include <optional>

const char* const kBalancesStampTable = "lc_balances_current";
const char* const kBalancesStampSql =
    "CREATE TABLE lc_balances_current(id INTEGER PRIMARY KEY CHECK (id = 1), moment TEXT NOT NULL);";
const char* const kBalancesBasisTable = "lc_balances_basis";
const char* const kBalancesBasisSql = "CREATE TABLE lc_balances_basis(id INTEGER PRIMARY KEY CHECK (id = 1), audit "
                                      "INTEGER);";

namespace {

bool has(const ExtraTables& file, const char* table)
{
    return file.Has(QString::fromLatin1(table));
}

// Whether the write changes stored balances and nothing the record of
// changes keeps: a field of many rows, or an entry's balance alone.
bool balanceAlone(const RowWrite& write, const EntryFields& fields)
{
    if (write.kind == RowWrite::Kind::FieldOfRows)
        return true;
    if (write.kind != RowWrite::Kind::Update)
        return false;
    const EntryValues before = EntryValuesOf(*write.before, fields);
    const EntryValues after = EntryValuesOf(*write.after, fields);
    return before.number == after.number && before.date == after.date && before.history == after.history
           && before.document == after.document && before.in == after.in && before.out == after.out
           && before.balance != after.balance;
}

class BalancesStampWatcher : public RowWriteWatcher {
public:
    void Written(ExtraTables& file, const RowWrite& write) override
    {
        // Prepared once: a bulk write tells of every row it writes.
        if (!m_clear) {
            if (!has(file, kBalancesStampTable))
                return;
            m_clear.emplace(file.Query("DELETE FROM lc_balances_current"));
            m_fields.emplace(file.Schema());
        }
        m_clear->Run();
        if (m_fields->complete() && balanceAlone(write, *m_fields) && has(file, kBalancesBasisTable))
            file.Query("DELETE FROM lc_balances_basis").Run();
    }

private:
    std::optional<ExtraQuery> m_clear;
    std::optional<EntryFields> m_fields;
};

// Whether a record naming no entry only sums up what other records name,
// or changes no entry: an import's, a closing's, a restore's, a new key's.
// Any other (a field written to many rows, every row deleted, a reopening)
// leaves nothing to go on.
bool summaryOnly(const QString& kindCode)
{
    const std::optional<ChangeKind> kind = ChangeKindFromCode(kindCode);
    if (!kind)
        return false;
    switch (*kind) {
    case ChangeKind::Close:
    case ChangeKind::ImportParadox:
    case ChangeKind::ImportStatement:
    case ChangeKind::Restore:
    case ChangeKind::Rekey:
        return true;
    case ChangeKind::Insert:
    case ChangeKind::Edit:
    case ChangeKind::Delete:
    case ChangeKind::Reversal:
    case ChangeKind::Reopen:
        break;
    }
    return false;
}

// The earliest day the records of changes after `audit` touched, or nothing
// when one of them cannot be placed; an invalid date when there are none.
std::optional<QDate> firstDayChangedAfter(ExtraTables& file, qint64 audit)
{
    ExtraQuery changes = file.Query("SELECT entry, before, after, kind FROM lc_audit WHERE id > ?");
    changes.BindInt(1, audit);
    QDate first;
    while (changes.Next()) {
        if (changes.IsNull(0) || changes.Int(0) == 0) {
            if (summaryOnly(changes.Text(3)))
                continue;
            return std::nullopt;
        }
        for (const int column : {1, 2}) {
            const QString entry = changes.Text(column); // empty for the side a write has not
            if (entry.isEmpty())
                continue;
            const std::optional<QDate> day = ReadableEntryDate(entry);
            if (!day)
                return std::nullopt; // undated entries come first: every balance after them
            if (!first.isValid() || *day < first)
                first = *day;
        }
    }
    return first;
}

} // namespace

bool BalancesStamped(const TTable& entries)
{
    ExtraTables file(entries);
    if (!has(file, kBalancesStampTable))
        return false;
    ExtraQuery stamp = file.Query("SELECT 1 FROM lc_balances_current");
    return stamp.Next();
}

StoredBalances StoredBalancesOf(const TTable& entries)
{
    if (BalancesStamped(entries))
        return {StoredBalances::Trust::All, QDate()};
    ExtraTables file(entries);
    if (!has(file, kBalancesBasisTable) || !file.Has(QStringLiteral("lc_audit")))
        return {};
    ExtraQuery basis = file.Query("SELECT audit FROM lc_balances_basis");
    if (!basis.Next() || basis.IsNull(0)) {
        return {};
    }
    // A mark gone with no record of a change to an entry: taken by a write
    // that changed nothing, or by something else than this program.
    const std::optional<QDate> first = firstDayChangedAfter(file, basis.Int(0));
    if (!first || !first->isValid())
        return {};
    return {StoredBalances::Trust::Before, *first};
}

void StampBalances(const TTable& entries)
{
    ExtraTables file(entries);
    if (!has(file, kBalancesStampTable))
        return;
    // The one row replaced, in words both storages take.
    file.Query("DELETE FROM lc_balances_current").Run();
    ExtraQuery stamp = file.Query("INSERT INTO lc_balances_current(id, moment) VALUES(1, ?)");
    const QDateTime now = QDateTime::currentDateTime();
    stamp.BindText(1, now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODate));
    stamp.Run();
    if (has(file, kBalancesBasisTable) && file.Has(QStringLiteral("lc_audit"))) {
        file.Query("DELETE FROM lc_balances_basis").Run();
        file.Query("INSERT INTO lc_balances_basis(id, audit) SELECT 1, coalesce(max(id), 0) FROM lc_audit").Run();
    }
}

void ClearBalancesStamp(ExtraTables& file)
{
    if (has(file, kBalancesStampTable))
        file.Query("DELETE FROM lc_balances_current").Run();
    if (has(file, kBalancesBasisTable))
        file.Query("DELETE FROM lc_balances_basis").Run();
}

std::unique_ptr<RowWriteWatcher> NewBalancesStampWatcher()
{
    return std::make_unique<BalancesStampWatcher>();
}
