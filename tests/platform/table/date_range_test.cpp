// A filter that is a range of dates is answered through the date index: cut
// out of the view's order when the order is by date, read as an index range
// otherwise. Either way the view must hold exactly the rows that testing
// every row against the filter keeps, in the same order.

#include "table_fixture.h"

namespace {

class DateRangeTest : public EachStorage {
protected:
    void SetUp() override
    {
        EachStorage::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        table = openEntries("MovData");
        // Three entries a day from 01/03 to 10/03, typed out of date order,
        // and two without a date.
        int n = 0;
        for (const int day : {5, 1, 10, 3, 7, 2, 9, 4, 8, 6})
            for (int k = 0; k < 3; ++k)
                addEntry(*table, QStringLiteral("%1/03/2001").arg(day, 2, 10, QLatin1Char('0')),
                         QStringLiteral("h%1").arg(++n, 2, 10, QLatin1Char('0')));
        for (const char* history : {"sem data 1", "sem data 2"}) {
            table->Append();
            table->FieldByName("Historico")->SetAsString(history);
            table->Post();
        }
    }

    QStringList view(TTable& t, const QString& index, const QString& filter)
    {
        t.SetFiltered(false);
        t.SetIndexName(index);
        t.SetFilter(filter);
        t.SetFiltered(true);
        return histories(t);
    }

    std::unique_ptr<TTable> table;
};

TEST_P(DateRangeTest, TheRangeGivesWhatTheRowByRowFilterGives)
{
    const char* ranges[] = {
        "Data >= '01/03/2001' and Data <= '10/03/2001'", // every dated entry
        "Data >= '01/03/2001' and Data <= '01/03/2001'", // the first day
        "Data = '10/03/2001'",                           // the last day
        "Data >= '04/03/2001'and Data <= '06/03/2001'",
        "Data > '04/03/2001' and Data < '06/03/2001'",
        "Data >= '11/03/2001' and Data <= '31/03/2001'", // after every entry
        "Data >= '01/02/2001' and Data <= '28/02/2001'", // before every entry
        "Data >= '06/03/2001' and Data <= '04/03/2001'", // reversed: empty
        "Data >= '09/03/2001'",
        "Data <= '02/03/2001'",
        "'03/03/2001' >= Data",
        "Data < '01/03/2001'",
    };
    for (const char* range : ranges) {
        SCOPED_TRACE(range);
        const QString filter = QString::fromUtf8(range);
        // The same condition that no range reading recognises: tested row by row.
        const QString rowByRow = "(" + filter + ") or Historico = 'nenhum'";
        for (const char* index : {"MovData", "Hstorico", "Nancto"}) {
            SCOPED_TRACE(index);
            const QStringList expected = view(*table, index, rowByRow);
            EXPECT_EQ(view(*table, index, filter), expected);
            // Opened with the filter in place, nothing read before.
            TTable fresh;
            fresh.SetDatabaseName(place);
            fresh.SetTableName("Movtos.DB");
            fresh.SetIndexName(index);
            fresh.SetFilter(filter);
            fresh.SetFiltered(true);
            fresh.Open();
            EXPECT_EQ(histories(fresh), expected);
        }
    }
}

// A range view cut from the order stays right after the file changes: a
// posted entry moves into the range, and moves and searches work on the cut.
TEST_P(DateRangeTest, ACutViewFollowsChangesAndSearches)
{
    EXPECT_EQ(view(*table, "MovData", "Data >= '02/03/2001' and Data <= '02/03/2001'"),
              (QStringList{"h16", "h17", "h18"}));
    table->SetFiltered(false);
    table->FindNearest("09/03/2001");
    table->Edit();
    table->FieldByName("Data")->SetAsString("02/03/2001");
    table->Post();
    EXPECT_EQ(view(*table, "MovData", "Data >= '02/03/2001' and Data <= '02/03/2001'"),
              (QStringList{"h16", "h17", "h18", "h19"}));
    table->FindNearest("03/03/2001");
    EXPECT_EQ(table->FieldByName("Historico")->AsString(), "h19") << "the last row: nothing is later";
    table->FindNearest("02/03/2001");
    EXPECT_EQ(table->FieldByName("Historico")->AsString(), "h16");
    EXPECT_EQ(table->RecordCount(), 4);
}

} // namespace

LC_ON_EACH_STORAGE(DateRangeTest);
