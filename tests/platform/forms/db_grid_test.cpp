// The data grid: clicks move the table, the grid follows it, reads only the
// rows on screen, and raises its cell-draw event with the row's values.

#include "db_fixture.h"

#include "message_box_script.h"

#include "platform/forms/application.h"
#include "platform/forms/db_edit.h"
#include "platform/forms/db_grid.h"
#include "platform/errors/errors.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

namespace {

// Checks a grid bound to the same table as an edit box, in both directions: clicks and keys in the
// grid move the table, and moves, new rows and deletions in the table show in the grid. The grid
// catches up through queued work, so tests call settle before looking at the selection or the row
// count. Grid rows and RecNo both count from 0, while entry numbers and the texts made by
// addEntries count from 1. The last tests watch painting: how many cells are read, what the draw
// event sees and where its errors go.
class DbGrid : public DbControlsTest {
protected:
    void SetUp() override
    {
        DbControlsTest::SetUp();
        grid = new TDBGrid(window.get());
        grid->setGeometry(10, 40, 600, 300);
        grid->AddColumn(QStringLiteral("Nlancto"), QStringLiteral("N. lançamento"));
        // An empty title and a width of 65 here, and no width for the first and last columns, so
        // that the fallback title and the default width can both be checked.
        grid->AddColumn(QStringLiteral("Data"), QString(), 65);
        grid->AddColumn(QStringLiteral("Historico"), QStringLiteral("Histórico"), 317);
        grid->AddColumn(QStringLiteral("VrEntrada"), QStringLiteral("Entrada"));
        grid->SetDataSource(source.get());
        history = new TDBEdit(window.get());
        history->setGeometry(10, 10, 200, 21);
        history->SetDataSource(source.get());
        history->SetDataField(QStringLiteral("Historico"));
    }

    // Entry i gets the text Entrada i and the amount i and sits in row i - 1. Adding leaves the
    // cursor on the last entry, hence the move to the first.
    void addEntries(int n)
    {
        for (int i = 1; i <= n; ++i)
            addEntry(QStringLiteral("05/03/2001"), QStringLiteral("Entrada %1").arg(i), i);
        table->First();
    }

    // Clicks the middle of the history cell, then lets queued work finish so that callers can
    // check the outcome directly.
    void clickRow(int row)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, 2));
        ASSERT_TRUE(cell.isValid()) << "row " << row << " is on screen";
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        settle();
    }

    // Gives -1 when no row or more than one is selected, so a comparison with a row number also
    // proves that the selection is single.
    int selectedRow() const
    {
        const QModelIndexList rows = grid->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.front().row() : -1;
    }

    QString cell(int row, int column) const { return grid->model()->index(row, column).data().toString(); }

    TDBGrid* grid = nullptr;
    TDBEdit* history = nullptr;
};

