// A view handed over for reading later (TTable::ReadRows) reads, chunk by
// chunk and on any thread, exactly the rows the view held at the hand-over,
// while the table goes on being written: the writes neither wait for the
// reader nor show in what it reads.

#include "table_fixture.h"

#include "platform/table/commit_scheduler.h"
#include "platform/table/table_file.h"

#include <thread>

namespace {

class RowsReaderTest : public EachStorage {
protected:
    void SetUp() override
    {
        EachStorage::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        table = openEntries("MovData");
        // More than two chunks, typed out of date order.
        for (int i = 0; i < 2 * RowsReader::kChunkRows + 100; ++i)
            addEntry(*table, QDate(2001, 1, 1).addDays((i * 7919) % 365).toString("dd/MM/yyyy"),
                     QStringLiteral("h%1").arg(i), i % 100);
        CommitPendingWrites();
        fields = {table->FieldByName("Data"), table->FieldByName("Historico"), table->FieldByName("VrEntrada")};
    }

    // Every row's texts and amount, from a copy or from handed-over rows.
    template <class Rows>
    static QStringList rowsOf(const Rows& rows, int count)
    {
        QStringList lines;
        for (int r = 0; r < count; ++r)
            lines << rows.DisplayText(r, 0) + '|' + rows.DisplayText(r, 1) + '|' + QString::number(rows.AsFloat(r, 2));
        return lines;
    }

    std::unique_ptr<TTable> table;
    QList<TField*> fields;
};

TEST_P(RowsReaderTest, ReadsTheViewAsItWasHandedOverWhateverIsWrittenMeanwhile)
{
    struct Case {
        const char* name;
        const char* filter; // "" for the whole table
    };
    const Case cases[] = {
        {"whole table", ""},
        {"a range of dates", "Data >= '01/03/2001' and Data <= '30/09/2001'"},
        {"a filter tested row by row", "VrEntrada >= 50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table->SetFilter(QString::fromUtf8(c.filter));
        table->SetFiltered(true);
        const CopiedRows before = table->CopyRows(fields);
        const std::shared_ptr<const RowsReader> handed = table->ReadRows(fields);
        ASSERT_EQ(handed->RowCount(), before.RowCount());
        // The first chunk is read at once; the others after the writes.
        EXPECT_EQ(handed->DisplayText(0, 1), before.DisplayText(0, 1));

        // Writes in every chunk, committed while the reader's transaction is
        // open: an edit, a delete, a new row.
        for (const int position : {0, RowsReader::kChunkRows + 5}) {
            table->MoveTo(std::min(position, table->RecordCount() - 1));
            table->Edit();
            table->FieldByName("Historico")->SetAsString("mudado");
            table->Post();
        }
        table->MoveTo(table->RecordCount() - 1);
        table->Delete();
        addEntry(*table, "15/06/2001", "nova", 77);
        CommitPendingWrites();

        // Read on another thread, as a report's build does.
        QStringList read;
        std::thread([&] { read = rowsOf(*handed, handed->RowCount()); }).join();
        EXPECT_EQ(read, rowsOf(before, before.RowCount()));
        table->SetFiltered(false);
    }
}

// A chunk let go to make room is read again as it was at the hand-over.
TEST_P(RowsReaderTest, AChunkLetGoIsReadAgainAsItWas)
{
    table->Close();
    {
        const std::shared_ptr<TableFile> file = TableFile::open(path, {kTestPassword});
        file->beginBulkLoad();
        for (int i = 0; i < int(RowsReader::kKeptChunks) * RowsReader::kChunkRows; ++i) {
            Record row{QVariant(), QDate(2002, 1, 1), QStringLiteral("mais %1").arg(i), QVariant(), 1.0,
                       QVariant(), QVariant()};
            file->insertRow(row);
        }
        file->endBulkLoad();
    }
    table->Open();
    fields = {table->FieldByName("Data"), table->FieldByName("Historico"), table->FieldByName("VrEntrada")};
    const std::shared_ptr<const RowsReader> handed = table->ReadRows(fields);
    const QString first = handed->DisplayText(0, 1);
    table->First();
    table->Edit();
    table->FieldByName("Historico")->SetAsString("mudado");
    table->Post();
    CommitPendingWrites();
    for (int row = RowsReader::kChunkRows; row < handed->RowCount(); row += RowsReader::kChunkRows)
        (void)handed->DisplayText(row, 1);
    EXPECT_EQ(handed->DisplayText(0, 1), first);
    EXPECT_NE(first, "mudado");
}

TEST_P(RowsReaderTest, AnEmptyViewHasNoRows)
{
    table->SetFilter("Data >= '01/01/2030'");
    table->SetFiltered(true);
    EXPECT_EQ(table->ReadRows(fields)->RowCount(), 0);
}

} // namespace

LC_ON_EACH_STORAGE(RowsReaderTest);
