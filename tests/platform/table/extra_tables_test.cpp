// A table file's own extra tables: made in an older file when it is opened
// to write and in every new one, missing (and read as missing) where the
// file is only read; written only where declared; committed with the rows
// written beside them, and taken back with them. A watcher of the rows is
// told of every write inside its transaction, and one that raises undoes
// the write, leaving the table as it was before the post.

#include "table_fixture.h"

#include "platform/errors/errors.h"
#include "platform/table/extra_tables.h"
#include "platform/table/row_write_watch.h"
#include "platform/table/server_table_file.h"
#include "platform/table/storage_fault.h"
#include "platform/table/table_file_pool.h"
#include "platform/table/table_files.h"

#include <QFile>

namespace {

// Declarations and watchers are tied to this file name. The fixture's own table has another name,
// so a copy of it starts without extra tables.
const QString kFile = QStringLiteral("Livro.DB");

// What the watcher of the test's files heard, and whether it refuses.
struct Heard {
    QStringList writes;
    QString refuse; // a history the watcher refuses to see stored
};
// Global because the watcher is made by a factory and the tests never hold the object itself.
Heard g_heard;

// Turns each write into a short text, such as "+Venda" for an insert, "Venda>Venda à vista" for an
// update or "-Compra" for a delete, and stores it in lc_notes through the same file, so that the
// note shares the fate of the write.
class NoteWatcher : public RowWriteWatcher {
public:
    void Written(ExtraTables& file, const RowWrite& write) override
    {
        const int history = file.Schema().fieldIndex(QStringLiteral("Historico"));
        QString what;
        switch (write.kind) {
        case RowWrite::Kind::Insert:
            what = QStringLiteral("+") + (*write.after)[size_t(history)].toString();
            break;
        case RowWrite::Kind::Update:
            what = (*write.before)[size_t(history)].toString() + QStringLiteral(">")
                   + (*write.after)[size_t(history)].toString();
            break;
        case RowWrite::Kind::Delete:
            what = QStringLiteral("-") + (*write.before)[size_t(history)].toString();
            break;
        case RowWrite::Kind::FieldOfRows:
            // The field's position and the number of rows: VrSaldo set in one row gives "campo 6
            // de 1".
            what = QStringLiteral("campo %1 de %2").arg(write.field).arg(write.rowids.size());
            break;
        case RowWrite::Kind::AllRows:
            what = QStringLiteral("tudo");
            break;
        }
        // Every text ends with the empty string, so an empty refusal has to be ruled out first.
        // Matching the end lets "Recusada" stop both "+Recusada" and "Venda>Venda Recusada", while
        // "-Venda" stops the delete but not the insert "+Venda".
        if (!g_heard.refuse.isEmpty() && what.endsWith(g_heard.refuse))
            throw Exception(QStringLiteral("recusado: ") + what);
        // Reached only by writes that were not refused. Unlike lc_notes, this list is not taken
        // back when a transaction is undone.
        g_heard.writes << what;
        ExtraQuery note = file.Query("INSERT INTO lc_notes(what) VALUES(?)");
        note.BindText(1, what);
        note.Run();
    }
};

void declareOnce()
{
    // The static's initializer runs once per process, so every test may call this and only the
    // first call declares the table and the watcher.
    static const bool declared = [] {
        DeclareExtraTables(kFile, {{QStringLiteral("lc_notes"),
                                    "CREATE TABLE lc_notes(id INTEGER PRIMARY KEY, what TEXT NOT NULL);"}});
        WatchRowWrites(kFile, [] { return std::make_unique<NoteWatcher>(); });
        return true;
    }();
    (void)declared;
}

class ExtraTablesTest : public EachStorage {
protected:
    void SetUp() override
    {
        EachStorage::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The record outlives each test, and a refusal left from an earlier one would make
        // ordinary posts fail here.
        g_heard = {};
        book = GetParam() == TableStorage::Server ? ServerTableFilePath(place, kFile) : dir.filePath(kFile);
    }
    // Lets go of files kept open after their tables closed, so that none is carried into the next
    // test.
    void TearDown() override { ReleaseIdleTableFiles(); }

