// Which calculator starts, and that it starts without a shell.

#include "platform/os/calculator.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// A PATH holding only the programs a test puts there.
class CalculatorPath : public testing::Test {
protected:
    // PATH is replaced as a whole, so a calculator installed on the machine cannot affect the
    // result.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(dir.path()));
    }
    void TearDown() override { qputenv("PATH", savedPath); }

    // A program that leaves its name and arguments in a marker file.
    void install(const QString& name, bool executable = true)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The interpreter has an absolute path and echo is built into the shell, so the script
        // runs although PATH names only the temporary directory.
        file.write("#!/bin/sh\necho \"$0 $*\" > \"" + QFile::encodeName(dir.filePath(QStringLiteral("started")))
                   + "\"\n");
        file.close();
        QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            mode |= QFile::ExeOwner;
        // This call replaces the whole permission set, which is why read and write are listed
        // beside the optional execute bit.
        file.setPermissions(mode);
    }

    QTemporaryDir dir;
    QByteArray savedPath;
};

TEST_F(CalculatorPath, PrefersTheDesktopCalculatorsInTheirOrder)
{
    install(QStringLiteral("xcalc"));
    install(QStringLiteral("galculator"));
    install(QStringLiteral("gnome-calculator"), false); // not runnable: skipped
    EXPECT_EQ(QFileInfo(FindCalculator()).fileName(), QStringLiteral("galculator"));
}

TEST_F(CalculatorPath, StartsTheFoundProgramDetachedWithoutArguments)
{
    install(QStringLiteral("kcalc"));
    ASSERT_TRUE(StartCalculator());
    const QString marker = dir.filePath(QStringLiteral("started"));
    QElapsedTimer waited;
    waited.start();
    // A detached program leaves nothing to wait on, so the marker is polled. Its size is tested
    // because the redirection creates the file empty before echo fills it; a missing file also
    // reports 0.
    while (QFileInfo(marker).size() == 0 && waited.elapsed() < 5000)
        QThread::msleep(20);
    QFile file(marker);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Without arguments "$0 $*" ends in a blank, which trimmed() drops with the newline; an
    // argument would remain and fail the comparison.
    EXPECT_EQ(file.readAll().trimmed(), QFile::encodeName(dir.filePath(QStringLiteral("kcalc"))));
}

TEST_F(CalculatorPath, NoCalculatorInstalledStartsNothing)
{
    EXPECT_TRUE(FindCalculator().isEmpty());
    EXPECT_FALSE(StartCalculator());
}

} // namespace
