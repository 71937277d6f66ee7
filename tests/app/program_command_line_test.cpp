// livrocaixa's command line: help, version and wrong calls end before any
// window (no display is needed for them), a name that opens no installation
// is said in a box, and options are never taken for the folder of the
// tables.

#include "program_process.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// A case's out and err are searched for as substrings, so a telling fragment is enough:
// "livrocaixa 1." matches whatever minor version follows.
struct EndsAtOnce {
    const char* name;
    QStringList args;
    int exitCode;
    const char* out; // expected on the standard output
    const char* err; // expected on the standard error
};

TEST(ProgramCommandLine, HelpVersionAndWrongCallsEndWithoutAWindow)
{
    ProgramHome home;
    const EndsAtOnce cases[] = {
        {"help", {"--help"}, 0, "uso: livrocaixa [OPÇÕES] [PASTA | ENDEREÇO]", ""},
        {"short help", {"-h"}, 0, "2  uso errado", ""},
        {"version", {"--version"}, 0, "livrocaixa 1.", ""},
        {"unknown option", {"--pasta=x"}, 2, "", "opção desconhecida: --pasta"},
        {"two folders", {home.Path("a"), home.Path("b")}, 2, "", "argumento a mais"},
    };
    for (const EndsAtOnce& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess program;
        QProcessEnvironment env = home.Environment();
        // A window would need this display: the program must not get that far.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(LC_PROGRAM), c.args);
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), c.exitCode);
        EXPECT_TRUE(QString::fromLocal8Bit(program.readAllStandardOutput()).contains(QString::fromUtf8(c.out)));
        EXPECT_TRUE(QString::fromLocal8Bit(program.readAllStandardError()).contains(QString::fromUtf8(c.err)));
    }
    EXPECT_FALSE(QDir(home.UserDataFolder()).exists());
}

// A name that opens no installation is said in a box as well as on the
// standard error: started from the desktop's menu or a file manager, the
// program has no terminal. The box holds the program until it is answered
// (the run under a window manager answers it); nothing is made or locked.
TEST(ProgramCommandLine, ANameThatOpensNoInstallationIsSaidInABox)
{
    ProgramHome home;
    const QString missing = home.Path(QStringLiteral("nao-existe"));
    const QString loose = home.Path(QStringLiteral("solto.txt")); // a file beside no tables
    {
        QFile file(loose);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const struct {
        QString given;
        const char* error;
    } cases[] = {
        {missing, "não existe"},
        {loose, "não é uma pasta nem um arquivo de uma instalação"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        std::unique_ptr<QProcess> program = home.StartProgram({c.given});
        QString seen;
        EXPECT_TRUE(WaitForError(*program, QString::fromUtf8(c.error), &seen)) << seen.toStdString();
        EXPECT_EQ(program->state(), QProcess::Running) << "the box holds the program";
        Kill(*program);
    }
    EXPECT_FALSE(QDir(missing).exists());
    EXPECT_FALSE(QDir(home.UserDataFolder()).exists());
}

TEST(ProgramCommandLine, OptionsAreNeverTakenForTheFolder)
{
    ProgramHome home;
    const QString dashed = home.Path(QStringLiteral("-pasta"));
    const QString plain = home.Path(QStringLiteral("empresa"));
    ASSERT_EQ(home.Admin({"init", "--", dashed}, "primeira\n"), 0);
    ASSERT_EQ(home.Admin({"init", plain}, "primeira\n"), 0);
    struct Opens {
        const char* name;
        QStringList args;
        QString folder;
    } const cases[] = {
        {"a folder named like an option, after --", {"--", dashed}, dashed},
        {"Qt's own option before the folder", {"-platform", "offscreen", plain}, plain},
    };
    for (const Opens& c : cases) {
        SCOPED_TRACE(c.name);
        // The started program inherits the test's current directory, so this one is set inside the
        // temporary home.
        QDir::setCurrent(home.Path(QString()));
        std::unique_ptr<QProcess> program = home.StartProgram(c.args);
        // The lock shows which folder the program took. The two cases use different folders, so a
        // lock left by the killed first program cannot satisfy the second wait.
        EXPECT_TRUE(WaitForFile(QDir(c.folder).filePath(QStringLiteral(".livrocaixa.lock"))));
        Kill(*program);
    }
    // A program that missed its folder argument would have fallen back on the user's data folder,
    // so that folder must not have appeared.
    EXPECT_FALSE(QDir(home.UserDataFolder()).exists());
}

// What a file manager hands over is the file that was opened: any file of
// an installation opens the installation's folder.
TEST(ProgramCommandLine, AFileOfAnInstallationOpensItsFolder)
{
    ProgramHome home;
    const QString folder = home.Path(QStringLiteral("empresa"));
    ASSERT_EQ(home.Admin({"init", folder}, "primeira\n"), 0);
    {
        QFile notes(QDir(folder).filePath(QStringLiteral("notas.txt")));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    }
    const QString link = home.Path(QStringLiteral("atalho.DB"));
    ASSERT_TRUE(QFile::link(QDir(folder).filePath(QStringLiteral("Movtos.DB")), link));
    const char* const files[] = {"empresa/Movtos.DB",   "empresa/empresa.db", "empresa/TabTotais.db",
                                 "empresa/TabSenha.DB", "empresa/notas.txt",  "atalho.DB"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        std::unique_ptr<QProcess> program = home.StartProgram({home.Path(QString::fromUtf8(file))});
        EXPECT_TRUE(WaitForFile(QDir(folder).filePath(QStringLiteral(".livrocaixa.lock"))));
        Kill(*program);
        QFile::remove(QDir(folder).filePath(QStringLiteral(".livrocaixa.lock")));
    }
    EXPECT_FALSE(QDir(home.UserDataFolder()).exists());
}

} // namespace
