// Where the tables are looked for: the folder on the command line, else the
// program's folder when it holds a table, else the user's data folder.

#include "data/data_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    bool commandLine;       // a folder is given on the command line
    const char* tableThere; // a table file in the program's folder, "" for none
    const char* expected;   // "command line", "program" or "user"
};

TEST(DataFolder, TheFirstPlaceThatAppliesWins)
{
    const Case cases[] = {
        {"command line over tables next to the program", true, "Movtos.DB", "command line"},
        {"command line, program folder empty", true, "", "command line"},
        {"one table next to the program is enough", false, "TabSenha.DB", "program"},
        {"no table next to the program", false, "", "user"},
        {"an unrelated file next to the program", false, "leia-me.txt", "user"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir program;
        QTemporaryDir given;
        if (*c.tableThere) {
            QFile table(QDir(program.path()).filePath(QString::fromLatin1(c.tableThere)));
            ASSERT_TRUE(table.open(QIODevice::WriteOnly));
        }
        const QString expected = QString::fromLatin1(c.expected) == QLatin1String("command line") ? given.path() + u'/'
                                 : QString::fromLatin1(c.expected) == QLatin1String("program") ? program.path() + u'/'
                                                                                               : UserDataFolder();
        EXPECT_EQ(ChooseDataFolder(c.commandLine ? given.path() : QString(), program.path() + u'/'), expected);
    }
}

TEST(DataFolder, RelativeFolderComesBackAbsoluteWithItsSeparator)
{
    EXPECT_EQ(ChooseDataFolder(QStringLiteral("clientes/padaria"), QString()),
              QDir::current().absoluteFilePath(QStringLiteral("clientes/padaria")) + u'/');
}

TEST(DataFolder, UserFolderIsNamedForTheProgram)
{
    EXPECT_TRUE(UserDataFolder().endsWith(QStringLiteral("/livrocaixa/")));
    EXPECT_TRUE(QDir::isAbsolutePath(UserDataFolder()));
}

} // namespace
