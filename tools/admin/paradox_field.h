#pragma once
// The field types of a Paradox table and the description of one field, as
// the reader reports them. Values of a row come as QVariant (see
// paradox_table.h for which type each field gives).

#include <QString>

enum class ParadoxType {
    Alpha,    // text of up to `size` characters in the table's code page
    Date,     // day count, 1 = 0001-01-01
    Short,    // 16-bit integer
    Long,     // 32-bit integer
    Currency, // double, shown as money
    Number,   // double
    Logical,  // true/false
    Memo,     // the types from Memo to Graphic keep their data in a
    Blob,     // separate .MB file, which the reader never opens
    FormattedMemo,
    Ole,
    Graphic,
    Time,      // milliseconds since midnight
    Timestamp, // milliseconds since 0001-01-01 00:00
    AutoInc,   // 32-bit integer given by the table
    Bcd,       // packed decimal
    Bytes,     // raw bytes
};

struct ParadoxField {
    QString name; // decoded from the table's code page
    ParadoxType type;
    int size; // as declared: the width of Alpha and Bytes, the decimals of BCD,
              // the in-record part of memo types, the byte size of the others
};

// The Portuguese name of a type, for messages ("Alfa", "Numérico"...).
QString ParadoxTypeName(ParadoxType type);
