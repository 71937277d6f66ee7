// livrocaixa-admin import-paradox, run as a user runs it: its exit codes, its
// summary on the standard output and its errors on the standard error.

#include "old_installation.h"
#include "test_files.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The two outputs are kept apart, so that a test can require one of them to be empty.
struct CommandRun {
    int exitCode;
    QString out;
    QString err;
};

// Each test gets a fresh old installation in "antiga". The folder "nova" is only named, never made
// here, so that its presence shows what the command did.
class ImportParadoxCommand : public testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(oldDir());
        writeOldInstallation(oldDir());
    }

    // The command with its own configuration folder, so that it makes (and
    // keys the tables with) a table password of its own.
    CommandRun admin(const QStringList& args) const
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_dir->path());
        env.insert("XDG_CONFIG_HOME", m_dir->filePath("config"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(LC_ADMIN_EXECUTABLE), QStringList{"import-paradox"} + args);
        // Nothing is ever typed to the command; a read of its standard input ends at once instead
        // of waiting for the timeout.
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
                QString::fromLocal8Bit(process.readAllStandardError())};
    }

    QString oldDir() const { return m_dir->filePath("antiga"); }
    QString newDir() const { return m_dir->filePath("nova"); }

    std::unique_ptr<QTemporaryDir> m_dir = newTestDir();
};

TEST_F(ImportParadoxCommand, PrintsTheSummaryAndRefusesToOverwriteWithoutReplace)
{
    // The three runs build on each other: the first fills the new folder, the second finds it
    // filled, the third replaces what it holds.
    const CommandRun first = admin({oldDir(), newDir(), "--password-shift", QString::number(kOldShift)});
    EXPECT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.startsWith("Importação concluída em " + newDir() + "\n")) << first.out.toStdString();
    EXPECT_TRUE(first.out.contains(QString::fromUtf8("  Movtos.DB: 7 lançamentos lidos, 7 gravados\n")));
    EXPECT_TRUE(first.out.contains(QString::fromUtf8("Entradas: 1.015,00 na tabela antiga, 1.015,00 na nova\n")));
    EXPECT_EQ(first.err, QString()); // no progress line when the standard error is not a terminal
    // The password file lands under the XDG_CONFIG_HOME set for the command, which shows that the
    // user's own configuration was not used.
    EXPECT_TRUE(QFileInfo::exists(m_dir->filePath("config/livrocaixa/table-password")));

    const CommandRun second = admin({oldDir(), newDir(), "--password-shift", "7"});
    // A folder that already has tables is a failure of the import, with code 1; wrong arguments
    // give 2.
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_TRUE(second.err.startsWith("livrocaixa-admin: a pasta " + newDir() + QString::fromUtf8(" já tem tabelas")))
        << second.err.toStdString();

    // Here one option stands before the folders and one after them, and both must be accepted. The
    // tables replaced are kept, and the summary says where.
    const CommandRun replaced = admin({"--replace", oldDir(), newDir(), "--password-shift", "7"});
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err.toStdString();
    EXPECT_TRUE(replaced.out.contains(QString::fromUtf8("As tabelas que estavam na pasta foram guardadas em ")));
}

TEST_F(ImportParadoxCommand, WrongArgumentsShowTheUsage)
{
    // In order: a single folder, a shift that is not a number, a shift of 256, an unknown option
    // with a value, a shift with its value left out, and an unknown option alone.
    for (const QStringList& args :
         {QStringList{oldDir()}, QStringList{oldDir(), newDir(), "--password-shift", "sete"},
          QStringList{oldDir(), newDir(), "--password-shift", "256"},
          QStringList{oldDir(), newDir(), "--deslocamento", "-1"}, QStringList{oldDir(), newDir(), "--password-shift"},
          QStringList{oldDir(), newDir(), "--substitui"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const CommandRun run = admin(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains("uso: livrocaixa-admin import-paradox [OPÇÕES] PASTA_ANTIGA PASTA_NOVA"))
            << run.err.toStdString();
        // The arguments must be judged before anything is written. The folder is also shared by
        // all the cases, so one that made it would fail the later ones too.
        EXPECT_FALSE(QFileInfo::exists(newDir()));
    }
}

} // namespace
