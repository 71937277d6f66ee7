// What the import window writes: "Cancela" (Esc, Ctrl+W) writes nothing, whatever
// was ticked or changed; "Importa" stores exactly the ticked lines, with the
// histories as the user left them, says what it did and closes; the entries
// window then shows them. The same file again offers nothing new. A write
// that fails stores nothing and says why; a statement of another account
// than the last one imported asks first.

#include "statement_window_fixture.h"

#include "app/main_window.h"
#include "data/table_layouts.h"
#include "data/tabelas.h"
#include "entries/entries_window.h"
#include "lock_holder.h"
#include "passwords/password_hash.h"
#include "periods/closing.h"
#include "platform/table/field.h"
#include "message_box_script.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/db_edit.h"
#include "platform/forms/speed_button.h"
#include "small_disk.h"
#include "window_wait.h"
#include "statement_window/statement_grid.h"
#include "statement_window/statement_lines_model.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <optional>

namespace {

using Col = StatementLinesModel::Column;

// Caption of the summary box that tells what an import did.
const QString kInformation = QStringLiteral("Alvorenta - Informação");

// An OFX statement of one account with one credit.
QByteArray ofxOfAccount(const QByteArray& account, const QByteArray& id, const QByteArray& amount)
{
    // In this SGML form of OFX a value ends where the next tag begins, so the three arguments go
    // in as they are and must hold no "<". The date and the memo are the same in every statement;
    // the callers vary the id and the amount, so that each file brings one new line.
    return "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\nCHARSET:1252\n"
           "COMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n"
           "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS>"
           "<DTSERVER>20010531120000[-3:BRT]<LANGUAGE>POR</SONRS></SIGNONMSGSRSV1>"
           "<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>"
           "<STMTRS><CURDEF>BRL<BANKACCTFROM><BANKID>0341<ACCTID>"
           + account
           + "<ACCTTYPE>CHECKING</BANKACCTFROM>"
             "<BANKTRANLIST><DTSTART>20010501<DTEND>20010531"
             "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20010510<TRNAMT>"
           + amount + "<FITID>" + id
           + "<MEMO>DEPOSITO</STMTTRN>"
             "</BANKTRANLIST><LEDGERBAL><BALAMT>0<DTASOF>20010531</LEDGERBAL></STMTRS></STMTTRNRS>"
             "</BANKMSGSRSV1></OFX>\n";
}

class StatementImport : public StatementWindowFixture {
protected:
    // Changes the history of `row` by typing, as a person would.
    static void retype(int row, const QString& text)
    {
        StatementGrid* grid = FExtrato->Grid1;
        grid->setFocus();
        grid->setCurrentIndex(FExtrato->Lines1->index(row, Col::HistoryColumn));
        press(Qt::Key_F2);
        // F2 opens the cell's editor, which takes the focus. If it did not, the ASSERT leaves only
        // this helper: the test itself goes on, with the failure recorded.
        auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(box, nullptr);
        // With the old history selected, the first key typed replaces it; Return then hands the
        // text to the model.
        box->selectAll();
        QTest::keyClicks(box, text);
        press(Qt::Key_Return);
    }

    // "Importa" while the write cannot be done: the box says `said` and that
    // nothing went in.
    static void importRefused(const QString& said)
    {
        MessageBoxScript boxes;
        // The expectation is set before the click, because the box comes up while the click is
        // being handled.
        boxes.Expect(said + QStringLiteral("\nNada foi importado."), QStringLiteral("Alvorenta - Erro"),
                     MB_OK | MB_ICONERROR);
        click(FExtrato->BitBtn1);
    }

