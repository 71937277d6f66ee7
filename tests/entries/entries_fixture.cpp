/*
 * Builds encrypted tables in a temporary folder, registers their password and alias, and then
 * fills and reads them for tests. SetUp makes the files before openTables creates the data module,
 * whose tables addEntry, totalsRows and balances share, cursor included. storedEntries and
 * addTrigger go round that module, one with its own table, the other with a raw SQLite connection.
 */
#include "entries_fixture.h"

#include "data/company_place.h"
#include "data/table_layouts.h"
#include "platform/forms/application.h"
#include "platform/table/commit_scheduler.h"
#include "platform/table/session.h"
#include "platform/table/table_file.h"

// The SQLCipher header declares sqlite3_key only when this is defined, so it must come before the
// include.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

namespace {

const QString kPassword = QStringLiteral("senha dos lançamentos de teste");

} // namespace

void EntriesFixture::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    for (const TableLayout& layout : InstallationLayouts())
        TableFile::create(PlaceTablePath(tablesPlace(), layout.fileName), layout.schema, kPassword);
    Session.AddPassword(kPassword);
    Session.AddStandardAlias(kTablesAlias, tablesPlace(), QStringLiteral("Paradox"));
}

void EntriesFixture::TearDown()
{
    FTabelas = nullptr; // the application destroys it
}

void EntriesFixture::openTables()
{
    Application->CreateForm(FTabelas);
    ASSERT_NE(FTabelas, nullptr);
}

void EntriesFixture::addEntry(const QDate& date, const QString& history, double in, double out, const QString& document)
{
    TTable* table = FTabelas->LancamentoTbl;
    table->Append();
    FTabelas->LancamentoTblData->SetAsDateTime(date);
    FTabelas->LancamentoTblHistorico->SetAsString(history);
    FTabelas->LancamentoTblDocto->SetAsString(document);
    // A zero amount is not assigned, so the field stays as Append left it: an entry with in 10 and
    // out 0 sets only VrEntrada.
    if (in != 0)
        FTabelas->LancamentoTblVrEntrada->SetAsFloat(in);
    if (out != 0)
        FTabelas->LancamentoTblVrSaida->SetAsFloat(out);
    table->Post();
}

QStringList EntriesFixture::totalsRows()
{
    TTable* table = FTabelas->TotaisTbl;
    QStringList rows;
    for (table->First(); !table->Eof(); table->Next()) {
        QStringList cells;
        for (int i = 0; i < table->FieldCount(); ++i)
            cells << table->Fields(i)->DisplayText();
        rows << cells.join(u'|');
    }
    return rows;
}

QStringList EntriesFixture::balances()
{
    TTable* table = FTabelas->LancamentoTbl;
    QStringList rows;
    for (table->First(); !table->Eof(); table->Next())
        rows << FTabelas->LancamentoTblNlancto->AsString() + u':' + FTabelas->LancamentoTblVrSaldo->DisplayText();
    return rows;
}

QStringList EntriesFixture::storedEntries() const
{
    // A separate table means that a filter or index set on LancamentoTbl does not change what is
    // read here.
    TTable table;
    table.SetDatabaseName(tablesPlace());
    table.SetTableName(kMovtosFile);
    table.Open();
    QStringList rows;
    for (table.First(); !table.Eof(); table.Next()) {
        QStringList cells;
        for (int i = 0; i < 6; ++i)
            cells << table.Fields(i)->AsString();
        rows << cells.join(u'|');
    }
    return rows;
}

QString FixtureTablePassword()
{
    return kPassword;
}

void EntriesFixture::addTrigger(const QString& fileName, const QByteArray& sql) const
{
    // A write transaction still open on another connection would keep the file locked and make the
    // SQL below fail.
    CommitPendingWrites();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(dir.filePath(fileName)).constData(), &db), SQLITE_OK);
    const QByteArray key = kPassword.toUtf8();
    sqlite3_key(db, key.constData(), int(key.size()));
    // The page size has to follow the key and precede the first read, or the pages cannot be
    // decrypted.
    sqlite3_exec(db, "PRAGMA cipher_page_size = 4096;", nullptr, nullptr, nullptr);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}
