/*
 * Describes the four table files as plain data: fields in order, sizes and indexes. Small helpers
 * build the field definitions, one function assembles each schema, and InstallationLayouts() pairs
 * every schema with its file name.
 */
#include "data/table_layouts.h"

namespace {

FieldDef text(const char* name, int size)
{
    // The size counts for text only; the number and date helpers pass 0. fromUtf8 keeps a name
    // such as "Histórico" intact.
    return {QString::fromUtf8(name), TFieldType::ftString, size};
}

FieldDef number(const char* name)
{
    return {QString::fromUtf8(name), TFieldType::ftFloat, 0};
}

FieldDef date(const char* name)
{
    return {QString::fromUtf8(name), TFieldType::ftDate, 0};
}

} // namespace

TableSchema EmpresaLayout()
{
    TableSchema schema;
    schema.fields = {text("Nome", 40), text("Endereco", 40),   text("Bairro", 20), text("Cidade", 20),
                     text("UF", 2),    text("Registrojc", 15), text("CGC", 19),    text("IEst", 20)};
    return schema;
}

TableSchema MovtosLayout()
{
    TableSchema schema;
    schema.fields = {{QStringLiteral("Nlancto"), TFieldType::ftAutoInc, 0},
                     date("Data"),
                     text("Historico", 80),
                     text("Docto", 8),
                     number("VrEntrada"),
                     number("VrSaida"),
                     number("VrSaldo")};
    // Nlancto as second key settles ties: entries 7 and 12 of the same date come out as 7, then
    // 12. The closing true on "Hstorico" makes it ignore case and accents.
    schema.indexes = {
        {QStringLiteral("MovData"), {QStringLiteral("Data"), QStringLiteral("Nlancto")}, false},
        {QStringLiteral("Hstorico"), {QStringLiteral("Historico"), QStringLiteral("Nlancto")}, true},
        {QStringLiteral("Nancto"), {QStringLiteral("Nlancto")}, false},
    };
    return schema;
}

TableSchema TotaisLayout()
{
    TableSchema schema;
    // Field names and sizes must agree with the TotaisTbl fields in tabelas.cpp, accent included,
    // or the table will not open.
    schema.fields = {number("NLanc"),     date("Data"),      text("Histórico", 80), text("Documento", 8),
                     number("VrEntrada"), number("VrSaida"), number("VrSaldo")};
    return schema;
}

TableSchema SenhaLayout()
{
    TableSchema schema;
    schema.fields = {text("Password", kPasswordFieldSize)};
    schema.indexes = {{QStringLiteral("Password"), {QStringLiteral("Password")}, false}};
    return schema;
}

QList<TableLayout> InstallationLayouts()
{
    // The order is part of the contract: WriteInstallationBackup returns its row counts by
    // position in this list.
    return {{kEmpresaFile, EmpresaLayout()},
            {kMovtosFile, MovtosLayout()},
            {kTotaisFile, TotaisLayout()},
            {kSenhaFile, SenhaLayout()}};
}
