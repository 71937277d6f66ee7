// What data-aware controls rely on: the data source's auto-edit, write-back
// and notifications, rows read by position for grids, and snapshots for
// reports.

#include "platform/table/data_source.h"
#include "platform/errors/errors.h"
#include "table_fixture.h"

#include <QSignalSpy>

namespace {

// Three rows typed as B, A, C and read in the Hstorico order as A, B, C, so that row positions 0,
// 1 and 2 mean those letters in the tests below. Each test starts on A.
class DataSourceTest : public EachStorage {
protected:
    void SetUp() override
    {
        EachStorage::SetUp();
        // A skip or a fatal failure in the base SetUp ends only that function, so without this
        // check the table would be opened on a storage that was not set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        table = openEntries("Hstorico");
        addEntry(*table, "02/01/2001", "B", 2);
        addEntry(*table, "01/01/2001", "A", 1);
        addEntry(*table, "03/01/2001", "C", 3);
        table->First();
        source.SetDataSet(table.get());
    }

    QString history() const { return table->FieldByName("Historico")->AsString(); }

    // Members go in reverse order: the control first, then the source, and the table last, so the
    // source never outlives its table except where a test resets the table itself.
    std::unique_ptr<TTable> table;
    TDataSource source;
    QObject control; // stands for a data-aware control
};

TEST_P(DataSourceTest, AutoEditPutsTheTableInEditOrStartsARow)
{
    EXPECT_TRUE(source.Edit());
    EXPECT_EQ(table->State(), TDataSetState::dsEdit);
    table->Cancel();
    source.SetAutoEdit(false);
    EXPECT_FALSE(source.Edit());
    EXPECT_EQ(table->State(), TDataSetState::dsBrowse);
    source.SetAutoEdit(true);
    // With no row left there is nothing to edit, so the same Edit() has to begin a new row
    // instead.
    table->EmptyTable();
    EXPECT_TRUE(source.Edit());
    EXPECT_EQ(table->State(), TDataSetState::dsInsert);
}

// Text typed into a focused control reaches the row on Post and on every
// implicit end of edit.
TEST_P(DataSourceTest, WriteBackRunsBeforePostAndBeforeAMove)
{
    QString typed;
    source.AddWriteBack(&control, [&] {
        if (!typed.isEmpty() && source.Edit())
            table->FieldByName("Docto")->SetText(typed);
        // Emptied after use, so that a later call with nothing typed neither writes nor starts
        // another edit.
        typed.clear();
    });
    table->Edit();
    typed = "NF 1";
    table->Post();
    EXPECT_EQ(table->FieldByName("Docto")->AsString(), "NF 1");
    table->Edit();
    typed = "NF 2";
    // The move ends the edit, which must first take in the typed text. Docto is not part of the
    // order, so the row keeps its place and Prior() comes back to it.
    table->Next();
    table->Prior();
    EXPECT_EQ(table->FieldByName("Docto")->AsString(), "NF 2");
}

TEST_P(DataSourceTest, WriteBackThatDoesNotConvertKeepsTheRowInEdit)
{
    // Two decimal commas make no number, so SetText raises inside Post() and the error must reach
    // the caller before the row is stored.
    source.AddWriteBack(&control, [&] { table->FieldByName("VrEntrada")->SetText("12,3,4"); });
    table->Edit();
    EXPECT_THROW(table->Post(), EConvertError);
    EXPECT_EQ(table->State(), TDataSetState::dsEdit);
    // While registered, the callback would make the next Post() fail in the same way.
    source.RemoveWriteBack(&control);
    table->Post();
    EXPECT_EQ(table->State(), TDataSetState::dsBrowse);
}

TEST_P(DataSourceTest, WriteBackGoesWithItsControl)
{
    int calls = 0;
    {
        // Destroyed at the closing brace, before the edit begins, so a count above zero would mean
        // that a callback outlived its control.
        QObject shortLived;
        source.AddWriteBack(&shortLived, [&] { ++calls; });
    }
    table->Edit();
    table->Post();
    EXPECT_EQ(calls, 0);
}

TEST_P(DataSourceTest, Notifications)
{
    QSignalSpy state(&source, &TDataSource::stateChanged);
    QSignalSpy moved(&source, &TDataSource::recordMoved);
    QSignalSpy layout(&source, &TDataSource::layoutChanged);
    QSignalSpy data(&source, &TDataSource::dataChanged);
    table->Next();
    EXPECT_EQ(moved.count(), 1);
    table->Edit();
    // Browse to edit is the first state change, and the return to browse on Post() is the second.
    EXPECT_EQ(state.count(), 1);
    table->FieldByName("Docto")->SetAsString("x");
    ASSERT_FALSE(data.isEmpty());
    EXPECT_EQ(data.last().at(0).value<TField*>(), table->FieldByName("Docto"));
    table->Post();
    EXPECT_EQ(state.count(), 2);
    table->Append();
    EXPECT_GE(layout.count(), 1);
    EXPECT_EQ(table->RowCount(), 4);
    // Rows count from 0, so the new row after A, B and C is number 3 and makes RowCount() 4 until
    // it is cancelled.
    EXPECT_EQ(table->RecNo(), 3);
    table->Cancel();
    EXPECT_EQ(table->RowCount(), 3);
}

TEST_P(DataSourceTest, DestroyedTableLeavesTheSourceEmpty)
{
    table.reset();
    EXPECT_EQ(source.DataSet(), nullptr);
    EXPECT_EQ(source.State(), TDataSetState::dsInactive);
}

TEST_P(DataSourceTest, RowScopeShowsARowWithoutMovingTheCursor)
{
    table->Next(); // B
    table->Edit();
    table->FieldByName("Historico")->SetAsString("B editado");
    {
        // Scopes nest: each one, when it ends, gives back the row shown before it, here "B
        // editado" inside and then A again.
        TTable::RowScope first(*table, 0);
        EXPECT_EQ(history(), "A");
        {
            // Row 1 is the one being edited, so the scope must show the text typed and not the
            // stored B.
            TTable::RowScope current(*table, 1);
            EXPECT_EQ(history(), "B editado");
        }
        EXPECT_EQ(history(), "A");
        // Past the last row, 2, the fields read as empty rather than raising.
        TTable::RowScope outside(*table, 7);
        EXPECT_EQ(history(), "");
    }
    EXPECT_EQ(history(), "B editado");
    EXPECT_EQ(table->State(), TDataSetState::dsEdit);
    EXPECT_FALSE(table->Bof());
}

TEST_P(DataSourceTest, MoveToEndsTheEditAndFindsTheRowClicked)
{
    table->Edit();
    table->FieldByName("Historico")->SetAsString("Z"); // A moves to the end
    // Posting Z turns the order into B, C, Z, where position 2 is Z. The row must therefore be
    // identified before the edit is posted.
    table->MoveTo(2);                                  // the row shown third was C
    EXPECT_EQ(history(), "C");
    table->Last();
    EXPECT_EQ(history(), "Z");
}

TEST_P(DataSourceTest, SnapshotHoldsTheViewAsPlainValues)
{
    auto* entrada = static_cast<TFloatField*>(table->FieldByName("VrEntrada"));
    entrada->SetDisplayFormat("###,###,##0.00");
    const QList<TField*> fields{table->FieldByName("Data"), table->FieldByName("Historico"), entrada};
    for (int i = 0; i < 10; ++i)
        addEntry(*table, "04/01/2001", "D", 0.5 * i);
    // All rows, most rows (read in one pass), few rows (read one by one).
    for (const char* filter : {"", "Historico <> 'A'", "Historico = 'C'"}) {
        SCOPED_TRACE(filter);
        // Of the 13 rows, the three filters keep 13, 12 and 1.
        table->SetFilter(filter);
        table->SetFiltered(true);
        const CopiedRows snap = table->CopyRows(fields);
        // Fatal on purpose, since the loop below uses its row count as an index into the snapshot.
        ASSERT_EQ(snap.RowCount(), table->RecordCount());
        int row = 0;
        for (table->First(); !table->Eof(); table->Next(), ++row) {
            EXPECT_EQ(snap.AsString(row, 1), history());
            EXPECT_EQ(snap.AsDateTime(row, 0), table->FieldByName("Data")->AsDateTime());
            EXPECT_EQ(snap.AsFloat(row, 2), entrada->AsFloat());
            EXPECT_EQ(snap.DisplayText(row, 2), entrada->DisplayText());
        }
        // Column names are found whatever their case, and the number is the position in the list
        // given to CopyRows.
        EXPECT_EQ(snap.ColumnOf("historico"), 1);
    }
}

LC_ON_EACH_STORAGE(DataSourceTest);

} // namespace
