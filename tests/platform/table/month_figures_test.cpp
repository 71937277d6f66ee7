// A table's figures by month: the sums of the amounts dated in each month of
// a period, to the cent, and the value of a field on the last row up to
// each month's end in date order (then row number): carried over months
// without rows, taken from before the period (undated rows first) at its
// start, zero with no row before.

#include "table_fixture.h"

#include "platform/table/month_figures.h"

namespace {

class MonthFiguresTest : public EachStorage {
protected:
    void SetUp() override
    {
        EachStorage::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        table = openEntries("MovData");
    }
    // One entry with its stored balance, as the balances rule leaves it.
    void add(const char* date, double in, double out, double balance)
    {
        table->Append();
        table->FieldByName("Data")->SetAsString(QString::fromUtf8(date));
        if (in != 0)
            table->FieldByName("VrEntrada")->SetAsFloat(in);
        if (out != 0)
            table->FieldByName("VrSaida")->SetAsFloat(out);
        table->FieldByName("VrSaldo")->SetAsFloat(balance);
        table->Post();
    }
    // "month in out last" for every month of the period, amounts in cents.
    QStringList figures(const QDate& from, const QDate& to)
    {
        MonthFigures f(*table, QStringLiteral("MovData"),
                       {table->FieldByName("VrEntrada"), table->FieldByName("VrSaida")}, table->FieldByName("VrSaldo"));
        QStringList lines;
        for (const MonthFigures::Month& m : f.Run(from, to))
            lines << QStringLiteral("%1 %2 %3 %4")
                         .arg(m.first.toString("MM/yyyy"))
                         .arg(m.sums[0].Cents())
                         .arg(m.sums[1].Cents())
                         .arg(m.last.Cents());
        return lines;
    }
    std::unique_ptr<TTable> table;
};

TEST_P(MonthFiguresTest, SumsEachMonthAndCarriesTheLastValue)
{
    add("", 5, 0, 5); // undated: first in date order
    add("20/12/2023", 100, 0, 105);
    add("10/01/2024", 0.1, 0, 105.1);
    add("10/01/2024", 0.2, 0, 105.3); // the same day: the later row is the last
    add("31/01/2024", 0, 50.05, 55.25);
    add("05/01/2024", 0, 0.3, 104.8); // typed late: its place is by date
    add("02/03/2024", 10, 0, 65.25);
    add("01/04/2024", 1, 0, 66.25); // after the period
    EXPECT_EQ(figures(QDate(2024, 1, 1), QDate(2024, 3, 31)),
              (QStringList{"01/2024 30 5035 5525", "02/2024 0 0 5525", "03/2024 1000 0 6525"}));
    EXPECT_EQ(figures(QDate(2023, 12, 21), QDate(2024, 1, 9)), (QStringList{"12/2023 0 0 10500", "01/2024 0 30 10480"}))
        << "only the rows dated in the period are summed; the value before it is the last row before";
    EXPECT_EQ(figures(QDate(2023, 11, 1), QDate(2023, 11, 30)), (QStringList{"11/2023 0 0 500"}))
        << "before every dated row: the undated one";
}

TEST_P(MonthFiguresTest, NoRowsGiveZeroes)
{
    EXPECT_EQ(figures(QDate(2024, 2, 10), QDate(2024, 3, 5)), (QStringList{"02/2024 0 0 0", "03/2024 0 0 0"}));
    EXPECT_EQ(figures(QDate(2024, 3, 5), QDate(2024, 2, 10)), QStringList()) << "a period that ends before it starts";
}

} // namespace

LC_ON_EACH_STORAGE(MonthFiguresTest);
