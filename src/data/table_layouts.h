#pragma once
// The four table files of an installation: their names, fields, sizes and
// indexes. The admin tool creates files with these layouts; the data module
// declares the same fields, so opening checks a file against them.

#include "platform/table/table_schema.h"

#include <QList>
#include <QString>

// The database alias the program's tables name; the start-up points it at
// the program's folder.
inline const QString kTablesAlias = QStringLiteral("Tesmoral");

inline const QString kEmpresaFile = QStringLiteral("empresa.db");
inline const QString kMovtosFile = QStringLiteral("Movtos.DB");
inline const QString kTotaisFile = QStringLiteral("TabTotais.db");
inline const QString kSenhaFile = QStringLiteral("TabSenha.DB");

// The width of a stored login password: an Argon2id hash in libsodium's
// text form, salt and parameters included, fits with room to spare.
constexpr int kPasswordFieldSize = 128;

// Company "empresa.db": one row, eight texts, no index.
TableSchema EmpresaLayout();
// Entries "Movtos.DB": Nlancto auto-increment; indexes "MovData" (Data,
// Nlancto), "Hstorico" (Historico ignoring case and accents, Nlancto),
// "Nancto" (Nlancto).
TableSchema MovtosLayout();
// Daily totals "TabTotais.db": no key, rows in the order appended.
TableSchema TotaisLayout();
// Login passwords "TabSenha.DB": one hash a row, index "Password".
TableSchema SenhaLayout();

struct TableLayout {
    QString fileName;
    TableSchema schema;
};

// The four, in the order the data module opens them.
QList<TableLayout> InstallationLayouts();
