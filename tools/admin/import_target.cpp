#include "admin/import_target.h"

#include "platform/table/errors.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace {

// The four table files, as any earlier installation may spell them.
const QStringList kTableNames = {QStringLiteral("empresa.db"), QStringLiteral("Movtos.DB"),
                                 QStringLiteral("TabTotais.db"), QStringLiteral("TabSenha.DB")};
// What SQLite or an earlier program keeps beside a table file.
const QStringList kCompanions = {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"),
                                 QStringLiteral("-journal")};

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

bool moveFile(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
    return !error;
}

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

QString backupFolderIn(const QDir& dir)
{
    const QString base = QStringLiteral("tabelas-anteriores-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = base;
    for (int n = 2; dir.exists(name); ++n)
        name = base + QStringLiteral("-%1").arg(n);
    return dir.filePath(name);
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
    m_existing = tableFilesIn(QDir(m_dir));
    if (!m_existing.isEmpty() && !replace)
        throw Exception(QStringLiteral("a pasta %1 já tem tabelas (%2); use --replace para substituí-las "
                                       "(as atuais ficam guardadas numa pasta ao lado).")
                            .arg(native(m_dir), m_existing.join(QStringLiteral(", "))));
    m_scratch = std::make_unique<QTemporaryDir>(QDir(m_dir).filePath(QStringLiteral(".importacao-XXXXXX")));
    if (!m_scratch->isValid()) {
        if (m_created)
            QDir().rmdir(m_dir);
        throw Exception(QStringLiteral("não foi possível escrever na pasta %1.").arg(native(m_dir)));
    }
}

ImportTarget::~ImportTarget()
{
    m_scratch.reset();
    if (m_created && !m_installed)
        QDir().rmdir(m_dir); // only when empty
}

QString ImportTarget::scratchFile(const QString& name) const
{
    return QDir(m_scratch->path()).filePath(name);
}

QString ImportTarget::install(const QStringList& names)
{
    const QDir dir(m_dir);
    QString backup;
    QStringList movedAside; // earlier files now in the backup folder
    QStringList placed;     // new files now in the target folder
    const auto undo = [&] {
        for (const QString& name : placed)
            moveFile(dir.filePath(name), scratchFile(name));
        for (const QString& name : movedAside)
            moveFile(QDir(backup).filePath(name), dir.filePath(name));
        if (!backup.isEmpty())
            QDir(backup).removeRecursively();
    };
    const auto fail = [&](const QString& what) {
        undo();
        throw Exception(QStringLiteral("%1; a pasta %2 ficou como estava.").arg(what, native(m_dir)));
    };

    if (!m_existing.isEmpty()) {
        backup = backupFolderIn(dir);
        if (!QDir().mkdir(backup))
            fail(QStringLiteral("não foi possível criar a pasta %1").arg(native(backup)));
        for (const QString& name : m_existing) {
            if (!moveFile(dir.filePath(name), QDir(backup).filePath(name)))
                fail(QStringLiteral("não foi possível guardar %1 em %2").arg(name, native(backup)));
            movedAside << name;
        }
    }
    for (const QString& name : names) {
        if (QFileInfo::exists(dir.filePath(name)) || !moveFile(scratchFile(name), dir.filePath(name)))
            fail(QStringLiteral("não foi possível pôr %1 na pasta").arg(name));
        placed << name;
    }
    m_installed = true;
    return backup;
}
