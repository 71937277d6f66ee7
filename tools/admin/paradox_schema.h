#pragma once
// The four tables of an earlier installation, with the fields the program
// declared for each, and the check that a Paradox file is one of them. They
// are the tables of data/table_layouts.h, field for field; only the password
// was narrower, the old program keeping it in the clear.
//
// As when the old program opened a table, every declared field must exist in
// the file (names compare without regard to case), with the same type class,
// and a text field with exactly the declared width; fields the program did
// not declare are ignored.

#include "admin/paradox_table.h"

#include <QList>
#include <QString>

enum class LegacyFieldKind {
    Text,        // Alpha of exactly `size` characters
    Date,        // Date
    Amount,      // a float: Number or Currency
    EntryNumber, // an integer: AutoInc, Long or Short
};

struct LegacyField {
    QString name;
    LegacyFieldKind kind;
    int size; // width of a Text field; 0 for the others
};

struct LegacyTable {
    QString fileName; // as the old program named it: "Movtos.DB"
    QList<LegacyField> fields;
};

const LegacyTable& LegacyCompanyTable();  // empresa.db
const LegacyTable& LegacyEntriesTable();  // Movtos.DB
const LegacyTable& LegacyTotalsTable();   // TabTotais.db
const LegacyTable& LegacyPasswordTable(); // TabSenha.DB

// Checks `table` against `expected` and returns, for each expected field in
// its order, the index of that field in the file. Throws ParadoxError naming
// the file and the first field that is missing or does not match.
QList<int> CheckLegacySchema(const ParadoxTable& table, const LegacyTable& expected);