    // "Importa" of May's three lines, told in the summary box.
    static void importAll()
    {
        MessageBoxScript boxes;
        // The 812,50 going out is the rent of 800,00 and the fee of 12,50; the 1.500,00 coming in
        // is the transfer in row 0.
        boxes.Expect(QStringLiteral("3 lançamentos novos, 0 já importados, 0 possíveis duplicatas não importadas; "
                                    "entradas 1.500,00, saídas 812,50"),
                     kInformation, MB_OK | MB_ICONINFORMATION);
        click(FExtrato->BitBtn1);
    }
};

TEST_F(StatementImport, CancelaEscAndCtrlWWriteNothing)
{
    const QString path = writeStatement(QStringLiteral("maio.csv"), kMayStatement);
    openStatement(path);
    // One tick is taken off and one history is changed first, so that the second opening has
    // something to show if Cancela had kept anything.
    goToRow(1);
    press(Qt::Key_Space);
    retype(0, QStringLiteral("Recebido de Jose"));
    click(FExtrato->BitBtn2);
    EXPECT_TRUE(FExtrato.isNull()) << "Cancela closes the window";
    EXPECT_TRUE(storedEntries().isEmpty());
    EXPECT_TRUE(FPrin->isEnabled()) << "the main window is given back";

    openStatement(path);
    // The window is built anew from the file: the rent is ticked again and row 0 has the bank's
    // own text, not the one typed.
    EXPECT_EQ(ticksAndStates(), QStringList({"x|novo", "x|novo", "x|novo"})) << "nothing was kept";
    EXPECT_EQ(cell(0, Col::HistoryColumn), QStringLiteral("TRANSF RECEBIDA JOSÉ"));
    goToRow(0);
    press(Qt::Key_Escape);
    settle();
    EXPECT_TRUE(FExtrato.isNull()) << "Esc is Cancela";

    openStatement(path);
    press(Qt::Key_W, Qt::ControlModifier);
    // The window went with the key down: Ctrl's release goes where the
    // focus is now, so the display holds no modifier for the next test.
    QTest::keyRelease(FPrin, Qt::Key_Control);
    settle();
    EXPECT_TRUE(FExtrato.isNull()) << "Ctrl+W closes, as Cancela";
    EXPECT_TRUE(storedEntries().isEmpty());
}

TEST_F(StatementImport, ImportaStoresExactlyTheTickedLinesWithTheirHistories)
{
    // This entry takes number 1, so the imported ones are expected as 2 and 3.
    addEntry(QDate(2001, 4, 30), QStringLiteral("Saldo anterior"), 100);
    const QString path = writeStatement(QStringLiteral("maio.csv"), kMayStatement);
    openStatement(path);
    goToRow(1);
    press(Qt::Key_Space); // the rent stays out
    // A changed history also tests the second reading below: the line must still be recognised as
    // imported although its stored text no longer matches the file.
    retype(2, QStringLiteral("Tarifa bancaria de maio"));
    {
        MessageBoxScript boxes;
        boxes.Expect(QStringLiteral("2 lançamentos novos, 0 já importados, 0 possíveis duplicatas não importadas; "
                                    "entradas 1.500,00, saídas 12,50"),
                     kInformation, MB_OK | MB_ICONINFORMATION);
        pressAccessKey(Qt::Key_I);
    }
    EXPECT_TRUE(FExtrato.isNull()) << "the window closes after the import";
    // The rent would have stood between the two new entries; the numbers run on without a gap for
    // it. The last two fields are the amounts in and out, written as plain numbers: 1500 and 12,5.
    EXPECT_EQ(storedEntries(),
              QStringList({"1|30/04/2001|Saldo anterior||100|", "2|02/05/2001|TRANSF RECEBIDA JOSÉ||1500|",
                           "3|04/05/2001|Tarifa bancaria de maio|||12,5"}));
    // One entry from before and two imported.
    EXPECT_EQ(balances().size(), 3) << "the entries table shows the new entries";

    // The same file again: what went in is imported already; the line left
    // out is still new.
    openStatement(path);
    EXPECT_EQ(ticksAndStates(), QStringList({"-|já importado", "x|novo", "-|já importado"}));
    // The totals count ticked lines only, so the two already imported add nothing and the rent is
    // left alone with its 800,00.
    EXPECT_EQ(totals(), QStringLiteral("Entradas: 0,00|Saídas: 800,00|Lançamentos: 1"));
    goToRow(0);
    // Space toggles a new line, as it did with the rent above; on this one it must change nothing.
    press(Qt::Key_Space);
    EXPECT_EQ(ticksAndStates(), QStringList({"-|já importado", "x|novo", "-|já importado"}))
        << "a line imported before cannot be ticked";
}

TEST_F(StatementImport, ALockedFileStoresNothingAndSaysWhy)
{
    openStatement(writeStatement(QStringLiteral("maio.csv"), kMayStatement));
    // An optional, so that the lock can be let go in the middle of the test and the import tried
    // again in the same window.
    std::optional<LockHolder> other;
    // Taken after the statement is open, so that the lock meets the write and not the reading.
    other.emplace(dir.filePath(kMovtosFile), FixtureTablePassword(), LockHolder::Mode::Writers);
    // If the lock were not held, the import would go through and the refusal below would mean
    // nothing.
    ASSERT_TRUE(other->Holds());
    importRefused(QStringLiteral("Erro na tabela Movtos.DB: o arquivo está bloqueado por outro programa; "
                                 "feche o outro programa e tente de novo."));
    other.reset();
    ASSERT_FALSE(FExtrato.isNull()) << "the window stays for another try";
    EXPECT_TRUE(storedEntries().isEmpty());
    // The ticks outlive the refusal, so the second try can bring in the same three lines with no
    // further work by the user.
    EXPECT_EQ(ticksAndStates(), QStringList({"x|novo", "x|novo", "x|novo"}));
    EXPECT_TRUE(FExtrato->BitBtn1->isEnabled());
    importAll();
    EXPECT_EQ(storedEntries().size(), 3);
}

// The entries window open with an entry half typed: the import goes in
// beside it, the typing stays in its boxes, and the entry is stored once the
// user saves it.
TEST_F(StatementImport, AnEntryBeingTypedStaysWhileTheStatementGoesIn)
{
    FPrin->LanamentosConsultas1->trigger();
    ASSERT_NE(FLancamento, nullptr);
    ASSERT_TRUE(WaitForActiveWindow(FLancamento));
    click(FLancamento->SpeedButton8);
    FLancamento->DBEdit2->setFocus();
    // Typed as digits only; the stored entry further down has the date as 10/05/2001.
    QTest::keyClicks(FLancamento->DBEdit2, QStringLiteral("10052001"));
    FLancamento->DBEdit3->setFocus();
    QTest::keyClicks(FLancamento->DBEdit3, QStringLiteral("Troco do caixa"));
    settle();
    // The click on SpeedButton8 has put the table in insert state; the rest of the test depends on
    // this entry not being posted yet.
    ASSERT_EQ(FTabelas->LancamentoTbl->State(), TDataSetState::dsInsert);

    openStatement(writeStatement(QStringLiteral("maio.csv"), kMayStatement));
    importAll();
    // Three and not four: the import must neither post the half-typed entry along with its own
    // nor, as the next checks show, throw it away.
    EXPECT_EQ(storedEntries().size(), 3);
    EXPECT_EQ(FTabelas->LancamentoTbl->State(), TDataSetState::dsInsert) << "the typing is the entries window's own";
    EXPECT_EQ(FLancamento->DBEdit3->Text(), QStringLiteral("Troco do caixa"));

    // This click posts the waiting entry, which makes four with the three imported.
    click(FLancamento->SpeedButton6);
    EXPECT_EQ(storedEntries().size(), 4);
    // Only the end of the row is compared, which leaves the entry's number open. The bars at the
    // end enclose empty fields, since no amount was typed.
    EXPECT_TRUE(storedEntries().last().endsWith(QStringLiteral("|10/05/2001|Troco do caixa|||")))
        << storedEntries().last().toStdString();
}

// A line dated in a closed period refuses the whole import, naming the
// line; unticked, the others go in.
TEST_F(StatementImport, ALineOfAClosedPeriodRefusesTheImport)
{
    const QString login = QStringLiteral("senha do contador");
    // The table gets the hash while ClosePeriod below is given the password itself, so this row
    // must be posted before the period is closed.
    FTabelas->SenhaTbl->Append();
    FTabelas->SenhaTbl->FieldByName(QStringLiteral("Password"))->SetAsString(HashPassword(login));
    FTabelas->SenhaTbl->Post();
    addEntry(QDate(2001, 5, 1), QStringLiteral("Saldo anterior"), 100);
    // The closing day itself is closed: row 0, dated 02/05/2001, falls exactly on the limit and is
    // refused, while the fee of 04/05/2001 lies after it.
    ClosePeriod(FTabelas->LancamentoTbl, FTabelas->SenhaTbl, QDate(2001, 5, 2), login);

    const QString path = writeStatement(QStringLiteral("maio.csv"), kMayStatement);
    openStatement(path);
    {
        MessageBoxScript boxes;
        boxes.Expect(QStringLiteral("O extrato %1, linha 2: a data 02/05/2001 pertence a um período fechado (até "
                                    "02/05/2001): um lançamento novo precisa de data posterior. Para corrigir um "
                                    "lançamento fechado, faça um estorno. Nada foi importado.")
                         .arg(path),
                     QStringLiteral("Alvorenta - Erro"), MB_OK | MB_ICONERROR);
        click(FExtrato->BitBtn1);
    }
    // Only "Saldo anterior" is there: the two lines with open dates were held back together with
    // the closed one.
    EXPECT_EQ(storedEntries().size(), 1);
    ASSERT_FALSE(FExtrato.isNull());

    goToRow(0);
    press(Qt::Key_Space);
    MessageBoxScript boxes;
    // With row 0 unticked nothing comes in, and the rent and the fee make up the 812,50; one entry
    // plus these two gives three.
    boxes.Expect(QStringLiteral("2 lançamentos novos, 0 já importados, 0 possíveis duplicatas não importadas; "
                                "entradas 0,00, saídas 812,50"),
                 kInformation, MB_OK | MB_ICONINFORMATION);
    click(FExtrato->BitBtn1);
    EXPECT_EQ(storedEntries().size(), 3);
}

class StatementImportOnFullDisk : public StatementImport {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The disk is set up on the folder before the base SetUp runs, so that what it creates
        // there already lies on the small disk.
        disk = std::make_unique<SmallDisk>(dir.path());
        StatementImport::SetUp();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the base finishes with its files while the disk is still there,
        // and only then is the disk taken away.
        StatementImport::TearDown();
        disk.reset();
    }
    std::unique_ptr<SmallDisk> disk;
};

