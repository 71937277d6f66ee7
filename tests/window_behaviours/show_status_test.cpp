// The status line: each message stays a whole interval from the latest call.

#include "window_behaviours/show_status.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A status line as a window has it: its timer's own event empties the label.
struct StatusLine {
    explicit StatusLine(int interval)
    {
        timer.setInterval(interval);
        timer.setTimerType(Qt::PreciseTimer); // remainingTime() without the coarse timers' slack
        QObject::connect(&timer, &QTimer::timeout, &label, [this] { label.clear(); });
    }
    QLabel label;
    QTimer timer;
};

TEST(ShowStatus, SecondMessageShowsAtOnceAndRestartsTheFullInterval)
{
    StatusLine status(3000);
    ShowStatus(&status.timer, &status.label, QStringLiteral("Lançamento inserido com sucesso"));
    QTest::qWait(150);
    ShowStatus(&status.timer, &status.label, QStringLiteral("Lançamento salvo com sucesso"));
    EXPECT_EQ(status.label.text(), QStringLiteral("Lançamento salvo com sucesso"));
    EXPECT_TRUE(status.timer.isActive());
    EXPECT_GT(status.timer.remainingTime(), 2900); // counted from the second call
}

TEST(ShowStatus, MessageStaysUntilTheIntervalPassesWithoutANewCall)
{
    // The same rule at a short interval, so that the timer really runs out.
    StatusLine status(300);
    QElapsedTimer clock;
    clock.start();
    ShowStatus(&status.timer, &status.label, QStringLiteral("primeira"));
    QTest::qWait(150);
    ShowStatus(&status.timer, &status.label, QStringLiteral("segunda"));
    const qint64 second = clock.elapsed();
    QTest::qWait(200); // past the first call's interval, within the second's
    if (clock.elapsed() - second < 300) {
        EXPECT_EQ(status.label.text(), QStringLiteral("segunda"));
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return status.label.text().isEmpty(); }, 2000));
    EXPECT_GE(clock.elapsed() - second, 300);
}

} // namespace
