#pragma once
// One entry's values as the record of changes and the seals read them,
// whether from a row being written or from the file itself, with the two
// texts made of them: the canonical form a digest is taken of, and the
// readable one a record shows.
//
// The canonical form: the entry's number, date (AAAA-MM-DD), history,
// document, amount in, amount out and balance (each amount in whole cents,
// "-3050"; an empty field as nothing), each written as its length in
// bytes of UTF-8, ':', the bytes and ';'. Nothing in a text can pass for
// the next field.

#include "platform/table/raw_value.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>

class ExtraQuery;
struct TableSchema;

struct EntryValues {
    qint64 number = 0;
    QDate date; // null: no date
    QString history;
    QString document;
    std::optional<double> in, out, balance;
};

// Where the entries' fields are in a file's rows; -1 for one it lacks.
struct EntryFields {
    int number = -1, date = -1, history = -1, document = -1, in = -1, out = -1, balance = -1;
    explicit EntryFields(const TableSchema& schema);
    bool complete() const;
};

EntryValues EntryValuesOf(const Record& row, const EntryFields& fields);

// The SELECT list of the entries' fields in the order EntryValuesFrom reads
// them, starting at column `first` of a query.
extern const QByteArray kEntryColumns;
EntryValues EntryValuesFrom(const ExtraQuery& query, int first);

QByteArray CanonicalEntry(const EntryValues& entry);
// SHA-256 of the canonical form, 32 bytes.
QByteArray EntryDigest(const EntryValues& entry);
// "05/03/2025; Venda; doc. 12; entrada 100,00; saída 0,00"
QString ReadableEntry(const EntryValues& entry);
// The date a readable form begins with; nothing for an entry without one
// ("sem data") or a text that is no readable form.
std::optional<QDate> ReadableEntryDate(const QString& readable);

// The field as the canonical forms write it: its length in bytes, ':', the
// bytes, ';'.
void AppendCanonicalField(QByteArray& out, const QByteArray& field);
