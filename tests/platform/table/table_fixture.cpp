/*
 * Builds the entries table that the table tests start from, as a file in a temporary folder or as
 * a table of a PostgreSQL company. Either SetUp gives the default session the test password, fills
 * in place and path, and creates the table; openEntries then opens it by place and table name, the
 * same way for both storages. The remaining helpers add rows and read them back through the open
 * table.
 */
#include "table_fixture.h"

#include "platform/server/server_address.h"
#include "platform/table/session.h"

#include "private_server.h"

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
    // Each index ends in Nlancto, so rows with equal dates or texts still have one fixed order.
    // The last value asks for the folded order, set for Hstorico alone.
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
    // Must come before a table is opened: openEntries passes no password of its own.
    Session.AddPassword(kTestPassword);
    place = dir.path();
    path = dir.filePath(QStringLiteral("Movtos.DB"));
    TableFile::create(path, EntriesSchema(), kTestPassword);
}

void EachStorage::SetUp()
{
    if (GetParam() == TableStorage::File) {
        TableFixture::SetUp();
        return;
    }
    // A skip or a failed ASSERT returns from this SetUp only. A derived SetUp that calls it must
    // test IsSkipped and HasFatalFailure before it uses the table.
    if (!PrivateServer::Available())
        GTEST_SKIP() << "os programas do servidor PostgreSQL 15 não estão instalados (scripts/deps.sh test)";
    PrivateServer& server = PrivateServer::Shared();
    ASSERT_TRUE(server.Running()) << server.Failure().toStdString();
    // The server is shared by the tests of the process, so the count gives each its own company:
    // teste_1, then teste_2.
    static int companies = 0;
    Session.AddPassword(kTestPassword);
    place = server.Address(QStringLiteral("teste_%1").arg(++companies));
    path = ServerTablePath(ParseServerAddress(place), QStringLiteral("Movtos.DB"));
    TableFile::create(path, EntriesSchema(), kTestPassword);
}

// Ends the name of each test instance, as in Storages/SharedReadTest.<test>/Arquivo.
std::string StorageName(const ::testing::TestParamInfo<TableStorage>& info)
{
    return info.param == TableStorage::File ? "Arquivo" : "Servidor";
}

// Each call gives a separate open table on the same data, so a test may hold two at once, each
// with its own index.
std::unique_ptr<TTable> TableFixture::openEntries(const QString& indexName)
{
    auto table = std::make_unique<TTable>();
    table->SetDatabaseName(place);
    table->SetTableName(QStringLiteral("Movtos.DB"));
    table->SetIndexName(indexName);
    table->Open();
    return table;
}

// An amount of 0 leaves its field unset instead of storing a zero. Nlancto is left to the
// auto-increment. The row is posted but not committed here; a test that needs it committed does
// that itself.
void TableFixture::addEntry(TTable& table, const QString& date, const QString& history, double in, double out)
{
    table.Append();
    table.FieldByName(QStringLiteral("Data"))->SetAsString(date);
    table.FieldByName(QStringLiteral("Historico"))->SetAsString(history);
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

// Moves the caller's cursor, and follows the table's current index and filter; an empty view gives
// an empty list.
QStringList TableFixture::histories(TTable& table)
{
    QStringList out;
    for (table.First(); !table.Eof(); table.Next())
        out << table.FieldByName(QStringLiteral("Historico"))->AsString();
    return out;
}
