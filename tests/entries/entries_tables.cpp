/*
 * Sets up an entries table and a totals table in a temporary folder without the data module, from
 * schemas written out here. The constructor registers the password, creates both files, attaches
 * the typed fields and opens the tables, so an object is ready for use once built. addEntry() then
 * posts entries, and totalsRows() and balances() turn the tables into text lines for comparison,
 * moving the cursors of those same tables.
 */
#include "entries_tables.h"

#include "platform/table/session.h"
#include "platform/table/table_file.h"

#include <gtest/gtest.h>

namespace {

const QString kPassword = QStringLiteral("senha dos testes");

// The field names and sizes here must agree with the field objects the constructor makes.
TableSchema entriesSchema()
{
    TableSchema schema;
    schema.fields = {
        {QStringLiteral("Nlancto"), TFieldType::ftAutoInc, 0},  {QStringLiteral("Data"), TFieldType::ftDate, 0},
        {QStringLiteral("Historico"), TFieldType::ftString, 80}, {QStringLiteral("Docto"), TFieldType::ftString, 8},
        {QStringLiteral("VrEntrada"), TFieldType::ftFloat, 0},   {QStringLiteral("VrSaida"), TFieldType::ftFloat, 0},
        {QStringLiteral("VrSaldo"), TFieldType::ftFloat, 0},
    };
    // Date and history can repeat, so both indexes end in the entry number, which puts equal ones
    // in a fixed order.
    schema.indexes = {
        {QStringLiteral("MovData"), {QStringLiteral("Data"), QStringLiteral("Nlancto")}, false},
        {QStringLiteral("Hstorico"), {QStringLiteral("Historico"), QStringLiteral("Nlancto")}, true},
        {QStringLiteral("Nancto"), {QStringLiteral("Nlancto")}, false},
    };
    return schema;
}

// The number is a plain float here, not a counter: it repeats the entry's own number and stays
// empty on a TOTAL row. No index is declared.
TableSchema totalsSchema()
{
    TableSchema schema;
    schema.fields = {
        {QStringLiteral("NLanc"), TFieldType::ftFloat, 0},        {QStringLiteral("Data"), TFieldType::ftDate, 0},
        {QStringLiteral("Histórico"), TFieldType::ftString, 80},  {QStringLiteral("Documento"), TFieldType::ftString, 8},
        {QStringLiteral("VrEntrada"), TFieldType::ftFloat, 0},    {QStringLiteral("VrSaida"), TFieldType::ftFloat, 0},
        {QStringLiteral("VrSaldo"), TFieldType::ftFloat, 0},
    };
    return schema;
}

// Makes an amount field that shows grouping and two decimals, 1234.5 as 1.234,50 under Brazilian
// settings. Only an editable one gets an edit format, which has no grouping, so the same amount is
// edited as 1234,50.
TFloatField* money(TTable* table, const QString& name, bool editable)
{
    auto* field = new TFloatField(table, name);
    field->SetCurrency(true);
    field->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    if (editable)
        field->SetEditFormat(QStringLiteral("########0.00"));
    return field;
}

} // namespace

EntriesTables::EntriesTables()
{
    // Not an ASSERT, because those return from the function and can't be used in a constructor.
    EXPECT_TRUE(dir.isValid());
    // Registered before either table is opened, since both files are keyed with it.
    Session.AddPassword(kPassword);
    TableFile::create(dir.filePath(QStringLiteral("Movtos.DB")), entriesSchema(), kPassword);
    TableFile::create(dir.filePath(QStringLiteral("TabTotais.db")), totalsSchema(), kPassword);

    LancamentoTbl.SetDatabaseName(dir.path());
    LancamentoTbl.SetTableName(QStringLiteral("Movtos.DB"));
    // The fields are attached while the table is still closed; Open() comes after the last of
    // them.
    LancamentoTblNlancto = new TAutoIncField(&LancamentoTbl, QStringLiteral("Nlancto"));
    // The table hands out the number, so addEntry() never sets it.
    LancamentoTblNlancto->SetReadOnly(true);
    LancamentoTblData = new TDateField(&LancamentoTbl, QStringLiteral("Data"));
    LancamentoTblData->SetEditMask(QStringLiteral("!99/99/9999;1;_"));
    LancamentoTblHistorico = new TStringField(&LancamentoTbl, QStringLiteral("Historico"), 80);
    LancamentoTblDocto = new TStringField(&LancamentoTbl, QStringLiteral("Docto"), 8);
    LancamentoTblVrEntrada = money(&LancamentoTbl, QStringLiteral("VrEntrada"), true);
    LancamentoTblVrSaida = money(&LancamentoTbl, QStringLiteral("VrSaida"), true);
    // Display only: addEntry() leaves the balance empty, and a test that needs one has to have it
    // computed or set.
    LancamentoTblVrSaldo = money(&LancamentoTbl, QStringLiteral("VrSaldo"), false);
    LancamentoTbl.Open();

    TotaisTbl.SetDatabaseName(dir.path());
    TotaisTbl.SetTableName(QStringLiteral("TabTotais.db"));
    TotaisTblNLanc = new TFloatField(&TotaisTbl, QStringLiteral("NLanc"));
    TotaisTblData = new TDateField(&TotaisTbl, QStringLiteral("Data"));
    // Spelled with the accent, unlike the entries table's "Historico"; it has to match
    // totalsSchema().
    TotaisTblHistrico = new TStringField(&TotaisTbl, QStringLiteral("Histórico"), 80);
    TotaisTblDocumento = new TStringField(&TotaisTbl, QStringLiteral("Documento"), 8);
    TotaisTblVrEntrada = money(&TotaisTbl, QStringLiteral("VrEntrada"), false);
    TotaisTblVrSaida = money(&TotaisTbl, QStringLiteral("VrSaida"), false);
    TotaisTblVrSaldo = money(&TotaisTbl, QStringLiteral("VrSaldo"), false);
    TotaisTbl.Open();
}

void EntriesTables::addEntry(const QDate& date, const QString& history, double in, double out,
                             const QString& document)
{
    LancamentoTbl.Append();
    LancamentoTblData->SetAsDateTime(date);
    LancamentoTblHistorico->SetAsString(history);
    LancamentoTblDocto->SetAsString(document);
    // Zero means no amount: the field stays empty instead of holding 0,00.
    if (in != 0)
        LancamentoTblVrEntrada->SetAsFloat(in);
    if (out != 0)
        LancamentoTblVrSaida->SetAsFloat(out);
    LancamentoTbl.Post();
}

QStringList EntriesTables::totalsRows()
{
    QStringList rows;
    for (TotaisTbl.First(); !TotaisTbl.Eof(); TotaisTbl.Next()) {
        QStringList cells;
        // Takes every column in table order, as displayed, so an empty field gives an empty cell
        // between its bars.
        for (int i = 0; i < TotaisTbl.FieldCount(); ++i)
            cells << TotaisTbl.Fields(i)->DisplayText();
        rows << cells.join(u'|');
    }
    return rows;
}

QStringList EntriesTables::balances()
{
    QStringList rows;
    // Follows the index in force, so the same entries can come out in another order, and leaves
    // the cursor at the end of the table.
    for (LancamentoTbl.First(); !LancamentoTbl.Eof(); LancamentoTbl.Next())
        rows << LancamentoTblNlancto->AsString() + u':' + LancamentoTblVrSaldo->DisplayText();
    return rows;
}
