#include "small_disk.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>

namespace {

const char* const kFiller = "enche-disco";
constexpr qint64 kChunk = 4096; // tmpfs hands out whole pages

} // namespace

SmallDisk::SmallDisk(const QString& folder) : m_folder(folder)
{
    const QByteArray path = QFile::encodeName(folder);
    m_mounted = ::mount("tmpfs", path.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=4m,mode=0700") == 0;
}

SmallDisk::~SmallDisk()
{
    Free();
    // Table files may still be open in the program's pool: detach lazily.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

void SmallDisk::Fill()
{
    if (!m_mounted) {
        // No byte may be written anywhere: a log file that starts over
        // writes at offsets far below the sizes of the files around it.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        return;
    }
    QFile filler(QDir(m_folder).filePath(QString::fromLatin1(kFiller)));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray chunk(kChunk, 'x');
    while (filler.write(chunk) == kChunk) {
    }
}

void SmallDisk::Free()
{
    if (!m_mounted) {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        return;
    }
    QFile::remove(QDir(m_folder).filePath(QString::fromLatin1(kFiller)));
}
