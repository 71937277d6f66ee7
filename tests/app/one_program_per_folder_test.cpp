// One program at a time on an installation's folder: a second program and
// the admin commands that write are refused while the first holds it, with
// who holds it, while a backup may still be taken; a program killed leaves
// a lock the next one takes over.
// The installation is the user's data folder, the one a program started
// without arguments and without tables beside it uses.

#include "program_process.h"

#include <QDir>
#include <QFileInfo>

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

} // namespace
