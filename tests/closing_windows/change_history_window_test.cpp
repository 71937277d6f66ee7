// "Histórico de alterações..." driven as a person would: the records of the
// changes made, filtered by a period and by an entry's number, read-only,
// exported as a CSV file through the save dialog, closed with Esc.

#include "closing_windows_fixture.h"

#include "build_wait.h"
#include "window_wait.h"

#include "app/main_window.h"
#include "closing_windows/change_history_window.h"
#include "ledger/change_records.h"
#include "message_box_script.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/mask_edit.h"
#include "platform/forms/save_file_dialog.h"
#include "platform/table/field.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <string>

namespace {

// The base fixture's entries leave four records of inclusion; SetUp adds a change and a deletion,
// so an unfiltered list has six rows, the deletion last.
class ChangeHistoryWindow : public ClosingWindowsFixture {
protected:
    void SetUp() override
    {
        ClosingWindowsFixture::SetUp();
        // Entry 2 changed, entry 4 deleted: six records in all.
        TTable* table = FTabelas->LancamentoTbl;
        // FindKey searches by the current index, so the index is chosen before looking for entries
        // 2 and 4.
        table->SetIndexName(QStringLiteral("Nancto"));
        ASSERT_TRUE(table->FindKey(QStringLiteral("2")));
        table->Edit();
        FTabelas->LancamentoTblHistorico->SetAsString(QStringLiteral("Aluguel de março"));
        table->Post();
        ASSERT_TRUE(table->FindKey(QStringLiteral("4")));
        MessageBoxScript boxes;
        // Deleting asks first. Without the yes set up here entry 4 would stay, and the sixth
        // record would not be written.
        boxes.Expect("Confirma a exclusão deste Lançamento?", "Alvorenta - Confirmação", MB_YESNO | MB_ICONQUESTION,
                     IDYES);
        table->Delete();
        table->Commit();
    }
    // The checks are EXPECT_ because googletest's ASSERT_ macros work only in functions that
    // return void.
    TFHistorico* open()
    {
        FPrin->Historico1->trigger();
        EXPECT_NE(FHistorico, nullptr);
        EXPECT_TRUE(WaitForActiveWindow(FHistorico));
        settle();
        return FHistorico;
    }
    // Reads the text from the model, not from the painted cells, so rows scrolled out of sight
    // count too. Column 2 holds the action, 3 the entry's number, 4 the text before the change.
    static QStringList column(int index)
    {
        QStringList texts;
        const QAbstractItemModel* model = FHistorico->Grid1->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, index).data().toString();
        return texts;
    }
};

