/*
 * Builds a PostgreSQL cluster in a temporary folder with initdb and runs the server on it as a
 * direct child process. The constructor calls make() and then Start(); both launch their program
 * through spawn(), and waitFor() reaps it. The rest hangs on m_pid: above zero the server counts
 * as running, and Stop() sets it back to -1. Failures are kept in m_failure rather than thrown, so
 * Running() has to be checked after construction. The data stays in place after Stop(), which lets
 * Start() follow it.
 */
#include "private_server.h"

#include <libpq-fe.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const char* const kBinaries = "/usr/lib/postgresql/15/bin";

QString binary(const char* name)
{
    return QString::fromLatin1(kBinaries) + QLatin1Char('/') + QLatin1String(name);
}

// Who runs the cluster: the test's own user, or "postgres" for root.
struct ClusterUser {
    bool switchUser = false;
    uid_t uid = 0;
    gid_t gid = 0;
};

// As root without a "postgres" account no switch is made; initdb then refuses to run and make()
// reports it.
ClusterUser clusterUser()
{
    ClusterUser user;
    if (geteuid() != 0)
        return user;
    const passwd* postgres = getpwnam("postgres");
    if (!postgres)
        return user;
    user.switchUser = true;
    user.uid = postgres->pw_uid;
    user.gid = postgres->pw_gid;
    return user;
}

// For root this gives "root", although the server runs as "postgres": libpq takes the client's own
// user name when none is given, and that role must exist.
QByteArray ownUserName()
{
    const passwd* own = getpwuid(geteuid());
    return own ? QByteArray(own->pw_name) : QByteArray("postgres");
}

enum class Lifetime { UntilItEnds, WithThisProgram };

