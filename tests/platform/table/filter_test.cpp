// Filters: what parses, what each form keeps, and texts built from user
// input that try to escape the period filter.

#include "platform/errors/errors.h"
#include "table_fixture.h"

namespace {

// Runs filter texts against six known rows and compares which histories remain, in index order.
// SetUp adds five dated entries and one without a date; kept() applies a filter and returns the
// surviving histories as one comma-joined text. When a bad text is noticed depends on the state:
// at SetFilter while filtering is on, at SetFiltered(true) while it is off, and at Open for a
// closed table.
class FilterTest : public EachStorage {
protected:
    void SetUp() override
    {
        EachStorage::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        table = openEntries("MovData");
        addEntry(*table, "28/02/2001", "fevereiro", 5);
        addEntry(*table, "01/03/2001", "primeiro", 10);
        addEntry(*table, "15/03/2001", "meio", 0, 3);
        addEntry(*table, "31/03/2001", "último", 7);
        addEntry(*table, "01/04/2001", "abril");
        // Added directly so that Data and VrEntrada stay empty. It is the sixth row by number, yet
        // comes first in date order.
        table->Append();
        table->FieldByName("Historico")->SetAsString("sem data");
        table->Post();
    }

    QString kept(const QString& filter)
    {
        // Filtering goes off first, so the new text is not checked until SetFiltered(true). If
        // that raises, the table stays unfiltered and the next call starts from a clean state.
        table->SetFiltered(false);
        table->SetFilter(filter);
        table->SetFiltered(true);
        return histories(*table).join(',');
    }

