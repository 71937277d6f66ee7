/*
 * Reads the entries file without writing and lists what disagrees in it. LedgerProblems first
 * walks the chain of records, which yields the close and reopen records, and compares the closings
 * with them. It then recomputes the seals of the standing closings from the stored digests and
 * compares those digests with the entries themselves. The checks add to one shared list instead of
 * stopping at a finding, so a problem in one does not hide those of the next.
 */
#include "ledger/ledger_check.h"

#include "ledger/change_kind.h"
#include "ledger/change_log.h"
#include "ledger/closed_period.h"
#include "ledger/entry_values.h"
#include "ledger/seal.h"
#include "platform/table/extra_tables.h"

#include <QCryptographicHash>

#include <algorithm>
#include <map>
#include <vector>

namespace {

QString recordsChanged(const QString& what)
{
    return QStringLiteral("o registro de alterações foi alterado fora do programa: %1").arg(what);
}

QString periodChanged(const QDate& through, const QString& what)
{
    return QStringLiteral("o período fechado até %1 foi alterado fora do programa: %2").arg(DayText(through), what);
}

QString entryText(qint64 number)
{
    return QStringLiteral("lançamento %1").arg(number);
}

// The close and reopen records the chain holds, by id.
struct KeptRecord {
    QString kindCode;
    QString after;
};

// Checks the chain; returns the close and reopen records.
std::map<qint64, KeptRecord> checkChain(ExtraTables& file, QStringList& problems)
{
    std::map<qint64, KeptRecord> kept;
    ExtraQuery records = file.Query(
        "SELECT id, moment, os_user, host, kind, entry, before, after, detail, hash FROM lc_audit ORDER BY id");
    // Ids are expected to run 1, 2, 3 without holes, so a skipped number means a missing record.
    // With 4 expected, finding 5 reports record 4, and finding 7 reports records 4 to 6.
    qint64 expected = 1;
    QByteArray previous = kChainStart;
    bool afterGap = false;
    const QString close = ChangeKindCode(ChangeKind::Close);
    const QString reopen = ChangeKindCode(ChangeKind::Reopen);
    while (records.Next()) {
        StoredChange change;
        change.id = records.Int(0);
        if (change.id != expected) {
            problems << recordsChanged(
                change.id == expected + 1
                    ? QStringLiteral("falta o registro %1").arg(expected)
                    : QStringLiteral("faltam os registros %1 a %2").arg(expected).arg(change.id - 1));
            afterGap = true;
        }
        change.moment = records.Text(1);
        change.user = records.Text(2);
        change.host = records.Text(3);
        change.kindCode = records.Text(4);
        change.entry = records.IsNull(5) ? 0 : records.Int(5);
        change.before = records.Text(6);
        change.after = records.Text(7);
        change.detail = records.Text(8);
        const QByteArray stored = records.Bytes(9);
        // The record after a gap covered the missing one: it cannot be proved.
        if (!afterGap && ChainHash(previous, change) != stored)
            problems << recordsChanged(QStringLiteral("registro %1").arg(change.id));
        // Only the one record after the gap is excused, since its stored hash is again a base for
        // the next.
        afterGap = false;
        // Carries on from the stored hash, not the recomputed one, so a record whose text alone
        // was altered is reported once and the records after it can still be proved.
        previous = stored;
        expected = change.id + 1;
        if (change.kindCode == close || change.kindCode == reopen)
            kept[change.id] = {change.kindCode, change.after};
    }
    return kept;
}

// Every closing agrees with its record, a reopened one with a later reopening.
void checkClosings(const QList<Closing>& closings, const std::map<qint64, KeptRecord>& kept, QStringList& problems)
{
    const QString close = ChangeKindCode(ChangeKind::Close);
    const QString reopen = ChangeKindCode(ChangeKind::Reopen);
    std::vector<qint64> claimed;
    for (const Closing& closing : closings) {
        // A closing passes only if its audit id leads to a close record whose text gives the same
        // date, entry count and seal.
        const auto record = kept.find(closing.audit);
        if (record == kept.end() || record->second.kindCode != close
            || record->second.after != ClosingRecordText(closing))
            problems << periodChanged(closing.through, QStringLiteral("o fechamento não confere com o seu registro"));
        // Claimed even when the text did not match, so that the loop below does not report the
        // same record again as a removed closing.
        claimed.push_back(closing.audit);
        if (closing.reopened != 0) {
            // Record ids grow, so a reopening numbered below the closing's own record cannot
            // belong to it.
            const auto reopening = kept.find(closing.reopened);
            if (reopening == kept.end() || reopening->second.kindCode != reopen || closing.reopened < closing.audit)
                problems << periodChanged(closing.through,
                                          QStringLiteral("a reabertura não confere com o registro de alterações"));
        }
    }
    // The other direction: a close record that no closing points to shows that its row in
    // lc_closing is gone.
    for (const auto& [id, record] : kept)
        if (record.kindCode == close && std::find(claimed.begin(), claimed.end(), id) == claimed.end())
            problems << recordsChanged(QStringLiteral("o fechamento do registro %1 foi removido").arg(id));
}

struct SealedEntry {
    qint64 number;
    int closing; // position among the standing closings
    QByteArray digest;
};

// The digests the standing closings sealed, each seal proved from them.
std::vector<SealedEntry> checkSeals(ExtraTables& file, const QList<Closing>& standing, QStringList& problems)
{
    std::vector<SealedEntry> sealed;
    QByteArray previous = kChainStart;
    // SealThrough hashed the digests in this order, by day and then by number; another order would
    // give a different hash.
    ExtraQuery digests = file.Query("SELECT entry, digest FROM lc_seal_entries WHERE closing = ? ORDER BY day, entry");
    for (int c = 0; c < standing.size(); ++c) {
        const Closing& closing = standing[c];
        digests.Reset();
        digests.BindInt(1, closing.id);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(previous);
        while (digests.Next()) {
            // Stored as hex text but hashed as raw bytes, as SealOfDigests does.
            const QByteArray digest = QByteArray::fromHex(digests.Bytes(1));
            hash.addData(digest);
            sealed.push_back({digests.Int(0), c, digest});
        }
        if (hash.result().toHex() != closing.seal)
            problems << periodChanged(closing.through,
                                      QStringLiteral("os resumos dos lançamentos não conferem com o selo"));
        // The next seal was chained to the hex text of this one, so it is not decoded first.
        previous = closing.seal;
    }
    // Sorted by number across all the closings, for the walk beside the entries in checkEntries.
    std::sort(sealed.begin(), sealed.end(),
              [](const SealedEntry& a, const SealedEntry& b) { return a.number < b.number; });
    return sealed;
}

// The standing closing whose period holds the date.
int closingOf(const QList<Closing>& standing, const QDate& date)
{
    // The closings come in date order, so the first that reaches the date holds it: with closings
    // through 28/02 and 31/03, 05/03 gives position 1.
    for (int c = 0; c < standing.size(); ++c)
        if (date <= standing[c].through)
            return c;
    return -1;
}

// Every entry of the closed period is the one sealed: one pass over the
// entries in number order beside the sealed digests in the same order.
void checkEntries(ExtraTables& file, const QList<Closing>& standing, const std::vector<SealedEntry>& sealed,
                  QStringList& problems)
{
    std::vector<std::pair<int, qint64>> findings; // closing, entry
    // Needs at least one standing closing; LedgerProblems returns before this call when there is
    // none.
    const QDate last = standing.last().through;
    ExtraQuery entries = file.Query("SELECT " + kEntryColumns + " FROM data ORDER BY Nlancto");
    size_t s = 0;
    while (entries.Next()) {
        const qint64 number = entries.Int(0);
        // Sealed numbers below the current row's have no row any more. With 3, 5 and 8 sealed and
        // rows 3, 6 and 8, entry 5 is found deleted on reaching 6, and 6 counts as added if its
        // date is closed.
        for (; s < sealed.size() && sealed[s].number < number; ++s)
            findings.emplace_back(sealed[s].closing, sealed[s].number); // deleted
        const bool isSealed = s < sealed.size() && sealed[s].number == number;
        const bool dated = !entries.IsNull(1) && QDate::fromJulianDay(entries.Int(1)) <= last;
        // An open entry without a seal is skipped before its values are read. A sealed one is
        // compared even when its date now lies outside the period, and so shows as changed.
        if (!isSealed && !dated)
            continue;
        const EntryValues entry = EntryValuesFrom(entries, 0);
        if (!isSealed)
            findings.emplace_back(closingOf(standing, entry.date), number); // added
        else if (EntryDigest(entry) != sealed[s].digest)
            findings.emplace_back(sealed[s].closing, number); // changed
        if (isSealed)
            ++s;
    }
    // Sealed numbers above that of the last row are deleted entries too.
    for (; s < sealed.size(); ++s)
        findings.emplace_back(sealed[s].closing, sealed[s].number);
    std::sort(findings.begin(), findings.end());
    for (const auto& [closing, number] : findings)
        problems << periodChanged(standing[closing].through, entryText(number));
}

} // namespace

QStringList LedgerProblems(const QString& entriesPath, const QStringList& passwords)
{
    ExtraTables file = ExtraTables::ReadOnly(entriesPath, passwords);
    QStringList problems;
    const QList<Closing> closings = ClosingsOf(file);
    if (!file.Has(QStringLiteral("lc_audit"))) {
        // An older file has neither; closings without their record lost it.
        if (!closings.isEmpty())
            problems << recordsChanged(QStringLiteral("o registro foi removido"));
        return problems;
    }
    const std::map<qint64, KeptRecord> kept = checkChain(file, problems);
    checkClosings(closings, kept, problems);
    QList<Closing> standing = StandingClosings(file);
    if (standing.isEmpty())
        return problems;
    const std::vector<SealedEntry> sealed = checkSeals(file, standing, problems);
    checkEntries(file, standing, sealed, problems);
    return problems;
}
