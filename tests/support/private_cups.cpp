/*
 * Writes a cupsd configuration into a temporary folder, runs the daemon as a child process and
 * drives it through the CUPS command-line tools. Start() writes the two configuration files,
 * launches the server and polls lpstat until it answers. From then on queues and job listings go
 * through Command(), whose children find the server by the CUPS_SERVER variable set in the
 * constructor. Paths are derived from the folder by Socket() and OutputOf(), so the configuration,
 * the queues and the tests agree on them.
 */
#include "private_cups.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The generic PDF driver of the filters package: the "printer" writes a PDF.
const QString kPdfDriver = QStringLiteral("lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd");

bool writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

} // namespace

PrivateCups::PrivateCups()
{
    // Command() copies the process environment at each call, so this has to be set before the
    // first one; the socket itself need not exist yet.
    qputenv("CUPS_SERVER", Socket().toLocal8Bit());
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

PrivateCups::~PrivateCups()
{
    // A stopped process does not act on SIGTERM until it is continued: without this, Stop() would
    // wait its ten seconds and then have to kill.
    Thaw();
    Stop();
}

QString PrivateCups::Socket() const
{
    return m_folder.filePath(QStringLiteral("run/cups.sock"));
}

QString PrivateCups::OutputOf(const QString& queue) const
{
    return m_folder.filePath(QStringLiteral("out/%1.pdf").arg(queue));
}

bool PrivateCups::writeConfiguration()
{
    const QDir folder(m_folder.path());
    // mkpath() also succeeds for a folder that exists, so a second Start() passes here and keeps
    // the spool.
    for (const char* sub : {"spool", "cache", "state", "log", "run", "out"})
        if (!folder.mkpath(QString::fromLatin1(sub)))
            return false;
    const QByteArray root = m_folder.path().toLocal8Bit();
    // The filters run as the server's user: as root, cupsd wants another,
    // which must reach the spool inside this folder.
    QByteArray user;
    // QTemporaryDir makes its folder with mode 0700, which would shut lp out.
    if (geteuid() == 0) {
        user = "User lp\nGroup lp\n";
        chmod(root.constData(), 0755);
    }
    const QByteArray server = "Listen " + Socket().toLocal8Bit()
                              + "\n"
                                "LogLevel info\n"
                                "Browsing No\n"
                                "WebInterface No\n"
                                "DefaultAuthType None\n"
                                "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n"
                                "  </Limit>\n</Policy>\n";
    // FileDevice Yes makes the server accept the file: addresses the queues print to.
    const QByteArray files = "ServerRoot " + root + "\nRequestRoot " + root + "/spool\nTempDir " + root
                             + "/spool\nCacheDir " + root + "/cache\nStateDir " + root + "/state\nAccessLog " + root
                             + "/log/access_log\nErrorLog " + root + "/log/error_log\nPageLog " + root
                             + "/log/page_log\nPrintcap " + root + "/printcap\nFileDevice Yes\n" + user;
    return writeFile(folder.filePath(QStringLiteral("cupsd.conf")), server)
           && writeFile(folder.filePath(QStringLiteral("cups-files.conf")), files);
}

bool PrivateCups::Start()
{
    m_failure.clear();
    if (!m_folder.isValid() || !writeConfiguration()) {
        m_failure = QStringLiteral("no folder for the server");
        return false;
    }
    // With -f cupsd stays in the foreground, so the QProcess child is the server itself and its
    // state and process id can be used for stopping and freezing.
    m_server.start(QStringLiteral("/usr/sbin/cupsd"),
                   {QStringLiteral("-f"), QStringLiteral("-c"), m_folder.filePath(QStringLiteral("cupsd.conf")),
                    QStringLiteral("-s"), m_folder.filePath(QStringLiteral("cups-files.conf"))});
    if (!m_server.waitForStarted()) {
        m_failure = QStringLiteral("cupsd did not start: ") + m_server.errorString();
        return false;
    }
    QDeadlineTimer deadline(15000);
    QString answer;
    while (!deadline.hasExpired() && m_server.state() == QProcess::Running) {
        // A socket file alone proves nothing, as one may be left from an earlier run, so lpstat
        // must also report the scheduler running. One slow lpstat can carry the wait past the 15
        // seconds, which are checked between tries.
        if (QFile::exists(Socket()) && Command(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &answer)
            && answer.contains(QStringLiteral("is running")))
            return true;
        QThread::msleep(50);
    }
    QFile log(m_folder.filePath(QStringLiteral("log/error_log")));
    log.open(QIODevice::ReadOnly);
    m_failure = QStringLiteral("cupsd did not answer: ") + QString::fromLocal8Bit(log.readAll().right(2000));
    return false;
}

void PrivateCups::Stop()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate();
    // A server still frozen ends by the kill, which works on a stopped process too.
    if (!m_server.waitForFinished(10000)) {
        m_server.kill();
        m_server.waitForFinished();
    }
}

