#include "platform/os/lock_owner.h"

#include <QFile>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The process number on the first line of the open lock file.
qint64 pidInFile(int fd)
{
    char text[32] = {};
    const ssize_t got = pread(fd, text, sizeof text - 1, 0);
    if (got <= 0)
        return -1;
    bool ok = false;
    const qint64 pid = QByteArray(text, int(got)).split('\n').value(0).toLongLong(&ok);
    return ok ? pid : -1;
}

bool sameFile(int fd, const QByteArray& path)
{
    struct stat open {};
    struct stat named {};
    return fstat(fd, &open) == 0 && stat(path.constData(), &named) == 0 && open.st_dev == named.st_dev
           && open.st_ino == named.st_ino;
}

} // namespace

bool LockOwnerEnded(qint64 pid, const QString& host)
{
    if (pid <= 0 || host != QSysInfo::machineHostName())
        return false;
    // A process of another user answers EPERM: it runs.
    return kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

bool RemoveEndedOwnersLock(const QString& path, qint64 pid, const QString& host)
{
    if (!LockOwnerEnded(pid, host))
        return false;
    const QByteArray name = QFile::encodeName(path);
    // Read-only: another user's lock file is not writable, but can be locked and read.
    const int fd = open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    // A live owner keeps its file locked; a file made anew in its place
    // names another process.
    const bool stale = flock(fd, LOCK_EX | LOCK_NB) == 0 && sameFile(fd, name) && pidInFile(fd) == pid;
    const bool removed = stale && unlink(name.constData()) == 0;
    close(fd);
    return removed;
}
