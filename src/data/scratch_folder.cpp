#include "data/scratch_folder.h"

#include "platform/errors/errors.h"
#include "platform/table/storage_fault.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

const QString kOwnerSuffix = QStringLiteral(".dono");
constexpr int kNameTries = 100;

std::unique_ptr<QLockFile> ownerLock(const QString& path)
{
    auto lock = std::make_unique<QLockFile>(path + kOwnerSuffix);
    lock->setStaleLockTime(0); // stale only when its process is gone, never by age
    return lock;
}

QString randomPart()
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString part;
    for (int i = 0; i < 6; ++i)
        part += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
    return part;
}

} // namespace

ScratchFolder::ScratchFolder(const QString& dir, const QString& prefix)
{
    RemoveAbandonedScratchFolders(dir, prefix);
    const QDir folder(dir);
    for (int attempt = 0; attempt < kNameTries && m_path.isEmpty(); ++attempt) {
        const QString path = folder.absoluteFilePath(prefix + randomPart());
        // The lock first: a folder is never seen without its owner's lock.
        auto owner = ownerLock(path);
        if (!owner->tryLock(0)) {
            if (owner->error() != QLockFile::LockFailedError)
                break;
            continue; // the name is taken
        }
        if (QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
            m_path = path;
            m_owner = std::move(owner);
        } else if (!QFileInfo::exists(path)) {
            break;
        }
    }
    if (m_path.isEmpty())
        throw Exception(FolderFailureText(folder.absolutePath()));
}

ScratchFolder::~ScratchFolder()
{
    QDir(m_path).removeRecursively();
    m_owner.reset(); // removes the lock file
}

QString ScratchFolder::FilePath(const QString& name) const
{
    return QDir(m_path).filePath(name);
}

void RemoveAbandonedScratchFolders(const QString& dir, const QString& prefix)
{
    const QDir folder(dir);
    QStringList scratch;
    for (const QString& name : folder.entryList({prefix + u'*'}, QDir::AllEntries | QDir::Hidden | QDir::System)) {
        const QString base = name.endsWith(kOwnerSuffix) ? name.chopped(kOwnerSuffix.size()) : name;
        if (!scratch.contains(base))
            scratch << base;
    }
    for (const QString& name : scratch) {
        const QString path = folder.filePath(name);
        const auto owner = ownerLock(path);
        if (!owner->tryLock(0))
            continue; // its run is still working (or the lock cannot be judged)
        if (QFileInfo(path).isDir())
            QDir(path).removeRecursively();
    } // a lock file taken here goes with its lock
}
