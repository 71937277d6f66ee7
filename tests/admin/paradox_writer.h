#pragma once
// Writes Paradox table files with pxlib, for tests: the tables of an earlier
// installation as the old program kept them, or damaged variants of them.
// Texts are given as raw bytes of the Windows Latin-1 code page (1252), which
// is the code page the files record.

#include "admin/paradox_field.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <variant>

struct WriterField {
    QByteArray name; // code page 1252
    ParadoxType type;
    int size; // width of Alpha; the byte size of the fixed types
};

// An empty value, a text (1252 bytes; for a float field: its 8 raw bytes), an
// integer (for a date field: a raw day count), a float, a date, a time.
using WriterValue = std::variant<std::monostate, QByteArray, qint64, double, QDate, QTime>;
using WriterRow = QList<WriterValue>;

struct WriterOptions {
    QByteArray password;      // protects the table when not empty
    int primaryKeyFields = 0; // a keyed table when > 0
};

void writeParadoxFile(const QString& path, const QList<WriterField>& fields, const QList<WriterRow>& rows,
                      const WriterOptions& options = {});

// The fields of the four tables, as the old program declared them.
QList<WriterField> companyFields();
QList<WriterField> entriesFields();
QList<WriterField> totalsFields();
QList<WriterField> passwordFields();
