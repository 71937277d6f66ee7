// The preview control: page number and zoom within their limits, the page
// centred when smaller than the control, pages shown as soon as they exist.

#include "build_wait.h"
#include "sample_report.h"

#include "platform/report/qr_preview.h"
#include "platform/report/report_units.h"

#include <QImage>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// A preview control of the preview window's size showing a sample report
// of `rows` rows (1 row: one page; 27 rows: five pages).
class PreviewOf {
public:
    explicit PreviewOf(int rows, int holdAt = 0)
    {
        preview.resize(777, 481);
        preview.show();
        sample.SetRows(rows);
        sample.report.SetOnStartPage([this, holdAt](TQuickRep*) {
            sample.pageNo->SetCaption(QString("Página %1").arg(++sample.startPages));
            if (sample.startPages == holdAt)
                gate.Pass();
        });
        sample.report.SetOnPreview([this](TQRPrinter* sender) { preview.SetQRPrinter(sender); });
        if (holdAt)
            gate.Close();
        sample.report.Preview();
    }
    ~PreviewOf()
    {
        gate.Open();
        WaitUntil([this] { return !sample.report.Building(); });
    }
    void finish() { WaitForBuild(*preview.QRPrinter()); }
    QColor centre()
    {
        return preview.viewport()->grab().toImage().pixelColor(preview.viewport()->width() / 2,
                                                               preview.viewport()->height() / 2);
    }

    SampleReport sample;
    Gate gate;
    TQRPreview preview;
};

struct PageCase {
    int rows;
    int from;     // page shown first
    int request;  // PageNumber written
    int expected; // PageNumber after
};

class PageNumberLimits : public testing::TestWithParam<PageCase> {};

const PageCase kPageCases[] = {
    // One page: first, previous, next and last all stay on page 1.
    {1, 1, 1, 1},
    {1, 1, 0, 1},
    {1, 1, 2, 1},
    // Five pages: on page 3, previous 2, next 4, last 5, first 1.
    {27, 3, 2, 2},
    {27, 3, 4, 4},
    {27, 3, 5, 5},
    {27, 3, 1, 1},
    // Past either end: nothing changes.
    {27, 5, 6, 5},
    {27, 1, 0, 1},
    {27, 3, -1, 3},
};

TEST_P(PageNumberLimits, StayWithinThePagesThatExist)
{
    PreviewOf view(GetParam().rows);
    view.finish();
    ASSERT_EQ(view.preview.QRPrinter()->PageCount(), GetParam().rows == 1 ? 1 : 5);
    view.preview.SetPageNumber(GetParam().from);
    ASSERT_EQ(view.preview.PageNumber(), GetParam().from);
    view.preview.SetPageNumber(GetParam().request);
    EXPECT_EQ(view.preview.PageNumber(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageNumberLimits, testing::ValuesIn(kPageCases));

TEST(QRPreview, ZoomTakesTwoToTwoThousandOnly)
{
    PreviewOf view(1);
    const struct {
        int request;
        int expected;
    } cases[] = {{150, 150}, {2, 2}, {2000, 2000}, {1, 2000}, {2001, 2000}, {0, 2000}, {-100, 2000}, {100, 100}};
    for (const auto& c : cases) {
        view.preview.SetZoom(c.request);
        EXPECT_EQ(view.preview.Zoom(), c.expected) << c.request;
    }
}

TEST(QRPreview, SmallPageIsCentredLargePageScrolls)
{
    PreviewOf view(1); // a 100 x 100 mm paper: 378 pixels square at 100 %
    view.finish();
    const QSize room = view.preview.viewport()->size();
    const int atFull = qRound(100 * kScreenPixelsPerMm);

    view.preview.SetZoom(50);
    const QSize small = view.preview.PageSizeOnScreen();
    EXPECT_EQ(small, QSize(qRound(atFull / 2.0), qRound(atFull / 2.0)));
    EXPECT_EQ(view.preview.PageOrigin(),
              QPoint((room.width() - small.width()) / 2, (room.height() - small.height()) / 2));
    EXPECT_EQ(view.preview.verticalScrollBar()->maximum(), 0);

    view.preview.SetZoom(400); // larger than the control both ways
    const QSize large = view.preview.PageSizeOnScreen();
    EXPECT_EQ(large, QSize(atFull * 4, atFull * 4));
    EXPECT_EQ(view.preview.horizontalScrollBar()->maximum(), large.width() - room.width());
    EXPECT_EQ(view.preview.verticalScrollBar()->maximum(), large.height() - room.height());
    view.preview.verticalScrollBar()->setValue(300);
    EXPECT_EQ(view.preview.PageOrigin(), QPoint(0, -300));
}

TEST(QRPreview, ChangingPageReturnsTheScrollBarsToTheTopLeft)
{
    PreviewOf view(27);
    view.finish();
    view.preview.SetZoom(400);
    view.preview.horizontalScrollBar()->setValue(20);
    view.preview.verticalScrollBar()->setValue(300);
    ASSERT_EQ(view.preview.verticalScrollBar()->value(), 300);
    view.preview.SetPageNumber(2);
    EXPECT_EQ(view.preview.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(view.preview.verticalScrollBar()->value(), 0);
}

// Page 1 shows as soon as it exists; the last page is the last built so far.
TEST(QRPreview, ShowsPagesAsTheyAreBuilt)
{
    PreviewOf view(27, 1);
    ASSERT_TRUE(WaitUntil([&] { return view.gate.Holding(); }));
    EXPECT_EQ(view.preview.QRPrinter()->PageCount(), 0);
    EXPECT_NE(view.centre(), QColor(Qt::white)) << "no page yet: the desk shows";
    EXPECT_EQ(view.preview.PageNumber(), 1);

    view.gate.Open();
    ASSERT_TRUE(WaitUntil([&] { return view.preview.QRPrinter()->PageCount() >= 1; }));
    EXPECT_EQ(view.centre(), QColor(Qt::white));
}

TEST(QRPreview, LastPageWhileBuildingIsTheLastBuiltSoFar)
{
    PreviewOf view(27, 4);
    ASSERT_TRUE(WaitUntil([&] { return view.gate.Holding() && view.preview.QRPrinter()->PageCount() == 3; }));
    view.preview.SetPageNumber(view.preview.QRPrinter()->PageCount());
    EXPECT_EQ(view.preview.PageNumber(), 3);
    view.preview.SetPageNumber(4);
    EXPECT_EQ(view.preview.PageNumber(), 3);
}

TEST(QRPreview, AttachingAStoreGoesToPageOne)
{
    PreviewOf view(27);
    view.finish();
    view.preview.SetPageNumber(4);
    TQRPreview other;
    other.SetQRPrinter(view.preview.QRPrinter());
    view.preview.SetQRPrinter(view.preview.QRPrinter());
    EXPECT_EQ(view.preview.PageNumber(), 1);
    EXPECT_EQ(other.PageNumber(), 1);
}

} // namespace
