#pragma once
// The four table files of an installation, written once: their names, their
// fields with the size each stores and how the program shows and edits it,
// and their indexes. The admin tool creates files with these layouts, the
// data module declares its fields from them (so opening checks a file
// against them), the import checks an earlier installation's tables against
// them, and the windows' boxes take their lengths from the declared fields.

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

// One field: what the file stores, then how the program shows and edits it.
struct FieldLayout {
    FieldDef stored;       // name, type and size as the file keeps them
    int displayWidth = -1; // characters in a grid; -1: the type's default
    QString displayFormat; // an amount's "###,###,##0.00"; empty: the general form
    QString editFormat;    // an amount typed in a window: "########0.00"; empty: as displayed
    QString editMask;      // the entry date's "!99/99/9999;1;_"
    bool readOnly = false; // the entry number, which the table gives
    bool currency = false; // an amount, kept to the cent
};

struct TableLayout {
    QString fileName;
    QList<FieldLayout> fields; // in file order
    TableSchema schema;        // what the file stores: the fields' stored part, and the indexes
};

// Company "empresa.db": one row, eight texts, no index.
const TableLayout& EmpresaTable();
// Entries "Movtos.DB": Nlancto auto-increment; indexes "MovData" (Data,
// Nlancto), "Hstorico" (Historico ignoring case and accents, Nlancto),
// "Nancto" (Nlancto).
const TableLayout& MovtosTable();
// Daily totals "TabTotais.db": no key, rows in the order appended.
const TableLayout& TotaisTable();
// Login passwords "TabSenha.DB": one hash a row, index "Password".
const TableLayout& SenhaTable();

// Their stored structures alone, for creating and checking files.
TableSchema EmpresaLayout();
TableSchema MovtosLayout();
TableSchema TotaisLayout();
TableSchema SenhaLayout();

// The four, in the order the data module opens them.
const QList<TableLayout>& InstallationLayouts();
