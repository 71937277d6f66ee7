/*
 * Writes a new entry that cancels an earlier one and links the two. The checks and the read of the
 * original come first, while a failure can still leave everything untouched; then the entry and
 * its link are written in one transaction. The lookup of an existing reversal serves both the
 * public query and the refusal to reverse twice.
 */
#include "periods/reversal.h"

#include "ledger/change_context.h"
#include "ledger/closed_period.h"
#include "ledger/entry_values.h"
#include "platform/errors/errors.h"
#include "platform/forms/clock.h"
#include "platform/table/extra_tables.h"
#include "platform/table/field.h"
#include "platform/table/table.h"

#include <algorithm>

namespace {

// A file without the link table counts as having no reversals, instead of failing on the query.
std::optional<qint64> reversalIn(ExtraTables& file, qint64 original)
{
    if (!file.Has(QStringLiteral("lc_reversals")))
        return std::nullopt;
    ExtraQuery link = file.Query("SELECT reversal FROM lc_reversals WHERE original = ?");
    link.BindInt(1, original);
    if (!link.Next())
        return std::nullopt;
    return link.Int(0);
}

// An absent amount leaves the field unset rather than writing zero.
void setAmount(TField* field, const std::optional<double>& amount)
{
    if (amount)
        field->SetAsFloat(*amount);
}

} // namespace

std::optional<qint64> ReversalOf(const TTable& entries, qint64 original)
{
    ExtraTables file(entries);
    return reversalIn(file, original);
}

qint64 ReverseEntry(const TTable& entries, qint64 original, const QString& reason)
{
    const QString why = reason.simplified();
    if (why.isEmpty())
        throw Exception(QStringLiteral("Informe o motivo do estorno."));
    ExtraTables file(entries);
    if (const std::optional<qint64> done = reversalIn(file, original))
        throw Exception(
            QStringLiteral("O lançamento %1 já foi estornado pelo lançamento %2.").arg(original).arg(*done));
    ExtraQuery read = file.Query("SELECT " + kEntryColumns + " FROM data WHERE Nlancto = ?");
    read.BindInt(1, original);
    if (!read.Next())
        throw Exception(QStringLiteral("O lançamento %1 não existe.").arg(original));
    const EntryValues entry = EntryValuesFrom(read, 0);
    // Ends the SELECT on the entries before the transaction below writes to them.
    read.Reset();

    const QDate closed = ClosedThroughOf(file);
    // With 31/03/2025 closed, a reversal made on 20/03/2025 is dated 01/04/2025, and one made on
    // 10/04/2025 keeps that day.
    const QDate date = closed.isValid() ? std::max(Clock::Today(), closed.addDays(1)) : Clock::Today();
    TTable table;
    table.SetDatabaseName(entries.DatabaseName());
    table.SetTableName(entries.TableName());
    table.Open();
    TField* history = table.FieldByName(QStringLiteral("Historico"));
    const int historySize = file.Schema().fields[file.Schema().fieldIndex(QStringLiteral("Historico"))].size;
    // The cut falls at the end, so a long reason loses its tail here while the link row receives
    // it whole. Date and reason go in through one arg call, so a "%1" typed in the reason is not
    // taken for a placeholder.
    const QString text = QStringLiteral("Estorno lanç. %1 de %2: %3")
                             .arg(original)
                             .arg(entry.date.isValid() ? DayText(entry.date) : QStringLiteral("sem data"), why)
                             .left(historySize);
    qint64 number = 0;
    file.AllOrNothing([&] {
        // Must be alive when the entry is posted, so it is declared before Append and lasts to the
        // end of the block.
        const ChangeContext context(ChangeKind::Reversal,
                                    QStringLiteral("estorno do lançamento %1: %2").arg(original).arg(why));
        table.Append();
        table.FieldByName(QStringLiteral("Data"))->SetAsDateTime(date);
        history->SetAsString(text);
        if (!entry.document.isEmpty())
            table.FieldByName(QStringLiteral("Docto"))->SetAsString(entry.document);
        // Swapped on purpose: an original with 100 in and no out gives 100 out and no in.
        setAmount(table.FieldByName(QStringLiteral("VrEntrada")), entry.out);
        setAmount(table.FieldByName(QStringLiteral("VrSaida")), entry.in);
        table.Post();
        // The number is not set here, so it is read back after Post, and the link needs it.
        number = table.FieldByName(QStringLiteral("Nlancto"))->AsInteger();
        ExtraQuery link = file.Query("INSERT INTO lc_reversals(original, reversal, reason) VALUES(?, ?, ?)");
        link.BindInt(1, original);
        link.BindInt(2, number);
        link.BindText(3, why);
        link.Run();
    });
    table.Close();
    return number;
}
