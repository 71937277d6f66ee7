// A process killed (SIGKILL) right after its loop of posts returned to the
// event loop loses none of the rows it posted, not even those of a loop
// that ended in an error.

#include "table_fixture.h"

#include <QProcess>

namespace {

class DurabilityTest : public TableFixture {};

TEST_F(DurabilityTest, KilledAfterTheLoopReturnedLosesNoPostedRow)
{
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

// A program that ends without closing its tables still has its rows
// committed, and ends cleanly: the files close before the crypto library's
// own exit clean-up.
TEST_F(DurabilityTest, ProgramEndingWithoutClosingKeepsItsRows)
{
    constexpr int kRows = 300;
    QProcess child;
    child.start(QStringLiteral(LC_KILL_CHILD),
                {dir.path(), "Movtos.DB", kTestPassword, QString::number(kRows), "exit"});
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << child.readAllStandardError().toStdString();
    EXPECT_EQ(child.exitCode(), 0);

    auto t = openEntries();
    EXPECT_EQ(t->RecordCount(), kRows);
}

} // namespace
