// A process killed (SIGKILL) right after its loop of posts returned to the
// event loop loses none of the rows it posted, not even those of a loop
// that ended in an error.

#include "table_fixture.h"

#include <QProcess>

namespace {

class DurabilityTest : public TableFixture {};

TEST_F(DurabilityTest, KilledAfterTheLoopReturnedLosesNoPostedRow) {
    constexpr int kRows = 2500;
    QProcess child;
    child.start(QStringLiteral(LC_KILL_CHILD), {dir.path(), "Movtos.DB", kTestPassword, QString::number(kRows)});
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray said;
    while (!said.contains("posted") && child.waitForReadyRead(30000))
        said += child.readAllStandardOutput();
    ASSERT_TRUE(said.contains("posted")) << child.readAllStandardError().toStdString();
    child.kill();
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    auto t = openEntries();
    EXPECT_EQ(t->RecordCount(), kRows);
    t->Last();
    EXPECT_EQ(t->FieldByName("Historico")->AsString(), QStringLiteral("linha %1").arg(kRows));
}

} // namespace