void PrivateCups::Freeze()
{
    // processId() is 0 when nothing runs, and kill(0, ...) would stop the whole process group, the
    // test included.
    if (m_server.state() == QProcess::Running)
        ::kill(pid_t(m_server.processId()), SIGSTOP);
}

void PrivateCups::Thaw()
{
    if (m_server.state() == QProcess::Running)
        ::kill(pid_t(m_server.processId()), SIGCONT);
}

bool PrivateCups::AddQueue(const QString& name, const QString& errorPolicy)
{
    // After -p, -E enables the queue and lets it accept jobs; placed before, it would ask for
    // encryption instead.
    return Command(QStringLiteral("lpadmin"),
                   {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                    QStringLiteral("file://") + OutputOf(name), QStringLiteral("-m"), kPdfDriver, QStringLiteral("-o"),
                    QStringLiteral("printer-error-policy=") + errorPolicy});
}

bool PrivateCups::AddBrokenQueue(const QString& name)
{
    // writeConfiguration() makes no "missing" folder, so the output file cannot be opened. With
    // abort-job the failed job ends and the queue goes on, where stop-printer would stop the
    // queue.
    return Command(QStringLiteral("lpadmin"),
                   {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                    QStringLiteral("file://") + m_folder.filePath(QStringLiteral("missing/out.pdf")),
                    QStringLiteral("-m"), kPdfDriver, QStringLiteral("-o"),
                    QStringLiteral("printer-error-policy=abort-job")});
}

bool PrivateCups::Command(const QString& program, const QStringList& arguments, QString* output) const
{
    QProcess command;
    command.setProcessChannelMode(QProcess::SeparateChannels);
    // The commands' own words, whatever language the test runs in.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    command.setProcessEnvironment(environment);
    command.start(program, arguments);
    // False also when the program could not be started; `output` is then left as it was.
    if (!command.waitForFinished(20000)) {
        command.kill();
        command.waitForFinished();
        return false;
    }
    // Filled even when the command ends with an error, so the result has to be checked apart from
    // the text.
    if (output)
        *output = QString::fromLocal8Bit(command.readAllStandardOutput());
    return command.exitStatus() == QProcess::NormalExit && command.exitCode() == 0;
}

QStringList PrivateCups::jobs(const QString& queue, const QString& which) const
{
    QString listing;
    // The result is not looked at: a command that fails without printing gives an empty list, just
    // as a queue without jobs does.
    Command(QStringLiteral("lpstat"), {QStringLiteral("-W"), which, QStringLiteral("-o"), queue}, &listing);
    QStringList numbers;
    // The first word is the job's full id: "fila-12 ana 1024 ..." gives "fila-12", not "12".
    for (const QString& line : listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        numbers << line.section(QLatin1Char(' '), 0, 0);
    return numbers;
}

QStringList PrivateCups::ActiveJobs(const QString& queue) const
{
    return jobs(queue, QStringLiteral("not-completed"));
}

QStringList PrivateCups::EndedJobs(const QString& queue) const
{
    return jobs(queue, QStringLiteral("completed"));
}