TEST_F(StatementImportOnFullDisk, StoresNothingAndSaysWhy)
{
    addEntry(QDate(2001, 4, 30), QStringLiteral("Saldo anterior"), 100);
    const QString path = writeStatement(QStringLiteral("maio.csv"), kMayStatement);
    openStatement(path);
    // Taken before the disk fills up, to compare the whole content of the entries afterwards and
    // not just their number.
    const QStringList before = storedEntries();
    // Filled only now, since the earlier entry and the statement file had to be written first.
    disk->Fill();
    importRefused(QStringLiteral("Erro na tabela Movtos.DB: disco cheio; libere espaço e tente de novo."));
    disk->Free();
    EXPECT_EQ(storedEntries(), before);
    ASSERT_FALSE(FExtrato.isNull());
    importAll();
    // The entry from before and May's three lines: the failed try left no part of itself behind
    // that would make the second one count duplicates.
    EXPECT_EQ(storedEntries().size(), 4);
}

TEST_F(StatementImport, AnotherAccountThanTheLastImportedAsksFirst)
{
    openStatement(writeStatement(QStringLiteral("conta1.ofx"), ofxOfAccount("11111-1", "X1", "10.00")));
    // The account is taken as the model holds it and not from the argument above, because the
    // question is expected to show it in that form.
    const QString first = FExtrato->Lines1->GetStatement().account;
    ASSERT_FALSE(first.isEmpty());
    {
        MessageBoxScript boxes;
        // No question is expected here, as no account has been imported before this one.
        boxes.Expect(QStringLiteral("1 lançamento novo, 0 já importados, 0 possíveis duplicatas não importadas; "
                                    "entradas 10,00, saídas 0,00"),
                     kInformation, MB_OK | MB_ICONINFORMATION);
        click(FExtrato->BitBtn1);
    }
    ASSERT_EQ(storedEntries().size(), 1);

    openStatement(writeStatement(QStringLiteral("conta2.ofx"), ofxOfAccount("22222-2", "Y1", "20.00")));
    const QString second = FExtrato->Lines1->GetStatement().account;
    ASSERT_NE(second, first);
    const QString question =
        QStringLiteral("A conta deste extrato (%1) não é a da última importação (%2). Importa assim mesmo?")
            .arg(second, first);
    {
        MessageBoxScript boxes;
        // IDNO is the answer given to the box; the import must then stop before writing and leave
        // the line ticked for another try.
        boxes.Expect(question, QStringLiteral("Alvorenta - Confirmação"), MB_YESNO | MB_ICONQUESTION, IDNO);
        click(FExtrato->BitBtn1);
    }
    EXPECT_EQ(storedEntries().size(), 1) << "No: nothing imported";
    ASSERT_FALSE(FExtrato.isNull()) << "the window stays";
    EXPECT_EQ(ticksAndStates(), QStringList({"x|novo"}));

    // This script stays to the end of the test and serves both imports that follow. Here it
    // expects two boxes in turn: the question, answered with Yes, and then the summary. The
    // question still names the first account, so the try refused above has not changed which one
    // counts as the last imported.
    MessageBoxScript boxes;
    boxes.Expect(question, QStringLiteral("Alvorenta - Confirmação"), MB_YESNO | MB_ICONQUESTION, IDYES);
    boxes.Expect(QStringLiteral("1 lançamento novo, 0 já importados, 0 possíveis duplicatas não importadas; "
                                "entradas 20,00, saídas 0,00"),
                 kInformation, MB_OK | MB_ICONINFORMATION);
    click(FExtrato->BitBtn1);
    EXPECT_EQ(storedEntries().size(), 2);

    // The account now last imported asks nothing.
    openStatement(writeStatement(QStringLiteral("conta2-junho.ofx"), ofxOfAccount("22222-2", "Y2", "30.00")));
    // Only the summary is expected: the import just made has put the second account in the place
    // of the first. The new id and amount keep this line from being taken for the one already
    // stored.
    boxes.Expect(QStringLiteral("1 lançamento novo, 0 já importados, 0 possíveis duplicatas não importadas; "
                                "entradas 30,00, saídas 0,00"),
                 kInformation, MB_OK | MB_ICONINFORMATION);
    click(FExtrato->BitBtn1);
    EXPECT_EQ(storedEntries().size(), 3);
}

} // namespace
