#pragma once
// Values as the file stores them, for sorting, searching and filtering
// without QVariant: null, a whole number (dates as Julian day numbers, row
// numbers), a double, or UTF-8 text. They compare as SQLite compares them
// with its binary collation (null < numbers < text; text byte by byte), so
// an in-memory comparison agrees with the order of the file's indexes.

#include "platform/table/table_schema.h"

#include <QByteArray>
#include <QVariant>

#include <variant>
#include <vector>

using RawValue = std::variant<std::monostate, qint64, double, QByteArray>;

// <0, 0, >0 as a is less than, equal to or greater than b.
int CompareRaw(const RawValue& a, const RawValue& b);

inline bool IsNullRaw(const RawValue& v)
{
    return std::holds_alternative<std::monostate>(v);
}

// A row as the engine holds it: one QVariant per field of the file, in file
// order; QString for strings, QDate for dates, double for floats, qint64 for
// the auto-increment field; an invalid QVariant for an empty field.
using Record = std::vector<QVariant>;

// A record value in its stored form; the empty string becomes null.
RawValue RawFromValue(const QVariant& value, TFieldType type);
