// What only the server's storage has: the connection that goes away while
// a table is open, and the same order of texts as the files' on rows whose
// bytes, case and accents differ.

#include "platform/errors/errors.h"
#include "platform/table/storage_fault.h"
#include "platform/table/table_file_pool.h"
#include "table_fixture.h"

#include "private_server.h"

namespace {

class ServerStorageTest : public EachStorage {
protected:
    void TearDown() override { ReleaseIdleTableFiles(); }
};

TEST_P(ServerStorageTest, AStoppedServerKeepsTheTypedRowAndARetryAfterItsReturnSavesIt)
{
    if (GetParam() == TableStorage::File)
        GTEST_SKIP() << "uma conexão com o servidor: só no servidor";
    const auto table = openEntries();
    addEntry(*table, "01/03/2025", "Antes da queda", 10);
    table->Commit();

    PrivateServer::Shared().Stop();
    table->Append();
    table->FieldByName("Data")->SetAsString("02/03/2025");
    table->FieldByName("Historico")->SetAsString("Digitado durante a queda");
    try {
        table->Post();
        ADD_FAILURE() << "the post went through with the server stopped";
    } catch (const EStorageError& e) {
        EXPECT_EQ(e.Fault(), StorageFault::ServerLost);
        EXPECT_TRUE(e.Message().contains(QStringLiteral("caiu"))) << e.Message().toStdString();
    }
    EXPECT_EQ(table->State(), TDataSetState::dsInsert);
    EXPECT_EQ(table->FieldByName("Historico")->AsString(), "Digitado durante a queda");

    ASSERT_TRUE(PrivateServer::Shared().Start());
    table->Post();
    table->Commit();
    table->Close();
    table->Open();
    EXPECT_EQ(histories(*table), (QStringList{"Antes da queda", "Digitado durante a queda"}));
}

// A connection lost with a save not yet committed: the commit says so and
// the row goes back to the boxes as typed, as on a full disk; saved again
// once the server is back, it is stored.
TEST_P(ServerStorageTest, ACommitLostWithTheServerGivesTheRowBackToSaveAgain)
{
    if (GetParam() == TableStorage::File)
        GTEST_SKIP() << "uma conexão com o servidor: só no servidor";
    const auto table = openEntries();
    addEntry(*table, "01/03/2025", "Guardado", 10);
    table->Commit();
    addEntry(*table, "02/03/2025", "Na transação", 20);

    PrivateServer::Shared().Stop();
    try {
        table->Commit();
        ADD_FAILURE() << "the commit went through with the server stopped";
    } catch (const EStorageError& e) {
        EXPECT_EQ(e.Fault(), StorageFault::ServerLost);
    }
    ASSERT_TRUE(PrivateServer::Shared().Start());
    EXPECT_EQ(table->State(), TDataSetState::dsInsert);
    EXPECT_EQ(table->FieldByName("Historico")->AsString(), "Na transação");
    table->Post();
    table->Commit();
    table->Close();
    table->Open();
    EXPECT_EQ(histories(*table), (QStringList{"Guardado", "Na transação"}));
}

// A text field's own order compares bytes as SQLite does (upper case before
// lower case, accented letters after every ASCII one); the folded order puts
// "água" with "agua", before "Banco", and FindNearest finds in it, on both
// storages.
TEST_P(ServerStorageTest, TextsSortAsInAFileInTheStoredAndInTheFoldedOrder)
{
    const QStringList typed{"banco", "Água", "agua", "Banco", "zebra", "Zé", "ábaco", "abc", "ABC", ""};
    {
        const auto table = openEntries();
        for (const QString& text : typed) {
            table->Append();
            table->FieldByName("Historico")->SetAsString(text);
            table->FieldByName("Docto")->SetAsString(text);
            table->Post();
        }
        table->Commit();
    }
    const auto folded = openEntries(QStringLiteral("Hstorico"));
    EXPECT_EQ(histories(*folded),
              (QStringList{"", "ábaco", "abc", "ABC", "Água", "agua", "banco", "Banco", "Zé", "zebra"}));
    folded->FindNearest(QStringLiteral("AGUA"));
    EXPECT_EQ(folded->FieldByName("Historico")->AsString(), "Água");

    const auto stored = openEntries();
    stored->SetIndexFieldNames(QStringLiteral("Docto"));
    EXPECT_EQ(histories(*stored),
              (QStringList{"", "ABC", "Banco", "Zé", "abc", "agua", "banco", "zebra", "Água", "ábaco"}));
}

LC_ON_EACH_STORAGE(ServerStorageTest);

} // namespace
