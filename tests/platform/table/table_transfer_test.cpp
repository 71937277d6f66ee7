// A table moved to another storage by its rows: every row with its number
// and fields as stored, the extra tables' rows as they were (no watcher
// told: nothing recorded twice, nothing refused), the orders of the
// indexes, and the numbering going on after the last number copied.

#include "table_fixture.h"

#include "platform/errors/errors.h"
#include "platform/table/extra_tables.h"
#include "platform/table/row_write_watch.h"
#include "platform/table/table_file_pool.h"
#include "platform/table/table_files.h"
#include "platform/table/table_transfer.h"

#include <QDir>

namespace {

const QString kFile = QStringLiteral("Caixa.DB");

// Notes each new row in lc_notes, and refuses every write while `refuse` is
// set: a copy that told it anything would double the notes or fail.
bool g_refuse = false;

class NoteWatcher : public RowWriteWatcher {
public:
    void Written(ExtraTables& file, const RowWrite& write) override
    {
        if (g_refuse)
            throw Exception(QStringLiteral("recusado"));
        ExtraQuery note = file.Query("INSERT INTO lc_notes(what, amount) VALUES(?, ?)");
        note.BindText(1, QStringLiteral("+%1").arg(write.rowid));
        if (write.rowid % 2)
            note.BindInt(2, write.rowid * 100);
        else
            note.BindNull(2);
        note.Run();
    }
};

class TableTransferTest : public TableFixture {
protected:
    void SetUp() override
    {
        TableFixture::SetUp();
        static const bool declared = [] {
            DeclareExtraTables(kFile, {{QStringLiteral("lc_notes"),
                                        "CREATE TABLE lc_notes(id INTEGER PRIMARY KEY, what TEXT NOT NULL, amount "
                                        "INTEGER);"},
                                       {QStringLiteral("lc_empty"), "CREATE TABLE lc_empty(x TEXT);"}});
            WatchRowWrites(kFile, [] { return std::make_unique<NoteWatcher>(); });
            return true;
        }();
        (void)declared;
        g_refuse = false;
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("origem")));
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("destino")));
        source = dir.filePath(QStringLiteral("origem/") + kFile);
        target = dir.filePath(QStringLiteral("destino/") + kFile);
        CreateTableFile(source, EntriesSchema(), kTestPassword);
    }
    void TearDown() override { ReleaseIdleTableFiles(); }

    std::unique_ptr<TTable> openAt(const QString& file, const QString& indexName = QString())
    {
        auto table = std::make_unique<TTable>();
        table->SetDatabaseName(QFileInfo(file).path());
        table->SetTableName(kFile);
        table->SetIndexName(indexName);
        table->Open();
        return table;
    }

    // Every row in the order of the index, each field as its text ("∅" when empty).
    QStringList rowsOf(const QString& file, const QString& indexName = QString())
    {
        const auto table = openAt(file, indexName);
        QStringList rows;
        for (table->First(); !table->Eof(); table->Next()) {
            QStringList fields;
            for (int i = 0; i < table->FieldCount(); ++i)
                fields << (table->Fields(i)->IsNull() ? QStringLiteral("∅") : table->Fields(i)->AsString());
            rows << fields.join(QLatin1Char('|'));
        }
        return rows;
    }

    QStringList notesOf(const QString& file)
    {
        QStringList notes;
        ExtraTables tables = ExtraTables::ReadOnly(file, {kTestPassword});
        ExtraQuery read = tables.Query("SELECT id, what, amount FROM lc_notes ORDER BY id");
        while (read.Next())
            notes << QStringLiteral("%1 %2 %3").arg(read.Int(0)).arg(read.Text(1), read.IsNull(2) ? "∅" : read.Text(2));
        return notes;
    }

    QString source;
    QString target;
};

TEST_F(TableTransferTest, EveryRowAndRecordAsStoredTheOrdersAndTheNumberingGoingOn)
{
    {
        const auto table = openAt(source);
        addEntry(*table, "02/01/2024", "Água e esgoto", 0, 80.15);
        addEntry(*table, "03/01/2024", "banco: depósito", 1500);
        addEntry(*table, "03/01/2024", "A apagar", 1);
        addEntry(*table, "01/01/2024", "ÉDEN Comércio", 0.01);
        addEntry(*table, "04/01/2024", "Banco taxa", 0, 12345678.9);
        table->Append(); // every field empty but the number
        table->Post();
        table->First();
        table->Next();
        table->Next();
        table->Delete(); // the number 3 is not given again
        table->Last();
        table->Delete(); // nor the last one, 6
    }
    ReleaseIdleTableFiles();
    {
        // Records enough for several of the copy's statements and a part of one.
        ExtraTables tables = ExtraTables::Writable(source, {kTestPassword});
        ExtraQuery note = tables.Query("INSERT INTO lc_notes(what, amount) VALUES(?, ?)");
        tables.AllOrNothing([&] {
            for (int i = 0; i < 1000; ++i) {
                note.BindText(1, QStringLiteral("nota %1 çã").arg(i));
                if (i % 3)
                    note.BindInt(2, -i);
                else
                    note.BindNull(2);
                note.Run();
            }
        });
    }
    ReleaseIdleTableFiles();
    const QStringList rows = rowsOf(source);
    const QStringList byHistory = rowsOf(source, QStringLiteral("Hstorico"));
    const QStringList byDate = rowsOf(source, QStringLiteral("MovData"));
    const QStringList notes = notesOf(source);
    ASSERT_EQ(rows.size(), 4);
    ASSERT_EQ(notes.size(), 1008); // six rows added, two deleted, and the thousand

    g_refuse = true;
    EXPECT_EQ(CopyTableTo(source, {kTestPassword}, target, kTestPassword), 4);
    ReleaseIdleTableFiles();
    EXPECT_EQ(rowsOf(target), rows);
    EXPECT_EQ(rowsOf(target, QStringLiteral("Hstorico")), byHistory);
    EXPECT_EQ(rowsOf(target, QStringLiteral("MovData")), byDate);
    EXPECT_EQ(notesOf(target), notes);
    EXPECT_TRUE(ExtraTables::ReadOnly(target, {kTestPassword}).Has(QStringLiteral("lc_empty")));
    EXPECT_EQ(CheckTableFile(target, {kTestPassword}, TableFileReading::Untouched, TableFileDepth::Full).damage,
              QStringList());

    // The copy is a table of the program like any: its watcher hears the next row, numbered after the last.
    g_refuse = false;
    const auto table = openAt(target);
    addEntry(*table, "05/01/2024", "Depois da cópia");
    EXPECT_EQ(number(*table), 7);
}

TEST_F(TableTransferTest, ATargetThatExistsIsRefusedAndKept)
{
    CreateTableFile(target, EntriesSchema(), kTestPassword);
    {
        const auto table = openAt(target);
        addEntry(*table, "01/01/2024", "Já estava");
    }
    ReleaseIdleTableFiles();
    const QStringList before = rowsOf(target);
    EXPECT_THROW(CopyTableTo(source, {kTestPassword}, target, kTestPassword), EDatabaseError);
    ReleaseIdleTableFiles();
    EXPECT_EQ(rowsOf(target), before);
}

} // namespace