TEST_F(DbGrid, ShowsDisplayTextsTitlesAndWidths)
{
    addEntry(QStringLiteral("05/03/2001"), QStringLiteral("Venda"), 1234.5);
    showWindow();
    EXPECT_EQ(cell(0, 0), QStringLiteral("1"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("05/03/2001"));
    EXPECT_EQ(cell(0, 3), grouped(QStringLiteral("1"), decimal(QStringLiteral("234"), QStringLiteral("50"))));
    EXPECT_TRUE(grid->model()->index(0, 3).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    EXPECT_TRUE(grid->model()->index(0, 2).data(Qt::TextAlignmentRole).toInt() & Qt::AlignLeft);

    const QAbstractItemModel* model = grid->model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("N. lançamento"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Data")) << "no title: the field name";
    EXPECT_EQ(grid->columnWidth(1), 65);
    EXPECT_EQ(grid->columnWidth(2), 317);
    // Default width: twelve characters of the cell font, or the title when wider.
    const int twelve = 12 * grid->fontMetrics().horizontalAdvance(u'0') + 4;
    // The title is measured in the header's font and the twelve digits in the cell font, each with
    // 4 pixels added; the wider one wins.
    EXPECT_EQ(grid->columnWidth(3),
              qMax(twelve, grid->horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Entrada")) + 4));
    EXPECT_EQ(grid->focusPolicy() & Qt::TabFocus, 0) << "not a tab stop";
}

TEST_F(DbGrid, FollowsTheCursorAndTheRowsOfTheTable)
{
    addEntries(30);
    showWindow();
    EXPECT_EQ(selectedRow(), 0);
    table->Last();
    settle();
    EXPECT_EQ(selectedRow(), 29);
    EXPECT_TRUE(grid->viewport()->rect().intersects(grid->visualRect(grid->model()->index(29, 0))))
        << "the current row is scrolled into view";
    // The row is not posted yet but already counts, making 31 rows with the new one at index 30;
    // Cancel takes it away again.
    table->Append();
    settle();
    EXPECT_EQ(grid->model()->rowCount(), 31) << "a new row shows last";
    EXPECT_EQ(selectedRow(), 30);
    table->Cancel();
    settle();
    EXPECT_EQ(grid->model()->rowCount(), 30);
    table->Delete();
    settle();
    EXPECT_EQ(grid->model()->rowCount(), 29);
    // Compared with the table's own position, so the test does not fix which row becomes current
    // after a deletion.
    EXPECT_EQ(selectedRow(), table->RecNo());
}

TEST_F(DbGrid, ClickMovesTheCursorAndSavesThePendingEdit)
{
    addEntries(5);
    showWindow();
    history->setFocus(Qt::MouseFocusReason);
    history->selectAll();
    // The text is still only in the box: the click has to write it to the field and post the row
    // before the cursor moves.
    QTest::keyClicks(history, QStringLiteral("Corrigida"));
    ASSERT_EQ(table->State(), TDataSetState::dsEdit);
    clickRow(3);
    EXPECT_EQ(table->RecNo(), 3);
    EXPECT_EQ(table->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(selectedRow(), 3);
    // Read from the grid's row 0 while the table stands on row 3, so the text comes from the
    // stored row.
    EXPECT_EQ(cell(0, 2), QStringLiteral("Corrigida")) << "the edited row was posted";
    table->First();
    EXPECT_EQ(Historico->AsString(), QStringLiteral("Corrigida"));
}

TEST_F(DbGrid, ClickWithTextThatDoesNotConvertStaysPut)
{
    auto* amount = new TDBEdit(window.get());
    amount->setGeometry(220, 10, 100, 21);
    amount->SetDataSource(source.get());
    amount->SetDataField(QStringLiteral("VrEntrada"));
    addEntries(5);
    showWindow();
    amount->setFocus(Qt::MouseFocusReason);
    amount->selectAll();
    // Each key is accepted but the whole is no number, so the click cannot save the row.
    QTest::keyClicks(amount, QStringLiteral("1-2"));
    QString message;
    try {
        // Provokes the conversion error directly to learn its message, which the scripted box must
        // then show.
        VrEntrada->SetText(amount->Text());
    } catch (const EConvertError& e) {
        message = e.Message();
    }
    MessageBoxScript boxes; // one box, not one for the focus and one for the move
    boxes.Expect(message, QFileInfo(Application->ExeName()).completeBaseName(), MB_OK | MB_ICONERROR);
    clickRow(3);
    boxes.Verify();
    // The failed save cancels the move: row 0 stays current and in edit state, with the focus in
    // the faulty box.
    EXPECT_EQ(table->RecNo(), 0);
    EXPECT_EQ(table->State(), TDataSetState::dsEdit);
    EXPECT_EQ(QApplication::focusWidget(), amount);
}

TEST_F(DbGrid, KeysMoveTheTable)
{
    addEntries(5);
    showWindow();
    // Starts the keys from a known place: row 1, then Down to 2, two Ups to 0, and Ctrl+End to 4,
    // the last of five.
    clickRow(1);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(table->RecNo(), 2);
    QTest::keyClick(grid, Qt::Key_Up);
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(table->RecNo(), 0);
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(table->RecNo(), 4);
    EXPECT_TRUE(table->Eof());
    EXPECT_EQ(selectedRow(), 4);
}

// A table far larger than the screen: the grid reads the rows it shows,
// not the table.
TEST_F(DbGrid, ReadsOnlyTheRowsOnScreen)
{
    constexpr int kRows = 20000;
    addEntries(kRows);
    showWindow();
    table->Last();
    settle();
    // Jumps to the middle, so that rows far from both ends have to be fetched as well.
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum() / 2);
    QApplication::processEvents();
    // Paints at once instead of waiting for a paint event, so the count below includes the new
    // position.
    grid->repaint();
    EXPECT_EQ(grid->model()->rowCount(), kRows);
    EXPECT_GT(grid->CellsRead(), 0);
    // Four columns of 20000 rows make 80000 cells; staying under 2000 means fewer than 500 full
    // rows were read.
    EXPECT_LT(grid->CellsRead(), 2000) << "of " << kRows * 4 << " cells";
}

// The draw event runs after the grid drew the cell, with the row's values in
// the fields, the grid's colours on the canvas, and the cursor untouched.
TEST_F(DbGrid, DrawEventSeesTheRowsValues)
{
    addEntries(5);
    // Two steps from row 0 lead to row 2, away from both ends. Were the grid to move the real
    // cursor while painting, RecNo, Bof or Eof would show it inside the event.
    table->Next();
    table->Next(); // row 2 current, neither flag set
    struct Seen {
        QString history;
        qint64 number;
        QColor fontColor;
        TGridDrawState state;
        int recNo;
        bool bof, eof;
        bool canvas;
    };
    // Keyed by number, so a row painted more than once replaces its earlier record and the size
    // still counts rows.
    QMap<int, Seen> seen; // by the row number read from the field
    grid->SetOnDrawColumnCell([&](const QRect&, int dataCol, TColumn& column, TGridDrawState state) {
        // The event comes for each cell; keeping just the history column gives one record per
        // painted row.
        if (dataCol != 2)
            return;
        EXPECT_EQ(column.FieldName(), QStringLiteral("Historico"));
        seen[int(Nlancto->AsInteger())] = {
            Historico->AsString(), Nlancto->AsInteger(), grid->Canvas()->FontColor(), state, table->RecNo(),
            table->Bof(),          table->Eof(),         grid->Canvas() != nullptr};
        // Leaves red on the canvas on purpose: the palette check below would fail if it carried
        // over to the next row.
        grid->Canvas()->SetFontColor(Qt::red);
        grid->Canvas()->FillRect(grid->visualRect(grid->model()->index(0, 0)));
    });
    showWindow();
    grid->repaint();
    ASSERT_EQ(seen.size(), 5);
    for (int n = 1; n <= 5; ++n) {
        const Seen& s = seen[n];
        EXPECT_EQ(s.history, QStringLiteral("Entrada %1").arg(n));
        EXPECT_EQ(s.recNo, 2);
        EXPECT_FALSE(s.bof || s.eof);
        EXPECT_TRUE(s.canvas);
        // RecNo 2 counts from 0 and is therefore entry 3, the one row drawn as selected and in the
        // highlighted text colour.
        EXPECT_EQ(bool(s.state & gdSelected), n == 3) << "row " << n;
        const QPalette::ColorRole text = n == 3 ? QPalette::HighlightedText : QPalette::Text;
        EXPECT_EQ(s.fontColor, grid->palette().color(QPalette::Active, text)) << "row " << n;
    }
    EXPECT_EQ(Historico->AsString(), QStringLiteral("Entrada 3")) << "after the paint, the current row again";
    // The canvas exists only while cells are drawn, so handlers must not keep the pointer.
    EXPECT_EQ(grid->Canvas(), nullptr);
}

TEST_F(DbGrid, ErrorRaisedByTheDrawEventShowsAfterThePaint)
{
    addEntries(2);
    // The handler raises on every call, and two rows of four columns give several calls, yet a
    // single message is scripted.
    grid->SetOnDrawColumnCell(
        [](const QRect&, int, TColumn&, TGridDrawState) { throw EDatabaseError(QStringLiteral("Falha ao pintar")); });
    MessageBoxScript boxes;
    boxes.Expect(QStringLiteral("Falha ao pintar"), QFileInfo(Application->ExeName()).completeBaseName(),
                 MB_OK | MB_ICONERROR);
    // Showing the window can already paint and so raise the error, which is why the box is
    // scripted first.
    showWindow();
    grid->repaint();
    // The message waits until painting is over, so queued work has to run before the script is
    // verified.
    settle();
    boxes.Verify();
}

} // namespace
