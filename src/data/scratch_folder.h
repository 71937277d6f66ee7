#pragma once
// A scratch folder for a run that writes a file outside an installation's
// folder (a backup archive, a book's PDF), made in the folder of that file
// so that the finished file moves out of it by a rename: "<prefix>XXXXXX",
// readable by its owner only, beside its owner's lock file
// "<prefix>XXXXXX.dono" (QLockFile: the process and computer of the run).
// The run removes it when it ends; a run that was killed leaves it, and the
// next run that makes one in the same folder removes every one whose run is
// gone (never one of a run still working, from this computer or another).

#include <QLockFile>
#include <QString>

#include <memory>

class ScratchFolder {
public:
    // Removes the abandoned scratch folders of `prefix` in `dir`, then makes
    // this one. Raises Exception when it cannot be made.
    ScratchFolder(const QString& dir, const QString& prefix);
    ~ScratchFolder(); // removes it, and then its lock file
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const QString& Path() const { return m_path; }
    QString FilePath(const QString& name) const;

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_owner;
};

// Removes the scratch folders of `prefix` in `dir` whose run is gone.
void RemoveAbandonedScratchFolders(const QString& dir, const QString& prefix);
