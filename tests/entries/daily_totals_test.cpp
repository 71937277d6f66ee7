// Daily totals: which entries land in which group, the TOTAL rows, the day
// before the first of a month, the order within a group, a rebuild that
// replaces the last one, an entry without a date, and failing rebuilds.

#include "entries/daily_totals.h"

#include "entries_fixture.h"
#include "platform/forms/clock.h"
#include "platform/forms/screen.h"
#include "platform/errors/errors.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The document text that marks a TOTAL row, which has no entry number to be known by.
const QString kTotal = QStringLiteral("TOTAL =>");

// Holds what a rebuild needs besides the tables: the progress bar, the timer and the label. Tests
// add entries, call build() and compare the whole totals table, so a row too many fails as surely
// as one missing.
class DailyTotalsTest : public EntriesFixture {
protected:
    void SetUp() override
    {
        EntriesFixture::SetUp();
        openTables();
    }
    // The pinned clock outlives the fixture, so a test that moved today must not leave its date to
    // the next one. Tests that do not call setToday count on today being 15/05/2001 and the
    // previous day 14/05/2001.
    ~DailyTotalsTest() override { Clock::Pin(QDateTime(QDate(2001, 5, 15), QTime(10, 30))); }

    static void setToday(const QDate& today) { Clock::Pin(QDateTime(today, QTime(9, 0))); }

    void build()
    {
        TFTabelas* t = FTabelas;
        // Source fields come first, then the totals table's own, and fields of one type could be
        // swapped without a compile error. LancamentoTblVrSaldo is not passed: a balance is worked
        // out from in and out.
        BuildDailyTotals(&bar, t->LancamentoTbl, t->LancamentoTblData, t->LancamentoTblVrEntrada,
                         t->LancamentoTblVrSaida, t->LancamentoTblNlancto, t->LancamentoTblHistorico,
                         t->LancamentoTblDocto, t->TotaisTbl, t->TotaisTblData, t->TotaisTblVrEntrada,
                         t->TotaisTblVrSaida, t->TotaisTblVrSaldo, t->TotaisTblNLanc, t->TotaisTblHistrico,
                         t->TotaisTblDocumento, &timer, &label);
    }

    // "NLanc|Data|Histórico|Documento|VrEntrada|VrSaida|VrSaldo"
    static QString row(const QString& number, const QString& date, const QString& history, const QString& document,
                       const QString& in, const QString& out, const QString& balance)
    {
        // Amounts are compared as displayed text, such as "1.234,50", so a change of number format
        // fails these tests too.
        return QStringList{number, date, history, document, in, out, balance}.join(u'|');
    }
    static QString total(const QString& date, const QString& in, const QString& out, const QString& balance)
    {
        // A TOTAL row has no number, carries kCreditLine as its history and kTotal as its
        // document.
        return row(QString(), date, kCreditLine, kTotal, in, out, balance);
    }

    // These live as long as the test, not the call: after a second build() they still show what
    // the first left unless that build changed it.
    QProgressBar bar;
    QTimer timer;
    QLabel label;
};

