#include "admin/paradox_schema.h"

#include "admin/paradox_error.h"
#include "data/table_layouts.h"

namespace {

// Accepts a class of types rather than one: an amount may be Number or Currency. Bcd is refused,
// although it too would read as a double.
bool matches(LegacyFieldKind kind, ParadoxType type)
{
    switch (kind) {
    case LegacyFieldKind::Text:
        return type == ParadoxType::Alpha;
    case LegacyFieldKind::Date:
        return type == ParadoxType::Date;
    case LegacyFieldKind::Amount:
        return type == ParadoxType::Number || type == ParadoxType::Currency;
    case LegacyFieldKind::EntryNumber:
        return type == ParadoxType::AutoInc || type == ParadoxType::Long || type == ParadoxType::Short;
    }
    return false;
}

QString kindName(const LegacyField& field)
{
    switch (field.kind) {
    case LegacyFieldKind::Text:
        return QStringLiteral("Alfa de %1 caracteres").arg(field.size);
    case LegacyFieldKind::Date:
        return QStringLiteral("Data");
    case LegacyFieldKind::Amount:
        return QStringLiteral("Numérico ou Monetário");
    case LegacyFieldKind::EntryNumber:
        return QStringLiteral("Autoincremento");
    }
    return QString();
}

// The old program declared the same fields as the layouts name, each of the
// Paradox type class of its kind.
LegacyFieldKind kindOf(TFieldType type)
{
    switch (type) {
    case TFieldType::ftString:
        return LegacyFieldKind::Text;
    case TFieldType::ftDate:
        return LegacyFieldKind::Date;
    case TFieldType::ftFloat:
        return LegacyFieldKind::Amount;
    case TFieldType::ftAutoInc:
        return LegacyFieldKind::EntryNumber;
    }
    return LegacyFieldKind::Text;
}

LegacyTable legacyTable(const TableLayout& layout)
{
    LegacyTable table{layout.fileName, {}};
    for (const FieldDef& field : layout.schema.fields)
        table.fields.append({field.name, kindOf(field.type), field.size});
    return table;
}

// The old program kept the password itself, in 11 characters; the new table
// keeps its hash, in a wider field (kPasswordFieldSize).
constexpr int kOldPasswordSize = 11;

} // namespace

const LegacyTable& LegacyCompanyTable()
{
    static const LegacyTable table = legacyTable(EmpresaTable());
    return table;
}

const LegacyTable& LegacyEntriesTable()
{
    static const LegacyTable table = legacyTable(MovtosTable());
    return table;
}

const LegacyTable& LegacyTotalsTable()
{
    static const LegacyTable table = legacyTable(TotaisTable());
    return table;
}

const LegacyTable& LegacyPasswordTable()
{
    static const LegacyTable table = [] {
        LegacyTable passwords = legacyTable(SenhaTable());
        passwords.fields[0].size = kOldPasswordSize;
        return passwords;
    }();
    return table;
}

QList<int> CheckLegacySchema(const ParadoxTable& table, const LegacyTable& expected)
{
    QList<int> indexes;
    for (const LegacyField& field : expected.fields) {
        const int index = table.fieldIndex(field.name);
        if (index < 0)
            throw ParadoxError(QStringLiteral("%1: não é a tabela %2 do Livro Caixa: falta o campo \"%3\".")
                                   .arg(table.fileName(), expected.fileName, field.name));
        const ParadoxField& actual = table.fields()[index];
        if (!matches(field.kind, actual.type))
            throw ParadoxError(QStringLiteral("%1: o campo \"%2\" é do tipo %3; na tabela %4 do Livro Caixa ele é %5.")
                                   .arg(table.fileName(), field.name, ParadoxTypeName(actual.type), expected.fileName,
                                        kindName(field)));
        // The width is compared after the type has matched, because the size of a field is a width
        // for Alpha but a number of decimals for BCD.
        if (field.kind == LegacyFieldKind::Text && actual.size != field.size)
            throw ParadoxError(
                QStringLiteral("%1: o campo \"%2\" tem %3 caracteres; na tabela %4 do Livro Caixa ele é %5.")
                    .arg(table.fileName(), field.name)
                    .arg(actual.size)
                    .arg(expected.fileName, kindName(field)));
        indexes.append(index);
    }
    return indexes;
}
