/*
 * Runs the program as a child process with HOME and XDG_CONFIG_HOME set inside a temporary folder,
 * so that Run and Keys work on the same configuration.
 */
#include "admin_home.h"

#include "test_files.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <sys/resource.h>

AdminHome::AdminHome() : m_dir(newTestDir()) {}

QString AdminHome::Path(const QString& name) const
{
    return m_dir->filePath(name);
}

int AdminHome::Run(const QStringList& args, const QByteArray& input, qint64 writeLimit)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", m_dir->path());
    env.insert("XDG_CONFIG_HOME", m_dir->filePath("config"));
    p.setProcessEnvironment(env);
    if (writeLimit > 0)
        p.setChildProcessModifier([writeLimit] {
            // Set in the child before the program starts, so the test's own process keeps its
            // limits; an ignored signal stays ignored across exec.
            const rlimit limit{rlim_t(writeLimit), rlim_t(writeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
            signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead of killing
        });
    p.start(QStringLiteral(LC_ADMIN), args);
    p.write(input);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(120000));
    m_said = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    // A crash gives -1, which no exit code can be, so it cannot pass for a refusal.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QStringList AdminHome::Keys() const
{
    return QString::fromUtf8(readBytes(Path("config/livrocaixa/table-password"))).split(u'\n', Qt::SkipEmptyParts);
}
