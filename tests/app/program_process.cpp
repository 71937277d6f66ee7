/*
 * Runs the real executables in child processes whose home, configuration and data folders all lie
 * in one temporary folder. Environment() builds the variables that keep them there, and both
 * Admin() and StartProgram() apply it before starting. Admin() waits for the end and gives back a
 * result, while StartProgram() hands over a running process that the caller watches with the wait
 * functions and ends with Kill(). The waits poll with a time limit, so a program that does not
 * react fails a test instead of hanging it.
 */
#include "program_process.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <csignal>

ProgramHome::ProgramHome()
{
    // LC_TEST_TMP may name a folder that does not exist yet. It is made first because
    // QTemporaryDir creates only the last folder of its template.
    const QString base = qEnvironmentVariable("LC_TEST_TMP", QDir::tempPath());
    QDir().mkpath(base);
    m_home = std::make_unique<QTemporaryDir>(base + QStringLiteral("/programa-XXXXXX"));
}

QString ProgramHome::Path(const QString& relative) const
{
    return m_home->filePath(relative);
}

QString ProgramHome::UserDataFolder() const
{
    // Has to agree with XDG_DATA_HOME in Environment(): "dados" there, plus the program's own
    // folder name.
    return Path(QStringLiteral("dados/livrocaixa"));
}

QProcessEnvironment ProgramHome::Environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_home->path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), Path(QStringLiteral("dados")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("pt_BR.UTF-8"));
    return env;
}

int ProgramHome::Admin(const QStringList& args, const QByteArray& input, QString* errors) const
{
    QProcess admin;
    admin.setProcessEnvironment(Environment());
    admin.start(QStringLiteral(LC_ADMIN), args);
    admin.write(input);
    // Ends the tool's standard input once the buffered bytes are written, so a read past the given
    // lines meets end of file instead of waiting.
    admin.closeWriteChannel();
    if (!admin.waitForFinished(120000))
        return -1;
    if (errors)
        *errors = QString::fromLocal8Bit(admin.readAllStandardError());
    // A crash gives -1, as a timeout does, so neither is mistaken for an exit code of the tool.
    return admin.exitStatus() == QProcess::NormalExit ? admin.exitCode() : -1;
}

std::unique_ptr<QProcess> ProgramHome::StartProgram(const QStringList& args) const
{
    auto program = std::make_unique<QProcess>();
    program->setProcessEnvironment(Environment());
    program->start(QStringLiteral(LC_PROGRAM), args);
    program->waitForStarted();
    return program;
}

bool WaitForFile(const QString& path)
{
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(path) && clock.elapsed() < 30000)
        QThread::msleep(50);
    return QFileInfo::exists(path);
}

bool WaitForError(QProcess& process, const QString& text, QString* seen)
{
    QElapsedTimer clock;
    clock.start();
    // The text gathers in seen, so a message split over two reads is still found. The 200 ms wait
    // watches standard output, the default channel, and its limit makes the loop look at standard
    // error regularly.
    while (!seen->contains(text) && clock.elapsed() < 30000) {
        process.waitForReadyRead(200);
        *seen += QString::fromLocal8Bit(process.readAllStandardError());
    }
    return seen->contains(text);
}

void Kill(QProcess& process)
{
    // The state is checked first because processId() is 0 for a process that is not running, and
    // kill() with 0 would signal the test's own process group.
    if (process.state() != QProcess::NotRunning) {
        ::kill(pid_t(process.processId()), SIGKILL);
        process.waitForFinished(30000);
    }
}