    // An older file: made before its extra tables were declared. On a
    // server the table is made as it stands.
    void makeOlderFile()
    {
        // QFile::copy does not replace an existing file, so this can be called once per test. A
        // failed ASSERT_TRUE leaves only this function, not the test.
        if (GetParam() == TableStorage::Server)
            CreateTableFile(book, EntriesSchema(), kTestPassword);
        else
            ASSERT_TRUE(QFile::copy(path, book));
    }

    std::unique_ptr<TTable> openBook()
    {
        auto table = std::make_unique<TTable>();
        table->SetDatabaseName(place);
        table->SetTableName(kFile);
        table->Open();
        return table;
    }

    // Taken by value so that a temporary can be passed and stays alive while the query reads. The
    // ids grow with each insert, so ordering by them gives the order of the writes.
    QStringList notes(ExtraTables tables)
    {
        QStringList out;
        ExtraQuery read = tables.Query("SELECT what FROM lc_notes ORDER BY id");
        while (read.Next())
            out << read.Text(0);
        return out;
    }
    // Reads through the file's path and not through the open table, so the tests first commit,
    // close the table or end the whole work.
    QStringList storedNotes() { return notes(ExtraTables::ReadOnly(book, {kTestPassword})); }

    QString book;
};

TEST_P(ExtraTablesTest, AnOlderFileGainsThemWhenWrittenAndANewOneIsMadeWithThem)
{
    if (GetParam() == TableStorage::Server)
        GTEST_SKIP() << "uma cópia de um arquivo mais antigo: só no armazenamento em arquivos";
    makeOlderFile();
    declareOnce();
    // Reading alone must not add the table, even though it is declared by now.
    EXPECT_FALSE(ExtraTables::ReadOnly(book, {kTestPassword}).Has(QStringLiteral("lc_notes")));
    {
        const auto table = openBook();
        EXPECT_TRUE(ExtraTables(*table).Has(QStringLiteral("lc_notes")));
    }
    // The table is closed by the brace above, and releasing its file makes the next check read
    // what was really stored.
    ReleaseIdleTableFiles();
    EXPECT_TRUE(ExtraTables::ReadOnly(book, {kTestPassword}).Has(QStringLiteral("lc_notes")));

    // The same file name in another folder: the declaration goes by name, not by place.
    const QString fresh = dir.filePath(QStringLiteral("novo/") + kFile);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(fresh).path()));
    CreateTableFile(fresh, EntriesSchema(), kTestPassword);
    EXPECT_TRUE(ExtraTables::ReadOnly(fresh, {kTestPassword}).Has(QStringLiteral("lc_notes")));
    EXPECT_EQ(CheckTableFile(fresh, {kTestPassword}, TableFileReading::Untouched, TableFileDepth::Full).damage,
              QStringList());
}

TEST_P(ExtraTablesTest, OnlyTheDeclaredTablesAreWritten)
{
    declareOnce();
    makeOlderFile();
    const auto table = openBook();
    ExtraTables tables(*table);
    // Writes to the rows and to the file's own tables, dropping even a declared table, making an
    // undeclared one and changing a setting are all refused.
    for (const QByteArray& sql : {QByteArray("INSERT INTO data(Historico) VALUES('x')"),
                                  QByteArray("DELETE FROM lc_fields"), QByteArray("DROP TABLE lc_notes"),
                                  QByteArray("CREATE TABLE lc_outra(x)"), QByteArray("PRAGMA user_version = 3")}) {
        SCOPED_TRACE(sql.constData());
        // The refusal comes when the statement is prepared, so nothing has to be run for it to
        // show.
        EXPECT_THROW(tables.Query(sql), EStorageError);
    }
    // Reading is not restricted, even across the rows and an extra table.
    EXPECT_NO_THROW(tables.Query("SELECT count(*) FROM data JOIN lc_notes"));
}

