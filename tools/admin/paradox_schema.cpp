/*
 * Describes four expected table layouts and compares an opened ParadoxTable with one of them. The
 * check looks up the expected fields by name, tests the type through matches and then the width of
 * text fields, and throws at the first difference. The indexes it returns follow the order of the
 * layout, so a caller can pick values out of a row whatever order the file keeps its fields in.
 */
#include "admin/paradox_schema.h"

#include "admin/paradox_error.h"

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

// This builder and the two below decode the name as UTF-8, so an accented one such as "Histórico"
// compares correctly with the decoded field names.
LegacyField text(const char* name, int size)
{
    return {QString::fromUtf8(name), LegacyFieldKind::Text, size};
}
LegacyField date(const char* name)
{
    return {QString::fromUtf8(name), LegacyFieldKind::Date, 0};
}
LegacyField amount(const char* name)
{
    return {QString::fromUtf8(name), LegacyFieldKind::Amount, 0};
}

} // namespace

const LegacyTable& LegacyCompanyTable()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The other three layouts work the same way.
    static const LegacyTable table{QStringLiteral("empresa.db"),
                                   {text("Nome", 40), text("Endereco", 40), text("Bairro", 20), text("Cidade", 20),
                                    text("UF", 2), text("Registrojc", 15), text("CGC", 19), text("IEst", 20)}};
    return table;
}

const LegacyTable& LegacyEntriesTable()
{
    static const LegacyTable table{QStringLiteral("Movtos.DB"),
                                   {{QStringLiteral("Nlancto"), LegacyFieldKind::EntryNumber, 0},
                                    date("Data"),
                                    text("Historico", 80),
                                    text("Docto", 8),
                                    amount("VrEntrada"),
                                    amount("VrSaida"),
                                    amount("VrSaldo")}};
    return table;
}

const LegacyTable& LegacyTotalsTable()
{
    // NLanc is a float here, while Nlancto in Movtos.DB is an integer: an AutoInc or Long field
    // would be refused in this table.
    static const LegacyTable table{QStringLiteral("TabTotais.db"),
                                   {amount("NLanc"), date("Data"), text("Histórico", 80), text("Documento", 8),
                                    amount("VrEntrada"), amount("VrSaida"), amount("VrSaldo")}};
    return table;
}

const LegacyTable& LegacyPasswordTable()
{
    static const LegacyTable table{QStringLiteral("TabSenha.DB"), {text("Password", 11)}};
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
