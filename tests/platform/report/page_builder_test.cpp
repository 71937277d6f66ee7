// Where the bands of a run print: page breaks at the bottom margin, the
// bands that open each page, the title on page 1, the summary at the end.

#include "preview_run.h"
#include "sample_report.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The texts of one page as "name@top:text", in printing order.
QStringList pageTexts(const TQRPrinter& store, int page)
{
    QStringList result;
    for (const PageText& text : store.Texts(page))
        result << QString("%1@%2:%3").arg(text.name).arg(text.box.top()).arg(text.text);
    return result;
}

struct BandingCase {
    int rows;
    QList<QStringList> pages; // each page's texts, as pageTexts gives them
};

class Banding : public testing::TestWithParam<BandingCase> {};

// Page 1: header 10, title 20, heading 30, rows from 40 (5 fit above the
// 90 mm limit); later pages: header 10, heading 20, rows from 30 (6 fit).
// Every text element sits 1 mm (header, title, summary) or 2 mm (heading,
// detail) below its band's top.
const BandingCase kBandingCases[] = {
    // No rows: one page, the detail band once with blank fields (nothing
    // printed), no column heading, totals 0.
    {0, {{"PageNo@11:Página 1", "Title@21:Report title", "Total@41:0"}}},
    {1,
     {{"PageNo@11:Página 1", "Title@21:Report title", "Heading@32:Name", "Name@42:row 1", "Amount@42:1",
       "Total@51:1"}}},
    // Four rows and the summary fill page 1 to the limit exactly.
    {4,
     {{"PageNo@11:Página 1", "Title@21:Report title", "Heading@32:Name", "Name@42:row 1", "Amount@42:1",
       "Name@52:row 2", "Amount@52:1", "Name@62:row 3", "Amount@62:1", "Name@72:row 4", "Amount@72:1", "Total@81:4"}}},
    // Five rows fill page 1; the summary goes to page 2, below the header
    // and the column heading.
    {5,
     {{"PageNo@11:Página 1", "Title@21:Report title", "Heading@32:Name", "Name@42:row 1", "Amount@42:1",
       "Name@52:row 2", "Amount@52:1", "Name@62:row 3", "Amount@62:1", "Name@72:row 4", "Amount@72:1", "Name@82:row 5",
       "Amount@82:1"},
      {"PageNo@11:Página 2", "Heading@22:Name", "Total@31:5"}}},
    {6,
     {{"PageNo@11:Página 1", "Title@21:Report title", "Heading@32:Name", "Name@42:row 1", "Amount@42:1",
       "Name@52:row 2", "Amount@52:1", "Name@62:row 3", "Amount@62:1", "Name@72:row 4", "Amount@72:1", "Name@82:row 5",
       "Amount@82:1"},
      {"PageNo@11:Página 2", "Heading@22:Name", "Name@32:row 6", "Amount@32:1", "Total@41:6"}}},
};

TEST_P(Banding, PrintsEachBandWhereItBelongs)
{
    SampleReport sample;
    sample.SetRows(GetParam().rows);
    const auto store = PreviewToEnd(sample.report);
    ASSERT_TRUE(store);
    ASSERT_EQ(store->PageCount(), GetParam().pages.size());
    for (int page = 1; page <= store->PageCount(); ++page)
        EXPECT_EQ(pageTexts(*store, page), GetParam().pages[page - 1]) << "page " << page;
}

INSTANTIATE_TEST_SUITE_P(Rows, Banding, testing::ValuesIn(kBandingCases));

// A long run: pages numbered in order, the column heading on every page,
// the title on page 1 only, the totals on the last page only, and every row
// exactly once, in order.
TEST(PageBuilder, LongRunKeepsEveryRowInOrder)
{
    SampleReport sample;
    sample.SetRows(100); // 5 + 15 * 6 = 95 on 16 pages, 5 more on page 17
    const auto store = PreviewToEnd(sample.report);
    ASSERT_EQ(store->PageCount(), 17);
    int nextRow = 1;
    for (int page = 1; page <= store->PageCount(); ++page) {
        QStringList names;
        int titles = 0, headings = 0, totals = 0;
        for (const PageText& text : store->Texts(page)) {
            if (text.name == "PageNo") {
                EXPECT_EQ(text.text, QString("Página %1").arg(page));
            }
            titles += text.name == "Title";
            headings += text.name == "Heading";
            totals += text.name == "Total";
            if (text.name == "Name") {
                EXPECT_EQ(text.text, QString("row %1").arg(nextRow++));
            }
        }
        EXPECT_EQ(titles, page == 1 ? 1 : 0) << "page " << page;
        EXPECT_EQ(headings, 1) << "page " << page;
        EXPECT_EQ(totals, page == 17 ? 1 : 0) << "page " << page;
    }
    EXPECT_EQ(nextRow, 101);
}

TEST(PageBuilder, WithoutFirstPageHeaderPageOneHasNone)
{
    SampleReport sample;
    sample.report.SetFirstPageHeader(false);
    sample.SetRows(6);
    const auto store = PreviewToEnd(sample.report);
    ASSERT_EQ(store->PageCount(), 2);
    // The title moves up into the header's place; page 1 still counts.
    EXPECT_EQ(pageTexts(*store, 1).first(), "Title@11:Report title");
    EXPECT_EQ(pageTexts(*store, 2).first(), "PageNo@11:Página 2");
}

TEST(PageBuilder, EmptyRunWithoutPrintIfEmptyHasNoPage)
{
    SampleReport sample;
    sample.report.SetPrintIfEmpty(false);
    const auto store = PreviewToEnd(sample.report);
    EXPECT_EQ(store->PageCount(), 0);
    EXPECT_EQ(sample.beforePrints, 1);
    EXPECT_EQ(sample.startPages, 0);
}

TEST(PageBuilder, BeforePrintCanStopTheRun)
{
    SampleReport sample;
    sample.SetRows(3);
    sample.report.SetBeforePrint([](TQuickRep*, bool& printReport) { printReport = false; });
    const auto store = PreviewToEnd(sample.report);
    EXPECT_EQ(store->PageCount(), 0);
    EXPECT_EQ(sample.startPages, 0);
}

// Sums are kept to the cent and print in the general number format.
struct SumCase {
    std::vector<double> amounts;
    QString total;
};

class Sums : public testing::TestWithParam<SumCase> {};

const SumCase kSumCases[] = {
    {{0.1, 0.2, 0.3}, "0,6"}, // binary drift never shows
    {{1234.5}, "1234,5"},     // no thousands separator, no trailing zero
    {{1000000.25, 0.75}, "1000001"},
    {{10, -90}, "-80"},
    {{1.005, 0.001}, "1,01"}, // each amount rounded to the cent as it is added
    {{0.1, -0.1}, "0"},
};

TEST_P(Sums, TotalPrintsKeptToTheCent)
{
    SampleReport sample;
    sample.SetAmounts(GetParam().amounts);
    const auto store = PreviewToEnd(sample.report);
    const QList<PageText> texts = store->Texts(store->PageCount());
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.last().name, "Total");
    EXPECT_EQ(texts.last().text, GetParam().total);
}

INSTANTIATE_TEST_SUITE_P(Amounts, Sums, testing::ValuesIn(kSumCases));

} // namespace