TEST_F(ChangeHistoryWindow, ListsEveryChangeAndFiltersByEntryAndPeriod)
{
    TFHistorico* window = open();
    EXPECT_EQ(column(2), (QStringList{"inclusão", "inclusão", "inclusão", "inclusão", "alteração", "exclusão"}));
    // In the order the changes were made, not grouped by entry: 2 and 4 come back at the end.
    EXPECT_EQ(column(3), (QStringList{"1", "2", "3", "4", "2", "4"}));
    EXPECT_EQ(window->Label4->text(), QStringLiteral("6 registros"));
    EXPECT_EQ(QApplication::focusWidget(), window->Grid1);
    const QString today = QDate::currentDate().toString("dd/MM/yyyy");
    // Blank boxes do not filter. A deleted entry keeps its records (4), and a number without
    // records (9) gives an empty list, not an error. The blank case comes last, to show that the
    // full list returns and to leave the entry box empty for the check of today's date below.
    const struct {
        const char* from;
        const char* to;
        const char* entry;
        QStringList actions;
    } cases[] = {
        {"", "", "2", {"inclusão", "alteração"}},
        {"", "", "4", {"inclusão", "exclusão"}},
        {"", "", "9", {}},
        {"01/01/2001", "31/12/2001", "", {}}, // the changes were made today, not in 2001
        {"", "", "", {"inclusão", "inclusão", "inclusão", "inclusão", "alteração", "exclusão"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        window->MaskEdit1->SetText(c.from);
        window->MaskEdit2->SetText(c.to);
        window->Edit1->setText(c.entry);
        type(window->Edit1, QString());
        QTest::keyClick(window->Edit1, Qt::Key_Return); // the default button
        settle();
        EXPECT_EQ(column(2), c.actions);
    }
    // The same day at both ends still holds all six records, so both ends belong to the period.
    window->MaskEdit1->SetText(today);
    window->MaskEdit2->SetText(today);
    QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
    settle();
    EXPECT_EQ(column(2).size(), 6);
}

TEST_F(ChangeHistoryWindow, ABadDateIsSaidAndTheListStays)
{
    TFHistorico* window = open();
    // Complete as typed, but February has no day 31, so only a check of the calendar can refuse
    // it.
    window->MaskEdit1->SetText("31/02/2001");
    MessageBoxScript boxes;
    boxes.Expect("Digite uma data válida (dd/mm/aaaa) ou deixe a data em branco.", "Alvorenta - Erro",
                 MB_OK | MB_ICONERROR);
    QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
    settle();
    boxes.Verify();
    // The focus goes to the box at fault, ready to be typed again, and the six rows loaded before
    // are kept.
    EXPECT_EQ(QApplication::focusWidget(), window->MaskEdit1);
    EXPECT_EQ(column(2).size(), 6);
}

// The list is read-only: no key edits a record; the arrows move through it.
TEST_F(ChangeHistoryWindow, TheListIsReadOnlyAndKeyboardUsable)
{
    TFHistorico* window = open();
    QTableView* grid = window->Grid1;
    EXPECT_EQ(grid->currentIndex().row(), 0);
    QTest::keyClick(grid, Qt::Key_Down);
    // Ctrl+End goes to the last cell of the grid; row 5 is the sixth record.
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid->currentIndex().row(), 5);
    // F2 and typing a character are the usual ways to start editing a cell in a Qt view.
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClicks(grid, "x");
    settle();
    // indexWidget would return the open editor of the cell; null means that neither key opened
    // one.
    EXPECT_EQ(grid->indexWidget(grid->currentIndex()), nullptr);
    EXPECT_EQ(column(2).last(), QStringLiteral("exclusão"));
    // The cast makes the first pair's type a pair with QWidget*, which the list takes for its
    // elements; the other boxes, of different classes, then convert to it.
    for (const auto& [key, box] : {std::pair{Qt::Key_D, static_cast<QWidget*>(window->MaskEdit1)},
                                   {Qt::Key_T, window->MaskEdit2},
                                   {Qt::Key_L, window->Edit1}}) {
        press(key, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), box);
    }
    press(Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    // The main window is disabled while the history is open, and has to be given back when it
    // closes.
    EXPECT_TRUE(FPrin->isEnabled());
}

// The export writes the records the filter holds, as livrocaixa-admin audit
// writes them, to the file chosen in the save dialog; cancelled, nothing.
TEST_F(ChangeHistoryWindow, ExportsTheFilteredRecordsAsCsv)
{
    TFHistorico* window = open();
    window->Edit1->setText("2");
    // The filter is applied before exporting: entry 2 has two records, its inclusion and its
    // change, hence the "2 registros" in the box below.
    QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
    settle();

    QTemporaryDir folder;
    const QString file = folder.filePath("historico.csv");
    QString proposed;
    // Keeps the name the window proposes and answers with the test's file. Without a proposed name
    // it answers with an empty path, and the expected box would not come.
    const SaveFileHandler before = SetSaveFileHandler([&](const SaveFileRequest& request) {
        proposed = request.suggested;
        return proposed.isEmpty() ? QString() : file;
    });
    {
        MessageBoxScript boxes;
        boxes.Expect(QStringLiteral("2 registros exportados para %1.").arg(file), "Alvorenta - Informação",
                     MB_OK | MB_ICONINFORMATION);
        press(Qt::Key_X, Qt::AltModifier); // the button's access key clicks it a moment later
        // The script must still be alive when the delayed click shows its box, so the wait stays
        // inside this scope.
        EXPECT_TRUE(WaitUntil([&] { return !boxes.Shown().isEmpty(); }));
    }
    // The handler refers to locals of this test, so the previous one is put back before they go.
    SetSaveFileHandler(before);
    EXPECT_TRUE(proposed.endsWith("historico.csv"));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    ChangeFilter filter;
    filter.entry = 2;
    // Compared byte for byte with the CSV the ledger's own functions make for the same filter.
    EXPECT_EQ(written.readAll(), ChangeRecordsCsv(ReadChangeRecords(*FTabelas->LancamentoTbl, filter)));
}

// Ten years of a busy installation's records: the window opens and goes to
// the last record at once, reading only the pages it shows.
TEST_F(ChangeHistoryWindow, ManyRecordsOpenAndScrollAtOnce)
{
    const int records = 300000;
    // Given a plain INSERT here, not a trigger: the recursive query counts from 1 to 300000 and
    // writes a record for each number straight into the audit table. i % 5000 spreads them over
    // the numbers 0 to 4999, 60 records each.
    addTrigger(QStringLiteral("Movtos.DB"),
               QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                              "INSERT INTO lc_audit(moment, os_user, host, kind, entry, before, after, detail, hash) "
                              "SELECT '2024-01-01T10:00:00-03:00', 'ana', 'caixa1', 'edit', i % 5000, 'antes', "
                              "'depois', '', '' FROM n;")
                   .arg(records)
                   .toUtf8());
    // Started after the records are in, so that filling the table is not measured.
    QElapsedTimer clock;
    clock.start();
    TFHistorico* window = open();
    // restart() returns the time so far and starts again from zero, so the jump to the end is
    // timed on its own.
    const qint64 opened = clock.restart();
    // The six records of SetUp come on top, which makes the last row records + 5.
    ASSERT_EQ(window->Grid1->model()->rowCount(), records + 6);
    QTest::keyClick(window->Grid1, Qt::Key_End, Qt::ControlModifier);
    // repaint() paints at once instead of queueing the painting, so reading and drawing the last
    // rows falls within the time measured.
    window->Grid1->repaint();
    const qint64 atEnd = clock.elapsed();
    EXPECT_EQ(window->Grid1->currentIndex().row(), records + 5);
    EXPECT_EQ(window->Grid1->model()->index(records + 5, 4).data().toString(), QStringLiteral("antes"));
    EXPECT_LT(opened, 3000);
    EXPECT_LT(atEnd, 3000);
    // Kept in the test report as well, where the times of several runs can be compared.
    RecordProperty("open_ms", std::to_string(opened));
    RecordProperty("end_ms", std::to_string(atEnd));
    std::printf("%d records: window open in %lld ms, last record shown in %lld ms\n", records + 6,
                static_cast<long long>(opened), static_cast<long long>(atEnd));
}

} // namespace
