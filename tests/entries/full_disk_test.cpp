// Saving an entry on a full disk: the save is never called successful, the
// typed entry stays in its boxes, and once there is room again the same
// save stores it exactly once, under a number no other entry has.

#include "entries_window_fixture.h"

#include "data/table_layouts.h"
#include "message_box_script.h"
#include "platform/forms/db_edit.h"
#include "platform/forms/speed_button.h"
#include "platform/table/table_file.h"
#include "platform/table/session.h"
#include "small_disk.h"

#include <QLabel>

#include <memory>

namespace {

const QString kDiskFull = QStringLiteral("disco cheio: o lançamento não foi gravado; libere espaço e salve de novo");

// Puts the fixture's folder on a disk the test can fill and free at will, and reads the entries
// file back independently of the window.
class FullDisk : public EntriesWindowFixture {
protected:
    void SetUp() override
    {
        // A failure here skips the test body, but TearDown still runs; disk is then null and its
        // reset does nothing.
        ASSERT_TRUE(dir.isValid());
        // The disk is set up on the folder before the base SetUp opens the tables.
        disk = std::make_unique<SmallDisk>(dir.path());
        EntriesWindowFixture::SetUp();
    }
    void TearDown() override
    {
        // Reverse order of SetUp: windows and tables are gone before the disk under them is
        // released.
        EntriesWindowFixture::TearDown();
        disk.reset();
    }

    static QString status() { return FLancamento->Label7->text(); }

    // Number and history of every entry the file holds, read on a connection
    // of its own: what a restart would find.
    QStringList onDisk() const
    {
        const auto file = TableFile::open(dir.filePath(kMovtosFile), Session.Passwords());
        QStringList rows;
        // Fields 0 and 2 of the file become columns 0 and 1 of the scan, so the history is read
        // from column 1 and a row comes out as "2|Luz".
        SqlStatement scan = file->orderedRows(OrderSpec(), {0, 2});
        while (scan.step())
            rows << QString::number(scan.columnInt(0)) + u'|' + QString::fromUtf8(scan.columnText(1));
        return rows;
    }

    void typeEntry(const QString& date, const QString& history, const QString& amount)
    {
        // Starts a new entry and fills its boxes without saving; the caller clicks SpeedButton6
        // for that. The date is typed as digits alone, and the box supplies the slashes:
        // "02052001" shows as 02/05/2001.
        click(FLancamento->SpeedButton8);
        type(FLancamento->DBEdit2, date);
        type(FLancamento->DBEdit3, history);
        type(FLancamento->DBEdit4, amount);
    }

    std::unique_ptr<SmallDisk> disk;
};

TEST_F(FullDisk, SaveIsRefusedThenStoredOnceWhenThereIsRoom)
{
    openWindow();
    typeEntry(QStringLiteral("01052001"), QStringLiteral("Aluguel"), QStringLiteral("100"));
    click(FLancamento->SpeedButton6);
    ASSERT_EQ(onDisk(), QStringList{QStringLiteral("1|Aluguel")});

    // Filled before the second entry is begun, so starting an insert and typing have to work
    // without room too.
    disk->Fill();
    typeEntry(QStringLiteral("02052001"), QStringLiteral("Vendas do dia"), QStringLiteral("250"));
    {
        MessageBoxScript boxes;
        // Queued before the click, because the message box opens while the click is still being
        // handled.
        boxes.Expect(kDiskFull, QStringLiteral("Alvorenta - Erro"), MB_OK | MB_ICONERROR);
        click(FLancamento->SpeedButton6);
    }
    EXPECT_NE(status(), QStringLiteral("Lançamento salvo com sucesso"));
    // Still dsInsert: the record was not dropped, so a later click on save can post this same
    // entry without retyping.
    EXPECT_EQ(FTabelas->LancamentoTbl->State(), TDataSetState::dsInsert);
    EXPECT_EQ(FLancamento->DBEdit3->text(), QStringLiteral("Vendas do dia"));
    EXPECT_EQ(FLancamento->DBEdit2->text(), QStringLiteral("02/05/2001"));
    EXPECT_EQ(FTabelas->LancamentoTbl->RecordCount(), 1) << "the grid does not show what the disk lacks";
    // Room comes back before the file is read, yet nothing has been saved again: the file must
    // still hold just the first entry, so the refused save left no trace.
    disk->Free();
    EXPECT_EQ(onDisk(), QStringList{QStringLiteral("1|Aluguel")});

    click(FLancamento->SpeedButton6);
    EXPECT_EQ(status(), QStringLiteral("Lançamento salvo com sucesso"));
    // A third entry shows that the refused save neither used up a number nor left one to be given
    // twice: the file ends with 1, 2 and 3.
    typeEntry(QStringLiteral("03052001"), QStringLiteral("Luz"), QStringLiteral("30"));
    click(FLancamento->SpeedButton6);
    EXPECT_EQ(onDisk(),
              (QStringList{QStringLiteral("1|Aluguel"), QStringLiteral("2|Vendas do dia"), QStringLiteral("3|Luz")}));
    EXPECT_EQ(FTabelas->LancamentoTbl->RecordCount(), 3);
}

// Deletes the current one of two entries, first without room and then with it. The refusal must
// leave both the file and the grid's record count at two.
TEST_F(FullDisk, DeletionIsRefusedThenDoneWhenThereIsRoom)
{
    openWindow();
    typeEntry(QStringLiteral("01052001"), QStringLiteral("Aluguel"), QStringLiteral("100"));
    click(FLancamento->SpeedButton6);
    typeEntry(QStringLiteral("02052001"), QStringLiteral("Luz"), QStringLiteral("30"));
    click(FLancamento->SpeedButton6);
    const QStringList both{QStringLiteral("1|Aluguel"), QStringLiteral("2|Luz")};
    ASSERT_EQ(onDisk(), both);
    const QString confirm = QStringLiteral("Confirma a exclusão deste Lançamento?");
    const QString confirmTitle = QStringLiteral("Alvorenta - Confirmação");

    disk->Fill();
    // A marker in place of the last save's message: if the label still reads "antes" afterwards,
    // the refused deletion reported nothing there.
    FLancamento->Label7->setText(QStringLiteral("antes"));
    {
        MessageBoxScript boxes;
        // Two boxes come in this order from one click: the confirmation, answered with yes, then
        // the error once the deletion fails.
        boxes.Expect(confirm, confirmTitle, MB_YESNO | MB_ICONQUESTION, IDYES);
        boxes.Expect(QStringLiteral("disco cheio: o lançamento não foi excluído; libere espaço e exclua de novo"),
                     QStringLiteral("Alvorenta - Erro"), MB_OK | MB_ICONERROR);
        click(FLancamento->SpeedButton7);
    }
    EXPECT_EQ(status(), QStringLiteral("antes"));
    EXPECT_EQ(FTabelas->LancamentoTbl->RecordCount(), 2) << "the grid still shows the entry the disk holds";
    disk->Free();
    EXPECT_EQ(onDisk(), both);

    {
        MessageBoxScript boxes;
        boxes.Expect(confirm, confirmTitle, MB_YESNO | MB_ICONQUESTION, IDYES);
        click(FLancamento->SpeedButton7);
    }
    EXPECT_EQ(status(), QStringLiteral("O Lançamento foi excluido com sucesso"));
    // Checks that exactly one entry went, in the file and in the open table alike; which of the
    // two it was is not checked.
    EXPECT_EQ(onDisk().size(), 1);
    EXPECT_EQ(FTabelas->LancamentoTbl->RecordCount(), 1);
}

} // namespace
