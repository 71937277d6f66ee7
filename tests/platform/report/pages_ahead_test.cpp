// Pages placed on a worker ahead of the painting are the pages the store
// places itself; a print stopped early leaves no worker waiting. Texts known
// to fit without measuring them do fit.

#include "preview_run.h"
#include "sample_report.h"

#include "platform/report/pages_ahead.h"
#include "platform/report/report_layout.h"
#include "platform/report/text_lines.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<TQRPrinter> sampleStore(int rows)
{
    SampleReport sample;
    sample.SetRows(rows);
    return PreviewToEnd(sample.report);
}

TEST(PagesAheadTest, GivesEveryPageAsTheStorePlacesIt)
{
    const auto store = sampleStore(40);
    ASSERT_GT(store->PageCount(), 5);
    for (const int first : {1, 4}) {
        PagesAhead ahead(store, first);
        for (int number = first; number <= store->PageCount(); ++number) {
            const std::vector<PageItem> taken = ahead.Take();
            const std::vector<PageItem> placed = store->PlacedPage(number);
            ASSERT_EQ(taken.size(), placed.size()) << "page " << number;
            for (size_t i = 0; i < placed.size(); ++i) {
                EXPECT_EQ(taken[i].text, placed[i].text) << "page " << number << ", item " << i;
                EXPECT_EQ(taken[i].box, placed[i].box) << "page " << number << ", item " << i;
                EXPECT_EQ(taken[i].clip, placed[i].clip) << "page " << number << ", item " << i;
            }
        }
    }
}

TEST(PagesAheadTest, StopsWhenThePrintEndsEarly)
{
    const auto store = sampleStore(200);
    for (const int taken : {0, 1, 3}) {
        PagesAhead ahead(store, 1);
        for (int i = 0; i < taken; ++i)
            ahead.Take();
    } // the worker, waiting with its pages ahead, is stopped and joined here
}

TEST(TextLinesTest, ATextThatSurelyFitsIsNoWiderThanItsBox)
{
    const auto store = sampleStore(3);
    const TextLines lines(store->Layout());
    struct Case {
        QString text;
        bool fits; // at (letters + 1) times the widest letter
    };
    const Case cases[] = {
        {"", true},
        {"NF 1234", true},
        {"WWWWWWWW", true},
        {"Água e esgoto, São João", true},
        {"1.234.567,89", true},
        {QString::fromUtf8("漢字"), false}, // a fallback font's letters
        {QString::fromUtf8("😀"), false},
    };
    for (const Case& c : cases) {
        // The widest a text of that many letters could surely be.
        double room = 0;
        for (double width = 0.5; !lines.FitsSurely(QString(c.text.size(), u'x'), 0, width); width += 0.5)
            room = width + 0.5;
        EXPECT_EQ(lines.FitsSurely(c.text, 0, room), c.fits) << c.text.toStdString();
        if (lines.FitsSurely(c.text, 0, room)) {
            EXPECT_LE(lines.Width(c.text, 0), room) << c.text.toStdString();
        }
        EXPECT_FALSE(lines.FitsSurely(c.text + u'x', 0, room)) << c.text.toStdString();
    }
}

} // namespace
