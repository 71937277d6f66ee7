// Entry point of the engine tests: a QCoreApplication (the engine commits
// when the event loop is about to wait), Brazilian number settings (the
// program's users'), and a private home folder, so that the configuration
// and the table password of a test never touch the user's nor another test
// program's.

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const QByteArray base = qgetenv("LC_TEST_TMP");
    if (!base.isEmpty())
        QDir().mkpath(QString::fromLocal8Bit(base));
    QTemporaryDir home(base.isEmpty() ? QDir::tempPath() + QStringLiteral("/lc-home-XXXXXX")
                                      : QString::fromLocal8Bit(base) + QStringLiteral("/home-XXXXXX"));
    qputenv("HOME", QFile::encodeName(home.path()));
    QStandardPaths::setTestModeEnabled(true);
    qputenv("LC_ALL", "pt_BR.UTF-8");
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
