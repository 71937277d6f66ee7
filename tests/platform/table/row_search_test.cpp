// A search over every row of a file: texts found anywhere in a field with
// case and accents ignored, amounts to the cent in either amount field,
// dates in a range, all of them together; the rows in date order; the
// searched text taken as data whatever it holds; and the file as it stood
// when the search was made, whatever is written before it runs.

#include "table_fixture.h"

#include "platform/table/commit_scheduler.h"
#include "platform/table/row_search.h"

#include <thread>

namespace {

class RowSearchTest : public EachStorage {
protected:
    void SetUp() override
    {
        EachStorage::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        table = openEntries("Hstorico");
        struct Row {
            const char* date;
            const char* history;
            const char* document;
            double in;
            double out;
        };
        const Row rows[] = {
            {"10/03/2001", "Venda de MERCADORIAS à vista", "NF 8833", 1234.56, 0}, // 1
            {"05/01/2001", "Pagamento de fornecedor", "REC 1", 0, 1234.56},        // 2
            {"20/02/2001", "Água e luz", "nf 12", 0, 80.1},                        // 3
            {"", "agua mineral, 100% natural", "", 0.1, 0},                        // 4: no date
            {"15/04/2001", "Depósito d'água", "Ação", 0, 0.3},                     // 5
            {"01/05/2001", "x' OR '1'='1", "", 10, 0},                             // 6
        };
        for (const Row& r : rows) {
            table->Append();
            table->FieldByName("Data")->SetAsString(QString::fromUtf8(r.date));
            table->FieldByName("Historico")->SetAsString(QString::fromUtf8(r.history));
            table->FieldByName("Docto")->SetAsString(QString::fromUtf8(r.document));
            if (r.in != 0)
                table->FieldByName("VrEntrada")->SetAsFloat(r.in);
            if (r.out != 0)
                table->FieldByName("VrSaida")->SetAsFloat(r.out);
            table->Post();
        }
    }

    static RowCondition contains(const char* field, const QString& text)
    {
        return {RowCondition::Kind::Contains, {QString::fromUtf8(field)}, text, {}, {}};
    }
    static RowCondition between(const QStringList& fields, std::optional<qint64> low, std::optional<qint64> high)
    {
        return {RowCondition::Kind::Between, fields, {}, low, high};
    }
    static qint64 day(int y, int m, int d) { return QDate(y, m, d).toJulianDay(); }

    // The numbers of the entries found, in the order found, as "3 1".
    QString found(std::vector<RowCondition> conditions)
    {
        RowSearch search(*table, std::move(conditions), table->FieldByName("Data"), {table->FieldByName("Nlancto")});
        const std::shared_ptr<const RowsReader> rows = search.Run();
        QStringList numbers;
        for (int r = 0; r < rows->RowCount(); ++r)
            numbers << rows->DisplayText(r, 0);
        return numbers.join(u' ');
    }

    std::unique_ptr<TTable> table;
};

TEST_P(RowSearchTest, FindsWhatEachConditionAsksInDateOrder)
{
    const QStringList amounts{"VrEntrada", "VrSaida"};
    const struct {
        const char* name;
        std::vector<RowCondition> conditions;
        const char* expected;
    } cases[] = {
        {"a word inside, another case", {contains("Historico", "mercadorias")}, "1"},
        {"accents ignored both ways, no date first", {contains("Historico", "ÁGUA")}, "4 3 5"},
        {"the folded word of a document", {contains("Docto", "NF")}, "3 1"},
        {"accents in a document", {contains("Docto", "acao")}, "5"},
        {"one amount, in or out", {between(amounts, 123456, 123456)}, "2 1"},
        {"a cent apart is another amount", {between(amounts, 123455, 123455)}, ""},
        {"a range of amounts", {between(amounts, 10, 8010)}, "4 3 5 6"},
        {"an empty amount is no zero", {between(amounts, 0, 0)}, ""},
        {"up to an amount", {between(amounts, std::nullopt, 30)}, "4 5"},
        {"a period", {between({"Data"}, day(2001, 2, 1), day(2001, 4, 15))}, "3 1 5"},
        {"from a day on", {between({"Data"}, day(2001, 4, 1), std::nullopt)}, "5 6"},
        {"all together",
         {contains("Historico", "agua"), between({"Data"}, day(2001, 1, 1), std::nullopt), between(amounts, 30, 30)},
         "5"},
        {"nothing matches", {contains("Historico", "aluguel")}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(found(c.conditions), QString::fromUtf8(c.expected));
    }
}

TEST_P(RowSearchTest, ASearchedTextIsDataWhateverItHolds)
{
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"%", "4"},           // no pattern: the per cent sign itself
        {"_", ""},            // nor a single-character wildcard
        {"d'água", "5"},      // a quote inside
        {"' OR '1'='1", "6"}, // found as the text it is, in the one entry holding it
        {"\"; DROP TABLE data; --", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(found({contains("Historico", QString::fromUtf8(c.text))}), QString::fromUtf8(c.expected));
    }
    EXPECT_EQ(table->RecordCount(), 6);
}

TEST_P(RowSearchTest, RunsOnAnotherThreadOnTheFileAsItWasWhenMade)
{
    // A pending post is committed and seen; what is written afterwards is not.
    addEntry(*table, "02/01/2001", "Mercadorias em consignação", 5);
    RowSearch search(*table, {contains("Historico", "mercadorias")}, table->FieldByName("Data"),
                     {table->FieldByName("Nlancto"), table->FieldByName("Historico")});
    addEntry(*table, "03/01/2001", "Mercadorias devolvidas", 0, 5);
    CommitPendingWrites();
    std::shared_ptr<const RowsReader> rows;
    std::thread worker([&] { rows = search.Run(); });
    worker.join();
    ASSERT_EQ(rows->RowCount(), 2);
    EXPECT_EQ(rows->DisplayText(0, 1), QStringLiteral("Mercadorias em consignação"));
    EXPECT_EQ(rows->DisplayText(1, 1), QStringLiteral("Venda de MERCADORIAS à vista"));
}

TEST_P(RowSearchTest, AFieldTheFileLacksIsAnError)
{
    EXPECT_THROW(found({contains("Observacao", "x")}), EDatabaseError);
}

} // namespace

LC_ON_EACH_STORAGE(RowSearchTest);