TEST_F(DailyTotalsTest, EmptyTableGivesTwoTotalRows)
{
    // Each day gets its TOTAL row even without entries, today's group before the previous day's.
    build();
    EXPECT_EQ(totalsRows(), (QStringList{total(QStringLiteral("15/05/2001"), "0,00", "0,00", "0,00"),
                                         total(QStringLiteral("14/05/2001"), "0,00", "0,00", "0,00")}));
    EXPECT_EQ(label.text(), QStringLiteral("Totais realizados com sucesso"));
    EXPECT_EQ(bar.value(), 100);
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

// Only today's and yesterday's entries; each copied entry's balance is its
// own difference, not its running balance.
TEST_F(DailyTotalsTest, TodaysAndThePreviousDaysEntriesWithTheirTotals)
{
    // Entries 3 and 4 lie one day outside the two groups on either side, so a range too wide by a
    // day would bring one of them in.
    addEntry(QDate(2001, 5, 15), QStringLiteral("Vendas"), 50, 20, QStringLiteral("NF 12"));  // 1
    addEntry(QDate(2001, 5, 14), QStringLiteral("Luz"), 0, 80.5, QStringLiteral("12345678")); // 2
    addEntry(QDate(2001, 5, 16), QStringLiteral("Amanhã"), 7);                                // 3
    addEntry(QDate(2001, 5, 13), QStringLiteral("Anteontem"), 9);                             // 4
    addEntry(QDate(2001, 5, 15), QStringLiteral("Troco"), 1234.5);                            // 5
    addEntry(QDate(2001, 5, 14), QStringLiteral("Caixa"), 100);                               // 6
    // Number order makes First() land on entry 1, whose balance is changed below. It also fixes
    // the order expected within each group: 1 then 5, 2 then 6.
    FTabelas->LancamentoTbl->SetIndexName(QStringLiteral("Nancto"));
    FTabelas->LancamentoTbl->First();
    FTabelas->LancamentoTbl->Edit();
    // Entry 1 must still come out with 30,00, its own 50 less 20.
    FTabelas->LancamentoTblVrSaldo->SetAsFloat(999); // a running balance, not copied
    FTabelas->LancamentoTbl->Post();

    build();
    // Today: 50 + 1.234,50 = 1.284,50 in, 20 out, balance 1.264,50. Previous day: 100 in, 80,50
    // out, balance 19,50. An entry with more out than in shows a negative balance, as Luz does.
    EXPECT_EQ(totalsRows(), (QStringList{row("1", "15/05/2001", "Vendas", "NF 12", "50,00", "20,00", "30,00"),
                                         row("5", "15/05/2001", "Troco", "", "1.234,50", "0,00", "1.234,50"),
                                         total("15/05/2001", "1.284,50", "20,00", "1.264,50"),
                                         row("2", "14/05/2001", "Luz", "12345678", "0,00", "80,50", "-80,50"),
                                         row("6", "14/05/2001", "Caixa", "", "100,00", "0,00", "100,00"),
                                         total("14/05/2001", "100,00", "80,50", "19,50")}));
    // What a rebuild leaves behind: no filter on the entries table, its index unchanged, but its
    // cursor at the end and not where it was before.
    EXPECT_FALSE(FTabelas->LancamentoTbl->Filtered());
    EXPECT_TRUE(FTabelas->LancamentoTbl->Eof());
    EXPECT_EQ(FTabelas->LancamentoTbl->IndexName(), QStringLiteral("Nancto"));
    EXPECT_TRUE(FTabelas->TotaisTbl->Active());
    EXPECT_EQ(FTabelas->TotaisTblDocumento->AsString(), kTotal) << "on the last TOTAL row";
}

TEST_F(DailyTotalsTest, NoEntriesTodayOrNoneThePreviousDay)
{
    addEntry(QDate(2001, 5, 14), QStringLiteral("Ontem"), 3);
    build();
    EXPECT_EQ(totalsRows(), (QStringList{total("15/05/2001", "0,00", "0,00", "0,00"),
                                         row("1", "14/05/2001", "Ontem", "", "3,00", "0,00", "3,00"),
                                         total("14/05/2001", "3,00", "0,00", "3,00")}));

    // The second half turns the case round: an entry today and none the day before.
    FTabelas->LancamentoTbl->EmptyTable();
    addEntry(QDate(2001, 5, 15), QStringLiteral("Hoje"), 0, 4);
    // The number is read back from the entry just added, not assumed to be 1 again after the table
    // was emptied. It must be read before build(), which moves the cursor.
    const QString number = FTabelas->LancamentoTblNlancto->AsString();
    build();
    EXPECT_EQ(totalsRows(),
              (QStringList{row(number, "15/05/2001", "Hoje", "", "0,00", "4,00", "-4,00"),
                           total("15/05/2001", "0,00", "4,00", "-4,00"), total("14/05/2001", "0,00", "0,00", "0,00")}));
}

// On the first of a month the previous day is the last day of the month
// before; one entry on the previous day and one on the day before that.
TEST_F(DailyTotalsTest, PreviousDayAcrossMonthStarts)
{
    // The expected previous day is written out, not computed, so the test does not repeat the
    // arithmetic it checks.
    struct Case {
        QDate today;
        QDate previous;
    };
    // An ordinary day first, then 1 March in a leap year and in a common one, a month after one of
    // 30 days, the turn of the year, and 1 July.
    const Case cases[] = {
        {QDate(2024, 3, 2), QDate(2024, 3, 1)},   {QDate(2024, 3, 1), QDate(2024, 2, 29)},
        {QDate(2023, 3, 1), QDate(2023, 2, 28)},  {QDate(2024, 5, 1), QDate(2024, 4, 30)},
        {QDate(2025, 1, 1), QDate(2024, 12, 31)}, {QDate(2024, 7, 1), QDate(2024, 6, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        setToday(c.today);
        // Entries of one case could count in the next: the first case puts "antes" on 29/02/2024,
        // which is the previous day of the second.
        FTabelas->LancamentoTbl->EmptyTable();
        // One day too early, so it must stay out. For 01/03/2024 it is dated 28/02/2024, which a
        // rule that forgot the leap day would take as the previous day.
        addEntry(c.previous.addDays(-1), QStringLiteral("antes"), 1);
        addEntry(c.previous, QStringLiteral("véspera"), 2);
        const QString number = FTabelas->LancamentoTblNlancto->AsString();
        build();
        const QString today = c.today.toString(QStringLiteral("dd/MM/yyyy"));
        const QString previous = c.previous.toString(QStringLiteral("dd/MM/yyyy"));
        EXPECT_EQ(totalsRows(), (QStringList{total(today, "0,00", "0,00", "0,00"),
                                             row(number, previous, "véspera", "", "2,00", "0,00", "2,00"),
                                             total(previous, "2,00", "0,00", "2,00")}));
    }
}

TEST_F(DailyTotalsTest, ShowingTwiceGivesTheSameRows)
{
    addEntry(QDate(2001, 5, 15), QStringLiteral("Hoje"), 1);
    addEntry(QDate(2001, 5, 14), QStringLiteral("Ontem"), 2);
    build();
    const QStringList first = totalsRows();
    build();
    EXPECT_EQ(totalsRows(), first);
    // One entry and one TOTAL row for each day make 4. Rows added to the last list instead of
    // replacing it would make 8.
    EXPECT_EQ(first.size(), 4);
}

TEST_F(DailyTotalsTest, RowsFollowTheCurrentIndex)
{
    // Chosen so that number order and history order differ, with a small accented letter to show
    // how histories are compared.
    addEntry(QDate(2001, 5, 15), QStringLiteral("Banco"), 1);   // 1
    addEntry(QDate(2001, 5, 15), QStringLiteral("água"), 1);    // 2
    addEntry(QDate(2001, 5, 15), QStringLiteral("Aluguel"), 1); // 3
    // Takes the first field of each row. TOTAL rows have no number, so each list ends in two empty
    // strings.
    const auto numbers = [&] {
        QStringList out;
        for (const QString& line : totalsRows())
            out << line.section(u'|', 0, 0);
        return out;
    };
    FTabelas->LancamentoTbl->SetIndexName(QStringLiteral("Nancto"));
    build();
    EXPECT_EQ(numbers(), (QStringList{"1", "2", "3", "", ""}));
    FTabelas->LancamentoTbl->SetIndexName(QStringLiteral("Hstorico"));
    build();
    // Neither case nor accent counts in this order: "água" comes before "Aluguel", and both before
    // "Banco".
    EXPECT_EQ(numbers(), (QStringList{"2", "3", "1", "", ""}));
}

// An entry without a date has no day key: it is passed over, and the
// previous day's TOTAL row is still written.
TEST_F(DailyTotalsTest, AnEntryWithoutADateIsPassedOver)
{
    addEntry(QDate(2001, 5, 14), QStringLiteral("a"), 1);
    // It sits between two dated entries in number order, so a rebuild that stopped at it would
    // lose entry 3.
    addEntry(QDate(), QStringLiteral("sem data"), 50);
    addEntry(QDate(2001, 5, 14), QStringLiteral("b"), 2);
    FTabelas->LancamentoTbl->SetIndexName(QStringLiteral("Nancto"));
    build();
    // The 50 without a date is in neither group: the previous day's total is 1 + 2 = 3,00.
    EXPECT_EQ(totalsRows(), (QStringList{total("15/05/2001", "0,00", "0,00", "0,00"),
                                         row("1", "14/05/2001", "a", "", "1,00", "0,00", "1,00"),
                                         row("3", "14/05/2001", "b", "", "2,00", "0,00", "2,00"),
                                         total("14/05/2001", "3,00", "0,00", "3,00")}));
    EXPECT_EQ(label.text(), QStringLiteral("Totais realizados com sucesso"));
    EXPECT_EQ(bar.value(), 100);
}

// A failed rebuild tells its error and leaves no list that could pass for
// the whole: a totals table that cannot be emptied, and a row of the
// previous day that cannot be written after today's group was.
TEST_F(DailyTotalsTest, AFailureIsToldAndLeavesNoPartialList)
{
    addEntry(QDate(2001, 5, 15), QStringLiteral("Hoje"), 1);
    addEntry(QDate(2001, 5, 14), QStringLiteral("Ontem"), 2);
    addEntry(QDate(2001, 5, 14), QStringLiteral("recusada"), 3);
    // A good rebuild first, so the totals table holds a full list that the failing one must not
    // leave standing.
    build();
    // The trigger refuses only the row with history "recusada". By number or by history that entry
    // comes after "Ontem", so rows have already been written when the insert fails.
    addTrigger(QStringLiteral("TabTotais.db"),
               "CREATE TRIGGER refuse BEFORE INSERT ON data WHEN new.\"Histórico\" = 'recusada' "
               "BEGIN SELECT RAISE(ABORT, 'gravação recusada'); END;");
    // The good rebuild left its success text here. Replacing it shows that a failed one does not
    // write that text again.
    label.setText(QStringLiteral("antes"));
    EXPECT_THROW(build(), EDatabaseError);
    // Empty means that both the earlier list and the rows written before the refusal are gone. The
    // bar, the cursor and the filter are put back as well, although the error is passed on to the
    // caller.
    EXPECT_EQ(totalsRows(), QStringList());
    EXPECT_EQ(bar.value(), 0);
    EXPECT_EQ(label.text(), QStringLiteral("antes"));
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_FALSE(FTabelas->LancamentoTbl->Filtered());

    // The table is closed before its name is changed. The new name has no file behind it, so this
    // rebuild fails on the totals table itself and not on one of its rows.
    FTabelas->TotaisTbl->Close();
    FTabelas->TotaisTbl->SetTableName(QStringLiteral("Faltando.db"));
    EXPECT_THROW(build(), EDatabaseError);
    EXPECT_EQ(bar.value(), 0);
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_FALSE(FTabelas->TotaisTbl->Active());
}

} // namespace