TEST_P(ExtraTablesTest, TheWatcherHearsEveryWriteAndItsNotesCommitWithThem)
{
    declareOnce();
    makeOlderFile();
    {
        const auto table = openBook();
        addEntry(*table, "01/03/2025", "Venda");
        addEntry(*table, "02/03/2025", "Compra");
        table->First();
        table->Edit();
        table->FieldByName("Historico")->SetAsString("Venda à vista");
        table->Post();
        table->Last();
        table->Delete();
        // Sets VrSaldo to 1.5 in row 0, the only row left after the delete.
        table->SetFieldForRows(table->FieldByName("VrSaldo"), {{0, 1.5}});
        table->Close();
    }
    const QStringList expected{"+Venda", "+Compra", "Venda>Venda à vista", "-Compra", "campo 6 de 1"};
    // The list in memory shows what the watcher was told, and the stored notes show that each one
    // was committed, in the same order.
    EXPECT_EQ(g_heard.writes, expected);
    EXPECT_EQ(storedNotes(), expected);
}

TEST_P(ExtraTablesTest, AWatcherThatRaisesUndoesTheWriteAndThePostCanBeTriedAgain)
{
    declareOnce();
    makeOlderFile();
    const auto table = openBook();
    addEntry(*table, "01/03/2025", "Venda");
    g_heard.refuse = QStringLiteral("Recusada");
    table->Append();
    table->FieldByName("Historico")->SetAsString("Recusada");
    EXPECT_THROW(table->Post(), Exception);
    EXPECT_EQ(table->State(), TDataSetState::dsInsert);
    EXPECT_EQ(table->FieldByName("Historico")->AsString(), "Recusada");
    // The number given to the refused row must not stay in the record, or the second Post() would
    // start from a key that was never stored.
    EXPECT_TRUE(table->FieldByName("Nlancto")->IsNull());
    table->FieldByName("Historico")->SetAsString("Aceita");
    table->Post();
    table->Commit();
    EXPECT_EQ(histories(*table), (QStringList{"Venda", "Aceita"}));

    table->First();
    table->Edit();
    table->FieldByName("Historico")->SetAsString("Venda Recusada");
    EXPECT_THROW(table->Post(), Exception);
    EXPECT_EQ(table->State(), TDataSetState::dsEdit);
    table->Cancel();
    // The cursor is still on Venda after the cancel, so this refuses the delete that follows.
    g_heard.refuse = QStringLiteral("-Venda");
    EXPECT_THROW(table->Delete(), Exception);
    table->Commit();
    EXPECT_EQ(histories(*table), (QStringList{"Venda", "Aceita"}));
    // The refused insert, update and delete leave no note behind.
    EXPECT_EQ(storedNotes(), (QStringList{"+Venda", "+Aceita"}));
}

TEST_P(ExtraTablesTest, AllOrNothingKeepsTheRowsAndNotesOfAWorkThatEndsAndNoneOfOneThatFails)
{
    declareOnce();
    makeOlderFile();
    const auto table = openBook();
    addEntry(*table, "01/03/2025", "Antes");
    ExtraTables tables(*table);
    // The row, the note its watcher wrote and the note added by hand must all go, and the
    // exception still has to reach the caller.
    EXPECT_THROW(tables.AllOrNothing([&] {
        addEntry(*table, "02/03/2025", "Metade");
        table->Commit(); // waits for the work's end
        ExtraQuery note = tables.Query("INSERT INTO lc_notes(what) VALUES('à mão')");
        note.Run();
        throw Exception(QStringLiteral("falhou"));
    }),
                 Exception);
    // The open table must show the undone state without being opened again.
    EXPECT_EQ(histories(*table), QStringList{"Antes"});
    EXPECT_EQ(storedNotes(), QStringList{"+Antes"});

    tables.AllOrNothing([&] {
        addEntry(*table, "02/03/2025", "Inteira");
        // A work inside another one joins it, and both rows are kept once the outer one ends.
        tables.AllOrNothing([&] { addEntry(*table, "03/03/2025", "Dentro"); });
    });
    table->Close();
    ReleaseIdleTableFiles();
    EXPECT_EQ(storedNotes(), (QStringList{"+Antes", "+Inteira", "+Dentro"}));
}

LC_ON_EACH_STORAGE(ExtraTablesTest);

} // namespace
