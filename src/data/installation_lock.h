#pragma once
// One program at a time on an installation's folder: the program and the
// admin commands that write hold the lock file ".livrocaixa.lock" in the
// folder while they work (QLockFile). A lock whose process is gone (a
// crash, a kill, a power cut) is taken over, whichever user's program left
// it, where the folder lets this user replace it; a lock held by a live
// process is never taken, however old.

#include "platform/errors/errors.h"

#include <QLockFile>
#include <QString>
#include <QStringList>

#include <memory>

class InstallationLock {
public:
    explicit InstallationLock(const QString& folder);

    // Takes the lock; false when another live process holds it.
    bool TryLock();
    // After a refused TryLock: "A pasta ... está em uso por livrocaixa
    // (processo 1234 do usuário maria no computador estacao): ...", or why a
    // lock whose process has ended could not be taken over.
    QString BusyMessage() const;
    // After a refused TryLock: whether the holder is a program of this
    // computer making its backup at exit (exit_backup_mark.h), so that the
    // folder is free in moments.
    bool HolderBacksUp() const;
    const QString& Folder() const { return m_folder; }
    // What HoldInstallationFolder found and put right that the user should
    // hear of: side files set aside (foreign_side_files.h).
    const QStringList& Notices() const { return m_notices; }

private:
    friend std::unique_ptr<InstallationLock> HoldInstallationFolder(const QString& folder);

    // What HoldInstallationFolder does once it holds the lock: returns the
    // notices. For a caller that holds the lock itself.
    QStringList SettleInstallationFolder(const QString& folder);

    QString m_folder;
    QLockFile m_lock;
    QStringList m_notices;
};

// The folder's holder is finishing its backup at exit: "A cópia de
// segurança da pasta ..., feita ao fechar o programa, está terminando;
// tente de novo em instantes."
class EFolderBackingUp : public Exception {
public:
    using Exception::Exception;
};

// The start of every run that writes in the folder: refuses a folder other
// computers may share unless it says one uses it (one_computer_folder.h),
// takes its lock, then
// finishes or clears what a killed run left there (folder_switch.h) and
// sets aside the side files that do not belong to its tables, before any
// table opens. The lock is held until the object goes. Raises Exception,
// with BusyMessage() when another live process holds the lock, or
// EFolderBackingUp when that process is making its backup at exit.
std::unique_ptr<InstallationLock> HoldInstallationFolder(const QString& folder);

// What HoldInstallationFolder does once it holds the lock: returns the
// notices. For a caller that holds the lock itself.
QStringList SettleInstallationFolder(const QString& folder);
