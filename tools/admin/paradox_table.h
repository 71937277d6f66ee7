#pragma once
// Reads one Paradox table file (.DB) with pxlib: its fields and its rows as
// plain values. Only the .DB file is opened; index files and the .MB file of
// memo and binary fields are never touched (the old program's tables have no
// memo fields, and the library's memo reader is not safe on real files).
//
// A value is a QVariant: QString for Alpha, qint64 for Short, Long and
// AutoInc, double for Number, Currency and BCD, QDate for Date, QTime for
// Time, QDateTime for Timestamp, bool for Logical, QByteArray for Bytes. An
// empty value is a null QVariant; memo and binary fields always read null.
// A stored value that makes no sense for its type (a date before year 1 or
// after 9999, a time past midnight, an amount that is not a number) reads
// null too, and its field is listed in the row's `unreadable`.
//
// Protected tables read like the others: the format keeps only a checksum of
// the password, from which the library undoes the scrambling of the blocks.
//
// Every failure (missing file, not a Paradox table, truncated or
// inconsistent file) raises ParadoxError with a Portuguese message naming
// the file. The header is checked before the library sees the file (see
// paradox_header.h), so a damaged file cannot make the library read past its
// buffers.

#include "admin/paradox_field.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <cstdio>
#include <memory>

struct ParadoxRow {
    QVariantList values;   // one per field, in field order
    QList<int> unreadable; // indexes of fields whose stored bytes make no value
};

class ParadoxTable {
public:
    // Opens the file read-only.
    explicit ParadoxTable(const QString& path);
    // Reads from a stream the caller keeps open (and closes) for as long as
    // the table lives; `fileName` names it in messages.
    ParadoxTable(std::FILE* stream, const QString& fileName);
    ~ParadoxTable();
    ParadoxTable(ParadoxTable&&) noexcept;
    ParadoxTable& operator=(ParadoxTable&&) noexcept;

    const QString& fileName() const;
    const QList<ParadoxField>& fields() const;
    int fieldIndex(const QString& name) const; // case-insensitive; -1 when absent
    int codePage() const;                      // the code page the texts are decoded from
    bool isProtected() const;
    int recordCount() const;
    ParadoxRow row(int index) const; // 0 <= index < recordCount()
    // The stored bytes of an Alpha field up to its first NUL, undecoded: for
    // values that are bytes rather than text, such as scrambled passwords.
    QByteArray rawText(int index, int field) const;
    // Decodes bytes of the table's code page, as `row` decodes its texts.
    QString decodeText(const QByteArray& bytes) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
