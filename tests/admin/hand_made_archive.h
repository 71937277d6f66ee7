#pragma once
// Backup archives put together by hand, for restores of archives the backup
// command never writes: the members of a real archive taken apart, changed,
// and put back, with the manifest recomputed to match them or left as it
// was. Written here from the tar format itself, apart from the program's
// own reader and writer.

#include <QByteArray>
#include <QList>
#include <QString>

struct ArchiveMember {
    QString name;
    QByteArray data;
    qint64 declaredSize = -1; // the size its header gives, when not data's: the rest is a hole in the file
    char type = '0';          // '0' a plain file, '2' a symbolic link, '5' a folder
};

// The members of a tar archive, in order.
QList<ArchiveMember> UnpackArchive(const QByteArray& archive);

// The member named; fails the test when there is none.
ArchiveMember& MemberNamed(QList<ArchiveMember>& members, const QString& name);

// Writes the members as a tar archive at `path`; a member declared larger
// than its data leaves a hole (a sparse file: the disk holds little of it).
void WriteArchive(const QString& path, const QList<ArchiveMember>& members);

// Recomputes manifesto.json for the members as they are now: each file's
// size and SHA-256, and each table's rows, counted with `key`.
void RecomputeManifest(QList<ArchiveMember>& members, const QString& key);
