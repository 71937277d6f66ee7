#pragma once
// Several table files of an installation changed as one step that a crash
// cannot split.
//
// 1. The new files are written whole in a scratch folder inside the
//    installation's folder (same file system, so every move is a rename).
// 2. Commit writes the journal ".livrocaixa-troca" (atomically, synced):
//    the scratch folder, the files to move in, and where the files they
//    replace go. From here on the change is decided.
// 3. Each replaced file (with the -wal, -shm and -journal files beside it)
//    moves into the folder of replaced files, then its new file moves in.
// 4. The journal goes, then the scratch folder, and the replaced files
//    unless they are to be kept (a dated folder beside the tables).
//
// A run killed before the journal is written leaves the old tables and a
// scratch folder; killed after, the new tables half moved in. The next run
// of either program on the folder calls RecoverInstallation first: it
// finishes a decided change and removes scratch folders of runs that were
// killed. The caller holds the folder's lock (installation_lock.h), so no
// other run's scratch folder is mistaken for a leftover.

#include <QString>
#include <QStringList>

class FolderSwitch {
public:
    // Makes the scratch folder "<prefix>XXXXXX" in `dir`. Raises Exception.
    explicit FolderSwitch(const QString& dir, const QString& prefix = QStringLiteral(".livrocaixa-"));
    ~FolderSwitch(); // removes the scratch folder unless committed
    FolderSwitch(const FolderSwitch&) = delete;
    FolderSwitch& operator=(const FolderSwitch&) = delete;

    QString Scratch() const { return m_scratch; }
    QString ScratchFile(const QString& name) const;

    // Moves the named files from the scratch folder into the installation.
    // The files they replace, and the other names in `alsoAside` that are
    // present, go to the folder `keptFolder` (a name inside the
    // installation's folder), kept there; with `keptFolder` empty they are
    // deleted. Raises Exception when the journal cannot be written (nothing
    // changed then).
    void Commit(const QStringList& names, const QString& keptFolder = QString(),
                const QStringList& alsoAside = QStringList());

private:
    QString m_dir;     // absolute
    QString m_scratch; // absolute; empty once committed
};

// Finishes a change decided by a killed run and removes the scratch folders
// killed runs left (".livrocaixa-*", ".importacao-*"). Raises Exception when
// a decided change cannot be finished (a file that cannot be moved).
void RecoverInstallation(const QString& dir);

// Whether a decided change waits in `dir` for RecoverInstallation.
bool SwitchPending(const QString& dir);

// "tabelas-anteriores-20240315-101500" (with `prefix` first), a name not yet taken in `dir`.
QString DatedFolderName(const QString& dir, const QString& prefix = QStringLiteral("tabelas-anteriores-"));
