/*
 * Guards the target folder of an import through the lifetime of one object. The constructor checks
 * or creates the folder, takes its lock, lists the table files already there and opens a scratch
 * folder; the caller then builds files at the paths from scratchFile() and calls install() to
 * switch them in. Destruction without a successful install() removes the folder again if this
 * object created it.
 */
#include "admin/import_target.h"

#include "data/private_folder.h"
#include "data/table_layouts.h"
#include "platform/errors/errors.h"
#include "platform/table/table_files.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Files in the folder that belong to a table: any case of the four names
// (as any earlier installation may spell them), with the files SQLite keeps
// beside them.
QStringList tableFilesIn(const QDir& dir)
{
    const QList<TableLayout> layouts = InstallationLayouts();
    // The empty suffix matches the table file itself, the others its side files.
    const QStringList suffixes = QStringList{QString()} + TableSideFileSuffixes();
    QStringList found;
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        for (const TableLayout& layout : layouts)
            for (const QString& suffix : suffixes)
                if (entry.compare(layout.fileName + suffix, Qt::CaseInsensitive) == 0)
                    found << entry;
    }
    // Names are returned as spelled on disk, because install() passes them on as the files to
    // move.
    return found;
}

} // namespace

ImportTarget::ImportTarget(const QString& dir, bool replace)
{
    const QFileInfo info(dir);
    if (info.exists() && !info.isDir())
        throw Exception(QStringLiteral("%1 não é uma pasta.").arg(native(dir)));
    if (!info.exists()) {
        if (!info.absoluteDir().exists())
            throw Exception(QStringLiteral("a pasta %1 não existe.").arg(native(info.absolutePath())));
        if (!MakePrivateFolder(info.absoluteFilePath()))
            throw Exception(QStringLiteral("não foi possível criar a pasta %1.").arg(native(dir)));
        m_created = true;
    }
    m_dir = QFileInfo(dir).absoluteFilePath();
    // A constructor that throws never gets its destructor run, so the catch block has to release
    // the lock and remove the new folder itself.
    try {
        // The lock comes before the listing, so that m_existing describes a folder already held.
        m_lock = HoldInstallationFolder(m_dir);
        m_existing = tableFilesIn(QDir(m_dir));
        if (!m_existing.isEmpty() && !replace)
            throw Exception(QStringLiteral("a pasta %1 já tem tabelas (%2); use --substituir para substituí-las "
                                           "(as atuais ficam guardadas numa pasta ao lado).")
                                .arg(native(m_dir), m_existing.join(QStringLiteral(", "))));
        m_scratch = std::make_unique<FolderSwitch>(m_dir, QStringLiteral(".importacao-"));
    } catch (...) {
        m_lock.reset();
        if (m_created)
            QDir().rmdir(m_dir);
        throw;
    }
}

ImportTarget::~ImportTarget()
{
    // The scratch folder lies inside the target and goes first, still under the lock; rmdir would
    // fail on a folder that is not empty.
    m_scratch.reset();
    m_lock.reset();
    if (m_created && !m_installed)
        QDir().rmdir(m_dir); // only when empty
}

QString ImportTarget::scratchFile(const QString& name) const
{
    return m_scratch->ScratchFile(name);
}

QString ImportTarget::install(const QStringList& names)
{
    const QString backup = m_existing.isEmpty() ? QString() : DatedFolderName(m_dir);
    m_scratch->Commit(names, backup, m_existing);
    // Reached only when Commit did not throw; after a failure the destructor still treats the
    // folder as not installed.
    m_installed = true;
    // Commit takes the backup as a bare folder name, while the caller gets its full path.
    return backup.isEmpty() ? QString() : QDir(m_dir).filePath(backup);
}
