// Preview builds: rows read on the user-interface thread before the build,
// OnPreview before the first page, the pages built on a thread of the
// report's own and picked up as they come, one build at a time.

#include "build_wait.h"
#include "sample_report.h"

#include "platform/report/qr_preview.h"

#include <QThread>

#include <atomic>
#include <memory>

#include <gtest/gtest.h>

namespace {

// Holds the building thread at the start of page `holdAt` (page numbers of
// the current run) while the gate is closed.
class HeldSample : public SampleReport {
public:
    explicit HeldSample(int holdAt)
    {
        report.SetOnStartPage([this, holdAt](TQuickRep*) {
            pageNo->SetCaption(QString("Página %1").arg(++startPages));
            buildThread = QThread::currentThread();
            if (startPages == holdAt)
                gate.Pass();
        });
        report.SetOnPreview([this](TQRPrinter* sender) {
            ++previews;
            pagesAtPreview = sender->PageCount();
            startPagesAtPreview = startPages;
            beforePrintsAtPreview = beforePrints;
            previewThread = QThread::currentThread();
            store = sender->shared_from_this();
        });
    }

    Gate gate;
    std::shared_ptr<TQRPrinter> store;
    int previews = 0;
    int pagesAtPreview = -1;
    int startPagesAtPreview = -1;
    int beforePrintsAtPreview = -1;
    QThread* previewThread = nullptr;
    std::atomic<QThread*> buildThread = nullptr;
};

TEST(PreviewBuild, OnPreviewRunsOnTheInterfaceThreadBeforeTheBuild)
{
    HeldSample sample(0);
    sample.SetRows(20);
    sample.report.Preview();
    ASSERT_TRUE(sample.store);
    EXPECT_EQ(sample.previews, 1);
    EXPECT_EQ(sample.pagesAtPreview, 0);
    EXPECT_EQ(sample.beforePrintsAtPreview, 0);
    EXPECT_EQ(sample.startPagesAtPreview, 0);
    EXPECT_EQ(sample.previewThread, QThread::currentThread());
    ASSERT_TRUE(WaitForBuild(*sample.store));
    EXPECT_EQ(sample.store->PageCount(), 4);
    EXPECT_NE(sample.buildThread.load(), QThread::currentThread());
    EXPECT_FALSE(sample.report.Building());
}

// The data set is read before OnPreview runs, on the user-interface
// thread, once a run; the build works from that copy.
TEST(PreviewBuild, RowsAreReadBeforeTheBuildOnTheInterfaceThread)
{
    SampleReport sample;
    struct Reading {
        int count = 0;
        QThread* thread = nullptr;
    } reading;
    class Watched : public MemoryData {
    public:
        Watched(Reading& reading) : MemoryData({"Name", "Amount"}, {{{"a", "1"}, {0, 1}}}), m_reading(reading) {}
        std::shared_ptr<const ReportRows> Snapshot(const QStringList& texts, const QStringList& numbers) override
        {
            ++m_reading.count;
            m_reading.thread = QThread::currentThread();
            return MemoryData::Snapshot(texts, numbers);
        }

    private:
        Reading& m_reading;
    };
    sample.report.SetDataSet([&] { return std::make_unique<Watched>(reading); });
    std::shared_ptr<TQRPrinter> store;
    int readsAtPreview = -1;
    sample.report.SetOnPreview([&](TQRPrinter* sender) {
        readsAtPreview = reading.count;
        store = sender->shared_from_this();
    });
    sample.report.Preview();
    EXPECT_EQ(readsAtPreview, 1);
    EXPECT_EQ(reading.thread, QThread::currentThread());
    ASSERT_TRUE(WaitForBuild(*store));
    EXPECT_EQ(reading.count, 1);
    EXPECT_EQ(store->Texts(1)[3].text, "a");
}

TEST(PreviewBuild, PagesAppearWhileTheBuildGoesOn)
{
    HeldSample sample(3);
    sample.SetRows(20);
    sample.gate.Close();
    int notices = 0;
    sample.report.Preview();
    QObject::connect(sample.store.get(), &TQRPrinter::PageCountChanged, [&] { ++notices; });
    ASSERT_TRUE(WaitUntil([&] { return sample.gate.Holding() && sample.store->PageCount() == 2; }));
    ASSERT_TRUE(WaitUntil([&] { return notices > 0; }));
    EXPECT_TRUE(sample.store->Building());
    EXPECT_EQ(sample.store->Texts(2).first().text, "Página 2");
    sample.gate.Open();
    ASSERT_TRUE(WaitForBuild(*sample.store));
    EXPECT_EQ(sample.store->PageCount(), 4);
}

TEST(PreviewBuild, RequestsDuringABuildAreIgnored)
{
    HeldSample sample(2);
    sample.SetRows(20);
    sample.gate.Close();
    sample.report.Preview();
    const auto first = sample.store;
    ASSERT_TRUE(WaitUntil([&] { return sample.gate.Holding(); }));
    EXPECT_TRUE(sample.report.Building());

    sample.report.Preview();
    EXPECT_EQ(sample.previews, 1);
    EXPECT_EQ(sample.store, first);

    sample.gate.Open();
    ASSERT_TRUE(WaitForBuild(*first));
    EXPECT_FALSE(sample.report.Building());

    // After the build, a new request makes a new store, numbered from 1.
    sample.report.Preview();
    EXPECT_EQ(sample.previews, 2);
    ASSERT_NE(sample.store, first);
    ASSERT_TRUE(WaitForBuild(*sample.store));
    EXPECT_EQ(sample.store->Texts(1).first().text, "Página 1");
    EXPECT_EQ(first->PageCount(), 4) << "the first store keeps its pages";
}

// A preview closed while its pages are still being built stops the build;
// the report is then free for the next request.
TEST(PreviewBuild, ClosingThePreviewStopsItsBuild)
{
    HeldSample sample(2);
    sample.SetRows(200);
    sample.gate.Close();
    auto preview = std::make_unique<TQRPreview>();
    sample.report.SetOnPreview([&](TQRPrinter* sender) { preview->SetQRPrinter(sender); });
    sample.report.Preview();
    ASSERT_TRUE(WaitUntil([&] { return sample.gate.Holding(); }));
    const std::weak_ptr<TQRPrinter> store = preview->QRPrinter()->shared_from_this();
    preview.reset();
    sample.gate.Open();
    ASSERT_TRUE(WaitUntil([&] { return !sample.report.Building(); }));
    EXPECT_TRUE(store.expired()) << "the store goes with its build and its preview";
    EXPECT_LT(sample.startPages, 10);
}

} // namespace
