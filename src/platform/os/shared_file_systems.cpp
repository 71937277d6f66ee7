/*
 * Asks statfs for a folder's file system type and looks that number up in a fixed table; a failed
 * query's -1 matches no entry and so names no shared file system.
 */
#include "platform/os/shared_file_systems.h"

#include <QFile>

#include <sys/vfs.h>

namespace {

struct SharedKind {
    quint32 magic; // as <linux/magic.h> and the file systems' own headers name them
    const char* name;
};

constexpr SharedKind kSharedKinds[] = {
    {0x6969, "NFS"},          {0x517B, "SMB/CIFS"}, // smbfs
    {0xFF534D42, "SMB/CIFS"},                       // cifs
    {0xFE534D42, "SMB/CIFS"},                       // smb3
    {0x65735546, "FUSE"},     {0x73757245, "Coda"}, {0x564C, "NetWare"},  {0x5346414F, "AFS"},   {0x6B414653, "AFS"},
    {0x01021997, "9P"},       {0x00C36400, "Ceph"}, {0x01161970, "GFS2"}, {0x7461636F, "OCFS2"}, {0x0BD00BD0, "Lustre"},
};

} // namespace

qint64 FileSystemKindOf(const QString& folder)
{
    struct statfs info {};
    if (statfs(QFile::encodeName(folder).constData(), &info) != 0)
        return -1;
    // f_type may be a signed 32-bit field, where 0xFF534D42 reads as negative; going through
    // quint32 keeps it positive, equal to its table entry and distinct from -1.
    return qint64(quint32(info.f_type));
}

QString SharedFileSystemName(qint64 kind)
{
    for (const SharedKind& shared : kSharedKinds)
        if (kind == qint64(shared.magic))
            return QString::fromLatin1(shared.name);
    return QString();
}
