#include "admin/import_target.h"

#include "platform/table/errors.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The four table files, as any earlier installation may spell them.
const QStringList kTableNames = {QStringLiteral("empresa.db"), QStringLiteral("Movtos.DB"),
                                 QStringLiteral("TabTotais.db"), QStringLiteral("TabSenha.DB")};
// What SQLite or an earlier program keeps beside a table file.
const QStringList kCompanions = {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"),
                                 QStringLiteral("-journal")};

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// Files in the folder that belong to a table: any case of the four names,
// with the files SQLite keeps beside them.
QStringList tableFilesIn(const QDir& dir)
{
    QStringList found;
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        for (const QString& table : kTableNames)
            for (const QString& suffix : kCompanions)
                if (entry.compare(table + suffix, Qt::CaseInsensitive) == 0)
                    found << entry;
    }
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
        if (!QDir().mkdir(info.absoluteFilePath()))
            throw Exception(QStringLiteral("não foi possível criar a pasta %1.").arg(native(dir)));
        m_created = true;
    }
    m_dir = QFileInfo(dir).absoluteFilePath();
    try {
        m_lock = std::make_unique<InstallationLock>(m_dir);
        if (!m_lock->TryLock())
            throw Exception(m_lock->BusyMessage());
        RecoverInstallation(m_dir);
        m_existing = tableFilesIn(QDir(m_dir));
        if (!m_existing.isEmpty() && !replace)
            throw Exception(QStringLiteral("a pasta %1 já tem tabelas (%2); use --replace para substituí-las "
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
    m_installed = true;
    return backup.isEmpty() ? QString() : QDir(m_dir).filePath(backup);
}
