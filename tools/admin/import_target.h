#pragma once
// The folder an import writes its tables into, changed only once the whole
// import has succeeded.
//
// The new table files are built in a scratch folder inside the target
// folder (same file system, so the final moves are renames). A target that
// already holds any of the four table files is refused, unless the import
// replaces them: then the old files (with any journal beside them) move into
// a backup folder beside the new tables, "tabelas-anteriores-<date>-<time>",
// before the new ones take their place, in one switch a crash cannot split
// (data/folder_switch.h). A failure before the switch leaves every file
// where it was; the scratch folder goes with the object, and so does the
// target folder when the object made it and nothing was installed. The
// object holds the folder's lock (no program may have it open meanwhile).

#include "data/folder_switch.h"
#include "data/installation_lock.h"

#include <QString>
#include <QStringList>

#include <memory>

class ImportTarget {
public:
    // Checks the folder (created when missing, its parent must exist), takes
    // its lock, finishes or clears what a killed run left there and makes
    // the scratch folder. Raises Exception with a Portuguese sentence.
    ImportTarget(const QString& dir, bool replace);
    ~ImportTarget();
    ImportTarget(const ImportTarget&) = delete;
    ImportTarget& operator=(const ImportTarget&) = delete;

    const QString& dir() const { return m_dir; }
    QString scratchFile(const QString& name) const;

    // Moves the named files from the scratch folder into the target folder.
    // Returns the backup folder, or "" when nothing was replaced.
    QString install(const QStringList& names);

private:
    QString m_dir;            // absolute
    QStringList m_existing;   // files of earlier tables found in the folder
    bool m_created = false;   // the folder did not exist before
    bool m_installed = false; // install() succeeded
    std::unique_ptr<InstallationLock> m_lock;
    std::unique_ptr<FolderSwitch> m_scratch;
};
