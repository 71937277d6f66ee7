/*
 * Guards a folder with a lock file and words a refusal for the user in Portuguese.
 * HoldInstallationFolder joins the steps: one attempt at the lock, an Exception if refused,
 * recovery of the folder, then the held lock passes to the caller.
 */
#include "data/installation_lock.h"

#include "data/folder_switch.h"
#include "platform/table/errors.h"

#include <QDir>

InstallationLock::InstallationLock(const QString& folder)
    : m_folder(folder), m_lock(QDir(folder).filePath(QStringLiteral(".livrocaixa.lock")))
{
    m_lock.setStaleLockTime(0); // stale only when its process is gone, never by age
}

bool InstallationLock::TryLock()
{
    // The zero timeout makes a single attempt, so the caller gets an answer at once instead of
    // waiting for the holder to finish.
    return m_lock.tryLock(0);
}

QString InstallationLock::BusyMessage() const
{
    qint64 pid = 0;
    QString host;
    QString program;
    const QString folder = QDir::toNativeSeparators(QDir::cleanPath(m_folder));
    // Only a lock refused as held has an owner to name; other errors, or owner details that cannot
    // be read, get the general message.
    if (m_lock.error() != QLockFile::LockFailedError || !m_lock.getLockInfo(&pid, &host, &program))
        return QStringLiteral("Não foi possível reservar a pasta %1 (sem permissão de escrita nela?).").arg(folder);
    return QStringLiteral("A pasta %1 está em uso por %2 (processo %3 no computador %4). "
                          "Feche esse programa e tente de novo.")
        .arg(folder, program.isEmpty() ? QStringLiteral("outro programa") : program, QString::number(pid), host);
}

std::unique_ptr<InstallationLock> HoldInstallationFolder(const QString& folder)
{
    auto lock = std::make_unique<InstallationLock>(folder);
    if (!lock->TryLock())
        throw Exception(lock->BusyMessage());
    // Runs only with the lock held, because a live process could otherwise be in the middle of the
    // same work. If it throws, the unique_ptr releases the lock.
    RecoverInstallation(folder);
    return lock;
}
