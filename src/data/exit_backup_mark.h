#pragma once
// The mark a program leaves in an installation's folder while it makes the
// backup at its end, its windows already gone: a program started on the
// folder meanwhile finds the folder's lock held, and learns from the mark
// that its holder is only finishing that copy, so it waits for it instead
// of calling the folder in use. The mark names the holder's process; one a
// killed run left names a process that holds no lock, and goes when the
// folder is next taken.

#include <QString>

class ExitBackupMark {
public:
    // Writes the mark; a folder that takes no file leaves the program
    // without it, as it is only news for another one.
    explicit ExitBackupMark(const QString& folder);
    ~ExitBackupMark();
    ExitBackupMark(const ExitBackupMark&) = delete;
    ExitBackupMark& operator=(const ExitBackupMark&) = delete;

private:
    QString m_path;
};

// Whether process `pid` of this computer marked the folder as making its
// backup at exit.
bool MakingExitBackup(const QString& folder, qint64 pid);

// Removes a mark left behind: for the one that has just taken the folder.
void ClearExitBackupMark(const QString& folder);

// "A cópia de segurança da pasta ..., feita ao fechar o programa, está
// terminando"
QString ExitBackupNews(const QString& folder);
