// One program at a time on an installation's folder: a second program and
// the admin commands that write are refused while the first holds it, with
// who holds it, while a backup may still be taken; a program killed leaves
// a lock the next one takes over. What a killed command or another
// installation left in the folder is put right before the tables open.
// The installation is the user's data folder, the one a program started
// without arguments and without tables beside it uses, or one named on the
// command line.

#include "program_process.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

namespace {

TEST(OneProgramPerFolder, SecondProgramAndWritingCommandsAreRefusedUntilTheFirstIsGone)
{
    ProgramHome home;
    const QString folder = home.UserDataFolder();
    ASSERT_EQ(home.Admin({"init", folder}, "primeira\n"), 0);

    std::unique_ptr<QProcess> first = home.StartProgram({});
    ASSERT_TRUE(WaitForFile(QDir(folder).filePath(QStringLiteral(".livrocaixa.lock"))));
    const QString holder = QStringLiteral("em uso por livrocaixa (processo %1 do usuário %2 no computador ")
                               .arg(first->processId())
                               .arg(QFileInfo(folder).owner());

    std::unique_ptr<QProcess> second = home.StartProgram({});
    QString seen;
    EXPECT_TRUE(WaitForError(*second, holder, &seen)) << seen.toStdString();
    Kill(*second);

    // Reading is allowed: a backup is taken while the program has the folder.
    const QString archive = home.Path(QStringLiteral("copia.tar"));
    QString errors;
    ASSERT_EQ(home.Admin({"backup", folder, archive}, {}, &errors), 0) << errors.toStdString();

    const struct {
        QStringList args;
        QByteArray input;
    } writing[] = {
        {{"restore", archive, folder}, {}},
        {{"passwd", folder}, "primeira\nsegunda\n"},
        {{"demo", folder}, {}},
        {{"rekey", folder}, "chave nova\n"},
        {{"init", folder}, "outra\n"},
    };
    for (const auto& command : writing) {
        SCOPED_TRACE(command.args.join(u' ').toStdString());
        EXPECT_EQ(home.Admin(command.args, command.input, &errors), 1);
        EXPECT_TRUE(errors.contains(holder) || errors.contains(QStringLiteral("já tem tabelas")))
            << errors.toStdString();
    }

    Kill(*first); // its lock stays behind, stale
    EXPECT_EQ(home.Admin({"passwd", folder}, "primeira\nsegunda\n"), 0);
}

TEST(OneProgramPerFolder, AnInitKilledOnceItsSwitchIsDecidedLeavesTablesTheProgramFinds)
{
    if (QStandardPaths::findExecutable("strace").isEmpty())
        GTEST_SKIP() << "needs strace to kill init at its switch";
    ProgramHome home;
    const QString folder = home.Path(QStringLiteral("empresa"));
    // Killed at the first rename of its switch, right after its journal: no table is in place yet.
    QProcess init;
    init.setProcessEnvironment(home.Environment());
    init.start(QStringLiteral("strace"), {"-f", "-qq", "-o", "/dev/null", "-e", "inject=rename:signal=KILL:when=1",
                                          QStringLiteral(LC_ADMIN), "init", folder});
    init.write("primeira\n");
    init.closeWriteChannel();
    ASSERT_TRUE(init.waitForFinished(60000));
    ASSERT_TRUE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral(".livrocaixa-troca"))));
    ASSERT_FALSE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("TabSenha.DB"))));

    std::unique_ptr<QProcess> program = home.StartProgram({folder});
    ASSERT_TRUE(WaitForFile(QDir(folder).filePath(QStringLiteral(".livrocaixa.lock"))));
    for (int waited = 0; waited < 100 && QFileInfo::exists(QDir(folder).filePath(QStringLiteral(".livrocaixa-troca")));
         ++waited)
        QThread::msleep(100);
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral(".livrocaixa-troca"))));
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("TabSenha.DB"))));
    EXPECT_EQ(program->state(), QProcess::Running);
    const QString errors = QString::fromLocal8Bit(program->readAllStandardError());
    EXPECT_FALSE(errors.contains(QStringLiteral("não tem as tabelas"))) << errors.toStdString();
    Kill(*program);
}

TEST(OneProgramPerFolder, AJournalOfAnotherTableIsSetAsideBeforeTheProgramOpensTheTables)
{
    ProgramHome home;
    const QString folder = home.Path(QStringLiteral("empresa"));
    ASSERT_EQ(home.Admin({"init", folder}, "primeira\n"), 0);
    ASSERT_EQ(home.Admin({"demo", folder}), 0);
    const QString table = QDir(folder).filePath(QStringLiteral("Movtos.DB"));
    const qint64 size = QFileInfo(table).size();
    // A hot journal of a larger table of another installation: its header
    // (3072 pages before its transaction), one sector, then its copy of that
    // table's first page, which starts with that table's own salt.
    QByteArray journal = QByteArray::fromHex("d9d505f920a163d7"
                                             "00000001"
                                             "00000000"
                                             "00000c00"
                                             "00000200"
                                             "00001000");
    journal.resize(512, '\0');
    journal += QByteArray::fromHex("00000001") + QByteArray(4096, 'x') + QByteArray(4, '\0');
    QFile file(table + QStringLiteral("-journal"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(journal);
    file.close();

    std::unique_ptr<QProcess> program = home.StartProgram({folder});
    QString seen;
    EXPECT_TRUE(WaitForError(*program,
                             QStringLiteral("O arquivo Movtos.DB-journal, ao lado da tabela Movtos.DB, "
                                            "não pertence a ela"),
                             &seen))
        << seen.toStdString();
    Kill(*program);
    EXPECT_FALSE(QFileInfo::exists(table + QStringLiteral("-journal")));
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("arquivos-alheios-*")}, QDir::Dirs).size(), 1);
    EXPECT_EQ(QFileInfo(table).size(), size);
    EXPECT_EQ(home.Admin({"check", folder}), 0);
}

} // namespace