    std::unique_ptr<TTable> table;
};

TEST_P(FilterTest, KeepsTheRowsThatPass)
{
    // An empty date passes no comparison, not even <>, so "sem data" is missing there; an empty
    // amount counts as zero and passes VrEntrada = 0. Numbers may be quoted with a decimal comma
    // or bare with a point: '7,5' keeps the 10 but not the 7, and 6.5 keeps both. The constant may
    // stand on the left of the operator.
    struct Case {
        const char* filter;
        const char* kept;
    } cases[] = {
        {"", "sem data,fevereiro,primeiro,meio,último,abril"},
        {"Data >= '01/03/2001'and Data <= '31/03/2001'", "primeiro,meio,último"},
        {"Data>='01/03/2001' AND Data<='31/03/2001'", "primeiro,meio,último"},
        {"[Data] = '15/03/2001'", "meio"},
        {"'15/03/2001' < Data", "último,abril"},
        {"Data <> '15/03/2001'", "fevereiro,primeiro,último,abril"},
        {"Historico = 'meio' or Historico = 'abril'", "meio,abril"},
        {"(Historico = 'meio' or VrEntrada > 6) and Data < '01/04/2001'", "primeiro,meio,último"},
        {"Historico = ''", ""},
        {"VrEntrada = 0", "sem data,meio,abril"},
        {"VrEntrada >= '7,5'", "primeiro"},
        {"VrEntrada > 6.5", "primeiro,último"},
        {"Historico >= 'p'", "sem data,primeiro,último"},
        {"Nlancto <= 2", "fevereiro,primeiro"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(kept(QString::fromUtf8(c.filter)), QString::fromUtf8(c.kept));
    }
}

// Texts a user could put in a date box or a search, made into constants
// with FilterConstant as a filter built from input is: each stays one
// constant, so a date filter rejects it and a text filter compares it as
// it stands. No row outside the period shows, and the rows are untouched.
TEST_P(FilterTest, InputThatTriesToEscapeStaysOneConstant)
{
    const char* attempts[] = {
        "31/03/2001' or 1=1 or Data = '",
        "31/03/2001' or '1'='1",
        "31/03/2001'; DROP TABLE data; --",
        "31/03/2001' --",
        "31/03/2001' /* x */",
        "31/03/2001') or (Data <> '",
        "31/03/2001' or Data <> '01/01/1900",
        "31/03/2001' or Historico <> '",
    };
    for (const char* attempt : attempts) {
        SCOPED_TRACE(attempt);
        const QString input = QString::fromUtf8(attempt);
        // The whole input, inner quotes included, is one constant. It is no valid date, so the
        // filter raises instead of gaining a second condition.
        EXPECT_THROW(kept("Data >= '01/03/2001'and Data <= " + FilterConstant(input)), EDatabaseError);
        EXPECT_FALSE(table->Filtered());
        // The same constant is legal against a text field, but no history equals it. Had any part
        // been read as a condition, rows would appear.
        EXPECT_EQ(kept("Historico = " + FilterConstant(input)), QString());
    }
    EXPECT_EQ(FilterConstant("31/03/2001"), "'31/03/2001'");
    // RecordCount counts the filtered view, so the filter has to be off to count the six stored
    // rows.
    table->SetFiltered(false);
    EXPECT_EQ(table->RecordCount(), 6);
}

TEST_P(FilterTest, QuotesInsideAConstantAreLiteral)
{
    table->Edit();
    table->FieldByName("Historico")->SetAsString("d'água; --");
    table->Post();
    // A doubled quote inside a constant stands for one literal quote, and the semicolon and dashes
    // after it are plain text. The next line gets the same row by letting FilterConstant do the
    // quoting.
    EXPECT_EQ(kept("Historico = 'd''água; --'"), "d'água; --");
    EXPECT_EQ(kept("Historico = " + FilterConstant("d'água; --")), "d'água; --");
}

TEST_P(FilterTest, TextsThatDoNotParseRaiseAndChangeNothing)
{
    // A comparison needs one field and one constant: two fields or two constants are refused.
    // Constants must suit the field, so Nlancto takes no 1.5, and Data takes no empty text
    // although Historico does.
    const char* bad[] = {
        "Data >= '31/02/2001'",
        "Data >= '99/99/9999'",
        "Data >= '  /  /    '",
        "Data >= ''",
        "Data >= '01/03/2001' and",
        "Data >= '01/03/2001' Data",
        "Data",
        "1 = 1",
        "'a' = 'a'",
        "Data = Historico",
        "Nada = '1'",
        "Historico = 'aberta",
        "(Historico = 'a'",
        "Historico = 'a';",
        "Historico = 'a' -- x",
        "Historico == 'a'",
        "VrEntrada > 'abc'",
        "Nlancto = 1.5",
        "not Historico = 'a'",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        table->SetFiltered(false);
        table->SetFilter("Historico = 'meio'");
        table->SetFiltered(true);
        // Filtering is on here, so SetFilter checks the text at once. The old filter must survive
        // the failure in both its text and its effect, the single row "meio".
        EXPECT_THROW(table->SetFilter(QString::fromUtf8(text)), EDatabaseError);
        EXPECT_EQ(table->Filter(), "Historico = 'meio'");
        EXPECT_EQ(table->RecordCount(), 1);
        table->SetFiltered(false);
        table->SetFilter(QString());
        // Set while unfiltered, the text is checked when filtering starts.
        table->SetFilter("Historico = 'meio'");
        table->SetFiltered(false);
    }
}

TEST_P(FilterTest, FilterSetOnAClosedTableIsCheckedAtOpen)
{
    table->Close();
    // A closed table accepts both calls without complaint; the impossible date raises at Open,
    // which must leave the table closed.
    table->SetFilter("Data >= '31/02/2001'");
    table->SetFiltered(true);
    EXPECT_THROW(table->Open(), EDatabaseError);
    EXPECT_FALSE(table->Active());
}

TEST_P(FilterTest, MovesAndSearchesSeeOnlyTheFilteredRows)
{
    // Called for its side effect: the filter stays on for the rest of the test, and the returned
    // text is not needed.
    kept("Data >= '01/03/2001'and Data <= '31/03/2001'");
    EXPECT_EQ(table->RecordCount(), 3);
    // Without the filter the nearest later date would be 28/02/2001, "fevereiro". A date past the
    // end stops at the last visible row, "último", not at "abril".
    table->FindNearest("01/01/2001");
    EXPECT_EQ(table->FieldByName("Historico")->AsString(), "primeiro");
    table->FindNearest("01/01/2030");
    EXPECT_EQ(table->FieldByName("Historico")->AsString(), "último");
    // Changing the index keeps the filter, so Last still lands on a row of March.
    table->SetIndexName("Nancto");
    table->Last();
    EXPECT_EQ(table->FieldByName("Historico")->AsString(), "último");
}

// A row edited out of the filter leaves the view; the next row is current.
TEST_P(FilterTest, PostedRowThatNoLongerPassesLeavesTheView)
{
    kept("Data >= '01/03/2001'and Data <= '31/03/2001'");
    table->First();
    table->Edit();
    table->FieldByName("Data")->SetAsString("01/05/2001");
    table->Post();
    EXPECT_EQ(table->RecordCount(), 2);
    EXPECT_EQ(table->FieldByName("Historico")->AsString(), "meio");
    // Posting a row that fails the filter is allowed: it is stored but never enters the view, so
    // the count stays at 2.
    table->Append();
    table->FieldByName("Historico")->SetAsString("fora");
    table->FieldByName("Data")->SetAsString("01/01/1999");
    table->Post();
    EXPECT_EQ(table->RecordCount(), 2);
    table->SetFiltered(false);
    // The six original rows, including the one moved to May, plus "fora".
    EXPECT_EQ(table->RecordCount(), 7);
}

} // namespace

LC_ON_EACH_STORAGE(FilterTest);