// Starts PROGRAM with ARGUMENTS as the cluster's user, in FOLDER, its output
// appended to LOG. Everything the child needs is made before fork(), so the
// child calls only what is safe between fork and exec.
pid_t spawn(const QString& program, const QStringList& arguments, const QString& folder, const QString& log,
            Lifetime lifetime)
{
    std::vector<QByteArray> texts{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        texts.push_back(argument.toLocal8Bit());
    // The pointers lead into `texts`, which must therefore be complete before this and live until
    // execv(); the null ends the list.
    std::vector<char*> argv;
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    const QByteArray where = QFile::encodeName(folder);
    const QByteArray logPath = QFile::encodeName(log);
    const ClusterUser user = clusterUser();
    const pid_t parent = getpid();

    const pid_t child = fork();
    if (child != 0)
        return child;
    // Groups first, the user last: after setuid() the process may no longer change its groups.
    // _exit() leaves the parent's exit handlers and unflushed buffers alone.
    if (user.switchUser && (setgroups(0, nullptr) != 0 || setgid(user.gid) != 0 || setuid(user.uid) != 0))
        _exit(126);
    // After the change of user, which clears it: the server goes with us.
    if (lifetime == Lifetime::WithThisProgram && (prctl(PR_SET_PDEATHSIG, SIGQUIT) != 0 || getppid() != parent))
        _exit(126);
    // Opened after the change of user, so a new log belongs to the cluster's user. The copies on
    // stdout and stderr survive the exec; this descriptor does not.
    const int out = open(logPath.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (out < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(out, STDERR_FILENO) < 0 || chdir(where.constData()) != 0)
        _exit(126);
    execv(argv[0], argv.data());
    // Reached only when execv() failed; make() sees 127 as a failed initdb, Start() as a server
    // that ended.
    _exit(127);
}

// Waits for CHILD up to MILLISECONDS; true when it ended (its status in STATUS).
bool waitFor(pid_t child, int milliseconds, int* status)
{
    QDeadlineTimer deadline(milliseconds);
    for (;;) {
        const pid_t done = waitpid(child, status, WNOHANG);
        // A child that was already reaped counts as ended too, with `status` left as the caller
        // set it.
        if (done == child || (done < 0 && errno != EINTR))
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
}

} // namespace

bool PrivateServer::Available()
{
    return QFileInfo(binary("initdb")).isExecutable() && QFileInfo(binary("postgres")).isExecutable();
}

QString PrivateServer::BinaryFolder()
{
    return QString::fromLatin1(kBinaries);
}

PrivateServer& PrivateServer::Shared()
{
    static const std::unique_ptr<PrivateServer> shared(new PrivateServer(ClusterTuning::Tests));
    return *shared;
}

PrivateServer::PrivateServer(ClusterTuning tuning) : m_tuning(tuning)
{
    if (make())
        Start();
}

PrivateServer::~PrivateServer()
{
    // The server must be gone before its files are removed. The error_code overload keeps a failed
    // removal from throwing out of the destructor.
    Stop();
    if (!m_folder.isEmpty()) {
        std::error_code ignored;
        std::filesystem::remove_all(QFile::encodeName(m_folder).constData(), ignored);
    }
}

QString PrivateServer::SocketFolder() const
{
    return m_folder;
}

QString PrivateServer::Address(const QString& company) const
{
    return QStringLiteral("postgresql:///%1?host=%2&empresa=%3").arg(Database(), m_folder, company);
}

QByteArray PrivateServer::ConnInfo() const
{
    return "host='" + QFile::encodeName(m_folder) + "' dbname=" + Database().toUtf8();
}

bool PrivateServer::make()
{
    // A short path under /tmp: a socket's path has about a hundred bytes.
    QByteArray folder = QFile::encodeName(QDir::tempPath()) + "/lc-pg-XXXXXX";
    // mkdtemp() writes the real name over the X's in place. Under /tmp that is 17 bytes, and
    // "/.s.PGSQL.5432" makes it 31, well within a socket path's limit.
    if (!mkdtemp(folder.data())) {
        m_failure = QStringLiteral("no temporary folder for the cluster");
        return false;
    }
    // Set before the steps that may still fail, so the destructor removes the folder in those
    // cases too.
    m_folder = QFile::decodeName(folder);
    const ClusterUser user = clusterUser();
    if (user.switchUser && chown(folder.constData(), user.uid, user.gid) != 0) {
        m_failure = QStringLiteral("the cluster's folder cannot be given to the postgres user");
        return false;
    }
    const QString log = m_folder + QStringLiteral("/initdb.log");
    const pid_t initdb =
        spawn(binary("initdb"),
              {QStringLiteral("--pgdata=data"), QStringLiteral("--username=") + QString::fromLocal8Bit(ownUserName()),
               QStringLiteral("--auth=trust"), QStringLiteral("--encoding=UTF8"), QStringLiteral("--locale=C.UTF-8"),
               QStringLiteral("--no-sync")},
              m_folder, log, Lifetime::UntilItEnds);
    int status = 0;
    if (initdb < 0 || !waitFor(initdb, 120000, &status) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        QFile text(log);
        text.open(QIODevice::ReadOnly);
        m_failure = QStringLiteral("initdb failed: ") + QString::fromLocal8Bit(text.readAll().right(2000));
        return false;
    }
    // Trust for everyone on the socket but the role that tests a password.
    QFile rules(m_folder + QStringLiteral("/data/pg_hba.conf"));
    // The first matching line decides, so the password role must stand before "all". The server is
    // not running yet and needs no reload.
    if (!rules.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || rules.write("local all " + PasswordRole().toUtf8() + " scram-sha-256\nlocal all all trust\n") < 0) {
        m_failure = QStringLiteral("pg_hba.conf could not be written");
        return false;
    }
    return true;
}

bool PrivateServer::Start()
{
    if (Running())
        return true;
    if (m_folder.isEmpty() || !QFileInfo::exists(m_folder + QStringLiteral("/data/PG_VERSION"))) {
        // An earlier reason, such as initdb's own output, is kept because it tells more.
        if (m_failure.isEmpty())
            m_failure = QStringLiteral("the cluster was not made");
        return false;
    }
    m_failure.clear();
    QStringList arguments{QStringLiteral("-D"), QStringLiteral("data"),
                          QStringLiteral("-k"), m_folder,
                          QStringLiteral("-c"), QStringLiteral("listen_addresses=")};
    const QStringList settings =
        m_tuning == ClusterTuning::Tests
            ? QStringList{QStringLiteral("fsync=off"), QStringLiteral("full_page_writes=off"),
                          QStringLiteral("synchronous_commit=off")}
            : QStringList{QStringLiteral("shared_buffers=512MB"), QStringLiteral("work_mem=32MB"),
                          QStringLiteral("maintenance_work_mem=256MB"), QStringLiteral("max_wal_size=2GB")};
    for (const QString& setting : settings)
        arguments << QStringLiteral("-c") << setting;
    m_pid = spawn(binary("postgres"), arguments, m_folder, m_folder + QStringLiteral("/server.log"),
                  Lifetime::WithThisProgram);
    if (m_pid < 0) {
        m_failure = QStringLiteral("the server could not be started");
        return false;
    }
    const QByteArray conninfo = ConnInfo() + " connect_timeout=2";
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        // A server still starting up rejects connections, which is not PQPING_OK, so the loop goes
        // on.
        if (PQping(conninfo.constData()) == PQPING_OK)
            return true;
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            // Once reaped, the process id may be given to another process; Stop() must not signal
            // it.
            m_pid = -1;
            m_failure = QStringLiteral("the server ended at start: ") + logTail();
            return false;
        }
        QThread::msleep(50);
    }
    // The log is read before Stop(), whose shutdown messages would push the cause out of the last
    // 2000 bytes.
    m_failure = QStringLiteral("the server did not answer: ") + logTail();
    Stop();
    return false;
}

void PrivateServer::Stop()
{
    // Running() looks at m_pid alone. A server that crashed stays an unreaped child, so its id is
    // not reused and the wait below collects it.
    if (!Running())
        return;
    // SIGINT is the fast stop: sessions ended, then a clean shutdown.
    ::kill(m_pid, SIGINT);
    int status = 0;
    if (!waitFor(m_pid, 60000, &status)) {
        ::kill(m_pid, SIGKILL);
        waitFor(m_pid, 60000, &status);
    }
    m_pid = -1;
}

QString PrivateServer::logTail() const
{
    QFile log(m_folder + QStringLiteral("/server.log"));
    log.open(QIODevice::ReadOnly);
    return QString::fromLocal8Bit(log.readAll().right(2000));
}
