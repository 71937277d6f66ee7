// livrocaixa-admin at its prompts on a real (pseudo-)terminal: init's
// password prompt turns the echo off, and the program ended there (Ctrl-C, kill)
// leaves the echo back on and no folder behind; the offer of another table
// password is taken up there, and so is rekey's question about the copies
// the folder keeps.

#include "data/table_layouts.h"
#include "platform/table/table_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

class PromptOnTerminal : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    }
    void TearDown() override
    {
        close(master);
        close(slave);
    }

    // Starts `livrocaixa-admin init <folder>` with the terminal as its
    // controlling terminal and standard streams.
    pid_t startInit() { return start("init"); }

    // The same for another command on the folder.
    pid_t start(const char* command)
    {
        const QByteArray admin = LC_ADMIN;
        const QByteArray folderArg = QFile::encodeName(folder());
        const QByteArray homeDir = QFile::encodeName(home.path());
        const QByteArray config = QFile::encodeName(home.filePath("config"));
        const pid_t pid = fork();
        if (pid == 0) {
            setsid();
            ioctl(slave, TIOCSCTTY, 0);
            dup2(slave, 0);
            dup2(slave, 1);
            dup2(slave, 2);
            close(master);
            setenv("HOME", homeDir.constData(), 1);
            setenv("XDG_CONFIG_HOME", config.constData(), 1);
            execl(admin.constData(), admin.constData(), command, folderArg.constData(), nullptr);
            _exit(127);
        }
        return pid;
    }

    // Reads what the program writes until `text` has come, for at most 60 s.
    bool waitFor(const QByteArray& text)
    {
        QElapsedTimer clock;
        clock.start();
        while (!seen.contains(text) && clock.elapsed() < 60000) {
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, 200) > 0) {
                char buffer[256];
                const ssize_t n = read(master, buffer, sizeof buffer);
                if (n > 0)
                    seen.append(buffer, n);
            }
        }
        return seen.contains(text);
    }

    bool echoOn() const
    {
        termios now{};
        tcgetattr(slave, &now);
        return (now.c_lflag & ECHO) != 0;
    }

    QString folder() const { return home.filePath("nova/instalacao"); }

    // Runs livrocaixa-admin in the same home without a terminal.
    int run(const QStringList& args, const QByteArray& input = {})
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(LC_ADMIN), args);
        p.write(input);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(60000));
        return p.exitCode();
    }

    QTemporaryDir home;
    int master = -1;
    int slave = -1;
    QByteArray seen;
};

TEST_F(PromptOnTerminal, EndedAtThePromptLeavesTheEchoOnAndNoFolder)
{
    struct Case {
        const char* what;
        std::function<void(pid_t)> end;
        int signal;
    } cases[] = {
        {"Ctrl-C typed", [this](pid_t) { ASSERT_EQ(write(master, "\x03", 1), 1); }, SIGINT},
        {"killed", [](pid_t pid) { kill(pid, SIGTERM); }, SIGTERM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seen.clear();
        ASSERT_TRUE(echoOn());
        const pid_t pid = startInit();
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(waitFor("Senha do primeiro acesso: ")) << seen.toStdString();
        // The prompt is up; the echo goes off right after it is written.
        QElapsedTimer clock;
        clock.start();
        while (echoOn() && clock.elapsed() < 10000)
            usleep(10000);
        EXPECT_FALSE(echoOn());
        c.end(pid);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
        EXPECT_TRUE(echoOn());
        EXPECT_FALSE(QFileInfo::exists(home.filePath("nova")));
    }
}

// On a terminal, init offers to leave the default table password; taken
// up, the new one becomes the setting and keys the new tables.
TEST_F(PromptOnTerminal, InitOffersAnotherTablePassword)
{
    const pid_t pid = startInit();
    ASSERT_GT(pid, 0);
    const struct {
        const char* prompt;
        const char* answer;
        bool secret; // typed with the echo off
    } dialogue[] = {
        {"Senha do primeiro acesso: ", "primeira\n", true},
        {"Repita a senha: ", "primeira\n", true},
        {"[s/N] ", "s\n", false},
        {"Nova senha das tabelas: ", "chave da empresa\n", true},
        {"Repita a senha: ", "chave da empresa\n", true},
    };
    for (const auto& step : dialogue) {
        ASSERT_TRUE(waitFor(step.prompt)) << seen.toStdString();
        seen.clear();
        // Turning the echo off drops what was typed before: wait for it.
        QElapsedTimer clock;
        clock.start();
        while (step.secret && echoOn() && clock.elapsed() < 10000)
            usleep(10000);
        ASSERT_EQ(write(master, step.answer, strlen(step.answer)), ssize_t(strlen(step.answer)));
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(echoOn());
    waitFor("Tabelas criadas");
    EXPECT_FALSE(seen.contains("senha padrão")) << seen.toStdString();

    QFile setting(home.filePath("config/livrocaixa/table-password"));
    ASSERT_TRUE(setting.open(QIODevice::ReadOnly));
    EXPECT_EQ(setting.readLine().trimmed(), QByteArray("chave da empresa"));
    EXPECT_EQ(TableFile::open(QDir(folder()).filePath(kSenhaFile), {QStringLiteral("chave da empresa")})->rowCount(),
              1);
}

// On a terminal, rekey asks about the copies the folder keeps; Enter
// takes the default, which gives them the new password too.
TEST_F(PromptOnTerminal, RekeyAsksAboutTheCopiesTheFolderKeeps)
{
    ASSERT_EQ(run({"init", folder()}, "primeira\n"), 0);
    QDir().mkpath(QDir(folder()).filePath("backups"));
    ASSERT_EQ(run({"backup", folder(), QDir(folder()).filePath("backups/livrocaixa-2024-03-01.tar")}), 0);
    const pid_t pid = start("rekey");
    ASSERT_GT(pid, 0);
    const struct {
        const char* prompt;
        const char* answer;
        bool secret; // typed with the echo off
    } dialogue[] = {
        {"Nova senha das tabelas: ", "chave da empresa\n", true},
        {"Repita a senha: ", "chave da empresa\n", true},
        {"Cópias feitas antes desta troca, que abrem com a senha atual: 1 cópia automática em backups. "
         "Recifrá-las com a nova senha (r), apagá-las (a) ou deixá-las como estão (m)? [r] ",
         "\n", false},
    };
    for (const auto& step : dialogue) {
        ASSERT_TRUE(waitFor(step.prompt)) << seen.toStdString();
        seen.clear();
        QElapsedTimer clock;
        clock.start();
        while (step.secret && echoOn() && clock.elapsed() < 10000)
            usleep(10000);
        ASSERT_EQ(write(master, step.answer, strlen(step.answer)), ssize_t(strlen(step.answer)));
    }
    EXPECT_TRUE(waitFor("As cópias feitas antes (1 cópia automática em backups) também têm a nova senha."))
        << seen.toStdString();
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(echoOn());
}

} // namespace
