/*
 * Builds an EntryValues from a row in memory or from the columns of a query, and turns it into the
 * bytes that are hashed and the text that is shown. Both sources keep an empty amount apart from
 * zero, as the canonical form does: an empty one is written "0:;" and a zero "1:0;". The field
 * order and the formatting feed the stored digests, so changing either makes existing seals fail
 * their check.
 */
#include "ledger/entry_values.h"

#include "platform/errors/errors.h"
#include "platform/table/extra_tables.h"
#include "platform/table/money.h"
#include "platform/table/table_schema.h"

#include <QCryptographicHash>

namespace {

std::optional<double> amountOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toDouble();
}

std::optional<double> amountFrom(const ExtraQuery& query, int column)
{
    if (query.IsNull(column))
        return std::nullopt;
    return query.Double(column);
}

// Whole cents; a value no amount can be (written by another tool) as the
// number itself, so that it still differs from any amount.
QByteArray canonicalAmount(const std::optional<double>& amount)
{
    if (!amount)
        return {};
    try {
        return QByteArray::number(Money::FromFloat(*amount).Cents());
    } catch (const Exception&) {
        // Seventeen significant digits are enough to tell any two different doubles apart.
        return QByteArray::number(*amount, 'g', 17);
    }
}

// An empty amount reads as zero here, unlike in the canonical form.
QString readableAmount(const std::optional<double>& amount)
{
    try {
        return Money::FromFloat(amount.value_or(0)).Format(QStringLiteral("###,###,##0.00"));
    } catch (const Exception&) {
        return QString::number(amount.value_or(0));
    }
}

} // namespace

EntryFields::EntryFields(const TableSchema& schema)
    : number(schema.fieldIndex(QStringLiteral("Nlancto"))), date(schema.fieldIndex(QStringLiteral("Data"))),
      history(schema.fieldIndex(QStringLiteral("Historico"))), document(schema.fieldIndex(QStringLiteral("Docto"))),
      in(schema.fieldIndex(QStringLiteral("VrEntrada"))), out(schema.fieldIndex(QStringLiteral("VrSaida"))),
      balance(schema.fieldIndex(QStringLiteral("VrSaldo")))
{}

bool EntryFields::complete() const
{
    return number >= 0 && date >= 0 && history >= 0 && document >= 0 && in >= 0 && out >= 0 && balance >= 0;
}

// The fields must be complete(): a position of -1 cast to size_t would index far outside the row.
EntryValues EntryValuesOf(const Record& row, const EntryFields& fields)
{
    EntryValues entry;
    entry.number = row[size_t(fields.number)].toLongLong();
    entry.date = row[size_t(fields.date)].toDate();
    entry.history = row[size_t(fields.history)].toString();
    entry.document = row[size_t(fields.document)].toString();
    entry.in = amountOf(row[size_t(fields.in)]);
    entry.out = amountOf(row[size_t(fields.out)]);
    entry.balance = amountOf(row[size_t(fields.balance)]);
    return entry;
}

// The order must match the offsets in EntryValuesFrom; checkEntries also relies on the number
// coming first and the date second.
const QByteArray kEntryColumns = "Nlancto, Data, Historico, Docto, VrEntrada, VrSaida, VrSaldo";

EntryValues EntryValuesFrom(const ExtraQuery& query, int first)
{
    EntryValues entry;
    entry.number = query.Int(first);
    // Without this test a NULL could be taken for a day number and give the entry a date it lacks.
    if (!query.IsNull(first + 1))
        entry.date = QDate::fromJulianDay(query.Int(first + 1));
    entry.history = query.Text(first + 2);
    entry.document = query.Text(first + 3);
    entry.in = amountFrom(query, first + 4);
    entry.out = amountFrom(query, first + 5);
    entry.balance = amountFrom(query, first + 6);
    return entry;
}

void AppendCanonicalField(QByteArray& out, const QByteArray& field)
{
    // The size counts bytes, not letters: "saída" in UTF-8 is written with length 6.
    out += QByteArray::number(field.size());
    out += ':';
    out += field;
    out += ';';
}

QByteArray CanonicalEntry(const EntryValues& entry)
{
    QByteArray out;
    AppendCanonicalField(out, QByteArray::number(entry.number));
    AppendCanonicalField(out, entry.date.isValid() ? entry.date.toString(Qt::ISODate).toLatin1() : QByteArray());
    AppendCanonicalField(out, entry.history.toUtf8());
    AppendCanonicalField(out, entry.document.toUtf8());
    AppendCanonicalField(out, canonicalAmount(entry.in));
    AppendCanonicalField(out, canonicalAmount(entry.out));
    AppendCanonicalField(out, canonicalAmount(entry.balance));
    return out;
}

QByteArray EntryDigest(const EntryValues& entry)
{
    return QCryptographicHash::hash(CanonicalEntry(entry), QCryptographicHash::Sha256);
}

// The balance is left out, so the record of a change does not show it; the document appears only
// when it is not empty.
QString ReadableEntry(const EntryValues& entry)
{
    QStringList parts;
    parts << (entry.date.isValid() ? entry.date.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("sem data"));
    parts << entry.history;
    if (!entry.document.isEmpty())
        parts << QStringLiteral("doc. ") + entry.document;
    parts << QStringLiteral("entrada ") + readableAmount(entry.in);
    parts << QStringLiteral("saída ") + readableAmount(entry.out);
    return parts.join(QStringLiteral("; "));
}

std::optional<QDate> ReadableEntryDate(const QString& readable)
{
    // The first ten characters hold the whole date. For an undated entry they are "sem data; ",
    // which does not parse.
    const QDate date = QDate::fromString(readable.left(10), QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid())
        return std::nullopt;
    return date;
}
