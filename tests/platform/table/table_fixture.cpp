/*
 * Builds the entries table that the table tests share and fills it through the same calls a form
 * would use. SetUp registers the password and creates the file; openEntries then opens it, and the
 * other helpers work on the open table's current row or walk it from the first.
 */
#include "table_fixture.h"

#include "platform/table/session.h"

const QString kTestPassword = QStringLiteral("senha de teste");

TableSchema EntriesSchema()
{
    TableSchema schema;
    schema.fields = {
        {QStringLiteral("Nlancto"), TFieldType::ftAutoInc, 0},   {QStringLiteral("Data"), TFieldType::ftDate, 0},
        {QStringLiteral("Historico"), TFieldType::ftString, 80}, {QStringLiteral("Docto"), TFieldType::ftString, 8},
        {QStringLiteral("VrEntrada"), TFieldType::ftFloat, 0},   {QStringLiteral("VrSaida"), TFieldType::ftFloat, 0},
        {QStringLiteral("VrSaldo"), TFieldType::ftFloat, 0},
    };
    // The first two indexes end in Nlancto, so rows with equal dates or histories still have a
    // fixed order. The flag is true for the index that ignores case and accents.
    schema.indexes = {
        {QStringLiteral("MovData"), {QStringLiteral("Data"), QStringLiteral("Nlancto")}, false},
        {QStringLiteral("Hstorico"), {QStringLiteral("Historico"), QStringLiteral("Nlancto")}, true},
        {QStringLiteral("Nancto"), {QStringLiteral("Nlancto")}, false},
    };
    return schema;
}

void TableFixture::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    // The default session must know the password before openEntries opens the encrypted file.
    Session.AddPassword(kTestPassword);
    path = dir.filePath(QStringLiteral("Movtos.DB"));
    TableFile::create(path, EntriesSchema(), kTestPassword);
}

std::unique_ptr<TTable> TableFixture::openEntries(const QString& indexName)
{
    auto table = std::make_unique<TTable>();
    table->SetDatabaseName(dir.path());
    table->SetTableName(QStringLiteral("Movtos.DB"));
    table->SetIndexName(indexName);
    table->Open();
    return table;
}

void TableFixture::addEntry(TTable& table, const QString& date, const QString& history, double in, double out)
{
    table.Append();
    table.FieldByName(QStringLiteral("Data"))->SetAsString(date);
    table.FieldByName(QStringLiteral("Historico"))->SetAsString(history);
    // A zero amount is not assigned at all, so the field stays as Append left it.
    if (in != 0)
        table.FieldByName(QStringLiteral("VrEntrada"))->SetAsFloat(in);
    if (out != 0)
        table.FieldByName(QStringLiteral("VrSaida"))->SetAsFloat(out);
    table.Post();
}

qint64 TableFixture::number(const TTable& table)
{
    return table.FieldByName(QStringLiteral("Nlancto"))->AsInteger();
}

QStringList TableFixture::histories(TTable& table)
{
    // Moves the table's own cursor, so a caller that needs its current row must return to it
    // afterwards.
    QStringList out;
    for (table.First(); !table.Eof(); table.Next())
        out << table.FieldByName(QStringLiteral("Historico"))->AsString();
    return out;
}
