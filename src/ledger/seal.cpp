/*
 * Makes, reads and retires the closings of the ledger. SealThrough stores a digest for each entry
 * it closes, hashes the digests on top of the last standing seal, appends the close record and
 * then writes the closing's row. ReopenThrough marks closings as reopened instead of deleting
 * them, and seals again up to the new date when no standing closing ends there. Each seal
 * therefore depends on the standing ones before it.
 */
#include "ledger/seal.h"

#include "ledger/change_log.h"
#include "ledger/closed_period.h"
#include "ledger/entry_values.h"
#include "platform/errors/errors.h"
#include "platform/table/extra_tables.h"
#include "platform/table/table.h"

#include <QCryptographicHash>

#include <algorithm>
#include <limits>

QList<Closing> ClosingsOf(ExtraTables& file)
{
    QList<Closing> closings;
    // An older file lacks the table, and a query on it would fail.
    if (!file.Has(QStringLiteral("lc_closing")))
        return closings;
    ExtraQuery query = file.Query("SELECT id, through, seal, entries, audit, reopened FROM lc_closing ORDER BY id");
    while (query.Next()) {
        Closing closing;
        closing.id = query.Int(0);
        closing.through = QDate::fromJulianDay(query.Int(1));
        closing.seal = query.Bytes(2);
        closing.entries = query.Int(3);
        closing.audit = query.Int(4);
        // 0 stands for a closing that has not been reopened.
        closing.reopened = query.IsNull(5) ? 0 : query.Int(5);
        closings << closing;
    }
    return closings;
}

QList<Closing> StandingClosings(ExtraTables& file)
{
    QList<Closing> standing;
    for (const Closing& closing : ClosingsOf(file))
        if (closing.reopened == 0)
            standing << closing;
    // Callers take last() as the current closing, and checkSeals follows the chain of seals in
    // this order.
    std::sort(standing.begin(), standing.end(),
              [](const Closing& a, const Closing& b) { return a.through < b.through; });
    return standing;
}

QByteArray SealOfDigests(const QByteArray& previous, const QList<QByteArray>& digests)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(previous);
    for (const QByteArray& digest : digests)
        hash.addData(digest);
    return hash.result().toHex();
}

// checkClosings compares this text with the stored record letter by letter, so a change of wording
// would make earlier closings fail.
QString ClosingRecordText(const Closing& closing)
{
    return QStringLiteral("fechado até %1; %2 lançamentos; selo %3")
        .arg(DayText(closing.through))
        .arg(closing.entries)
        .arg(QString::fromLatin1(closing.seal));
}

Closing SealThrough(ExtraTables& file, const QDate& through, const QString& detail)
{
    const QList<Closing> standing = StandingClosings(file);
    const QDate previous = standing.isEmpty() ? QDate() : standing.last().through;
    // An equal date is refused too. With 31/03 closed, 30/04 is accepted and covers 01/04 to
    // 30/04.
    if (previous.isValid() && through <= previous)
        throw Exception(
            QStringLiteral("O período já está fechado até %1: a data de fechamento só avança.").arg(DayText(previous)));
    Closing closing;
    closing.through = through;
    ExtraQuery next = file.Query("SELECT coalesce(max(id), 0) + 1 FROM lc_closing");
    next.Next();
    closing.id = next.Int(0);

    // The order is part of the seal, as checkSeals reads the digests back by day and number.
    // Undated entries belong to no period and are not sealed.
    ExtraQuery entries = file.Query("SELECT " + kEntryColumns
                                    + " FROM data WHERE Data IS NOT NULL AND Data > ? AND Data <= ? "
                                      "ORDER BY Data, Nlancto");
    // With no period closed before, from the first day a table holds.
    entries.BindDate(1, previous.isValid() ? previous : FirstStoredDay());
    entries.BindDate(2, through);
    ExtraQuery keep = file.Query("INSERT INTO lc_seal_entries(closing, entry, day, digest) VALUES(?, ?, ?, ?)");
    QList<QByteArray> digests;
    while (entries.Next()) {
        const EntryValues entry = EntryValuesFrom(entries, 0);
        const QByteArray digest = EntryDigest(entry);
        digests << digest;
        keep.Reset();
        keep.BindInt(1, closing.id);
        keep.BindInt(2, entry.number);
        keep.BindInt(3, entry.date.toJulianDay());
        keep.BindText(4, QString::fromLatin1(digest.toHex()));
        keep.Run();
    }
    closing.entries = digests.size();
    closing.seal = SealOfDigests(standing.isEmpty() ? kChainStart : standing.last().seal, digests);
    // The text holds the date, count and seal, so those are set first; the row below stores the
    // record's id, so the record comes before it.
    closing.audit = AppendChange(file, {ChangeKind::Close, 0, {}, ClosingRecordText(closing), detail});
    ExtraQuery insert =
        file.Query("INSERT INTO lc_closing(id, through, seal, entries, audit, reopened) VALUES(?, ?, ?, ?, ?, NULL)");
    insert.BindInt(1, closing.id);
    insert.BindInt(2, through.toJulianDay());
    insert.BindText(3, QString::fromLatin1(closing.seal));
    insert.BindInt(4, closing.entries);
    insert.BindInt(5, closing.audit);
    insert.Run();
    return closing;
}

void ReopenThrough(ExtraTables& file, const QDate& through, const QString& reason)
{
    const QDate current = ClosedThroughOf(file);
    if (!current.isValid())
        throw Exception(QStringLiteral("Nenhum período está fechado."));
    // A null date passes this test and means that everything is reopened.
    if (through.isValid() && through >= current)
        throw Exception(QStringLiteral("O período está fechado até %1: a reabertura volta a uma data anterior.")
                            .arg(DayText(current)));
    if (reason.trimmed().isEmpty())
        throw Exception(QStringLiteral("Informe o motivo da reabertura."));
    const QString after = through.isValid() ? QStringLiteral("fechado até %1").arg(DayText(through))
                                            : QStringLiteral("nenhum período fechado");
    const qint64 record = AppendChange(
        file, {ChangeKind::Reopen, 0, QStringLiteral("fechado até %1").arg(DayText(current)), after, reason.trimmed()});
    ExtraQuery retire = file.Query("UPDATE lc_closing SET reopened = ? WHERE reopened IS NULL AND through > ?");
    retire.BindInt(1, record);
    // The lowest possible number lies below any stored day, so a null date retires every standing
    // closing.
    retire.BindInt(2, through.isValid() ? through.toJulianDay() : std::numeric_limits<qint64>::min());
    retire.Run();
    if (!through.isValid())
        return;
    // With closings through 31/01, 28/02 and 31/03, reopening to 28/02 leaves that closing
    // standing and needs no new seal. Reopening to 15/02 retires the last two, and SealThrough
    // then closes 01/02 to 15/02 on top of January's seal.
    const QDate standing = ClosedThroughOf(file);
    if (!standing.isValid() || standing < through)
        SealThrough(file, through, QStringLiteral("na reabertura"));
}

QString SealOf(const TTable& entries, const QDate& date)
{
    ExtraTables file(entries);
    // The closings come in date order, so the first that reaches the date is the one that covers
    // it; an open or null date gives an empty text.
    for (const Closing& closing : StandingClosings(file))
        if (date.isValid() && date <= closing.through)
            return QString::fromLatin1(closing.seal);
    return {};
}
