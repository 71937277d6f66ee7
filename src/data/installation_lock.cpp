/*
 * Reserves an installation's folder for one process through a lock file, and readies the folder
 * before any table opens. HoldInstallationFolder drives the rest: it takes the lock, turns a
 * refusal into the fitting exception, then has SettleInstallationFolder repair the folder and
 * keeps its notices in the lock object. BusyMessage and HolderBacksUp read the error left by the
 * last TryLock, so they mean something only after it returned false.
 */
#include "data/installation_lock.h"

#include "data/exit_backup_mark.h"
#include "data/folder_switch.h"
#include "data/foreign_side_files.h"
#include "data/one_computer_folder.h"
#include "platform/os/lock_owner.h"
#include "platform/errors/errors.h"
#include "platform/table/storage_fault.h"
#include "platform/table/table_password.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

namespace {

const QString kLockFile = QStringLiteral(".livrocaixa.lock");

} // namespace

InstallationLock::InstallationLock(const QString& folder) : m_folder(folder), m_lock(QDir(folder).filePath(kLockFile))
{
    m_lock.setStaleLockTime(0); // stale only when its process is gone, never by age
}

// Never waits: a first refusal leads to at most one more attempt, made only when the holder's
// details could be read and its leftover file was removed.
bool InstallationLock::TryLock()
{
    if (m_lock.tryLock(0))
        return true;
    // QLockFile takes over only a lock it may write to; one that another
    // user's ended program left is removed here, where the folder allows.
    qint64 pid = 0;
    QString host;
    QString program;
    return m_lock.error() == QLockFile::LockFailedError && m_lock.getLockInfo(&pid, &host, &program)
           && RemoveEndedOwnersLock(QDir(m_folder).filePath(kLockFile), pid, host) && m_lock.tryLock(0);
}

QString InstallationLock::BusyMessage() const
{
    qint64 pid = 0;
    QString host;
    QString program;
    const QString folder = QDir::toNativeSeparators(QDir::cleanPath(m_folder));
    if (m_lock.error() != QLockFile::LockFailedError || !m_lock.getLockInfo(&pid, &host, &program)) {
        // The lock file could not be made: the folder says why.
        const QString what = QStringLiteral("Não foi possível reservar a pasta %1").arg(folder);
        if (const StorageFault fault = FolderWriteFault(m_folder); fault != StorageFault::Other)
            return FailureText(what, fault);
        return QStringLiteral("%1: o arquivo %2 não pôde ser criado nela; verifique a pasta e tente de novo.")
            .arg(what, kLockFile);
    }
    // The lock file records process, computer and program but no user, so the user named is the
    // file's owner.
    const QString user = QFileInfo(QDir(m_folder).filePath(kLockFile)).owner();
    const QString who = program.isEmpty() ? QStringLiteral("outro programa") : program;
    if (LockOwnerEnded(pid, host))
        return QStringLiteral("A pasta %1 ficou reservada por %2 (processo %3 do usuário %4, que já terminou), e o "
                              "seu usuário não pode desfazer a reserva: a pasta não lhe permite remover o arquivo %5. "
                              "Peça ao usuário %4 que abra e feche o programa nessa pasta, ou dê ao seu usuário "
                              "permissão de gravação nela.")
            .arg(folder, who, QString::number(pid), user, kLockFile);
    // All values go in through one arg call, so a folder name that itself contains "%2" is not
    // substituted again.
    return QStringLiteral("A pasta %1 está em uso por %2 (processo %3 do usuário %4 no computador %5). "
                          "Feche esse programa e tente de novo.")
        .arg(folder, who, QString::number(pid), user, host);
}

// A process number means something only on its own computer, so the host is compared before the
// number is matched with the backup mark.
bool InstallationLock::HolderBacksUp() const
{
    qint64 pid = 0;
    QString host;
    QString program;
    return m_lock.error() == QLockFile::LockFailedError && m_lock.getLockInfo(&pid, &host, &program)
           && host == QSysInfo::machineHostName() && MakingExitBackup(m_folder, pid);
}

// Call it only with the lock held, since it moves files. An unreadable password setting leaves the
// list empty and does not stop the run.
QStringList SettleInstallationFolder(const QString& folder)
{
    RecoverInstallation(folder);
    QStringList passwords;
    try {
        passwords = TablePasswordsKnown();
    } catch (const Exception&) {
        // Unreadable setting: logs are judged by their pages only; the tables' open says the rest.
    }
    return SetAsideForeignSideFiles(folder, passwords);
}

std::unique_ptr<InstallationLock> HoldInstallationFolder(const QString& folder)
{
    RequireOneComputerFolder(folder); // before anything is written there
    auto lock = std::make_unique<InstallationLock>(folder);
    if (!lock->TryLock()) {
        if (lock->HolderBacksUp())
            throw EFolderBackingUp(QStringLiteral("%1; tente de novo em instantes.").arg(ExitBackupNews(folder)));
        throw Exception(lock->BusyMessage());
    }
    // Only after the lock is held: until then the mark may belong to a live holder still making
    // its backup.
    ClearExitBackupMark(folder); // one a killed run left
    // If this throws, the unique_ptr destroys the lock object, which releases the folder.
    lock->m_notices = SettleInstallationFolder(folder);
    return lock;
}
