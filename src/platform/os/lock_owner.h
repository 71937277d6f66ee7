#pragma once
// The process named in a lock file (QLockFile's: its process number on its
// first line, then the program and the computer) and the file's removal
// once that process is gone. QLockFile removes such a file only when it may
// write to it, so a lock left by another user's killed program would stay
// for ever although the folder lets this user remove it.

#include <QString>

// Whether the process `pid` of computer `host` has ended: only a process of
// this computer can be known to have ended.
bool LockOwnerEnded(qint64 pid, const QString& host);

// Removes the lock file at `path` when the process `pid` of computer `host`
// has ended and no process holds the file open with its lock; the
// folder's rights decide whether it may be removed. Returns true when the
// file is gone (removed here or already).
bool RemoveEndedOwnersLock(const QString& path, qint64 pid, const QString& host);
