#pragma once
// File systems other computers may reach at the same time: network ones
// (NFS, SMB/CIFS, ...) and those served by a program in user space (FUSE:
// sshfs, many network drives). SQLite's write-ahead log keeps its index in
// memory shared between the processes of one computer, so two computers
// writing through such a file system can damage a table.

#include <QString>

#include <functional>

// The file system's kind, as statfs gives it (f_type); -1 when it cannot be asked.
qint64 FileSystemKindOf(const QString& folder);

// The name of the shared file system of that kind ("NFS", "SMB/CIFS",
// "FUSE", ...); empty for one only this computer reaches.
QString SharedFileSystemName(qint64 kind);

// How a folder's file system is asked: FileSystemKindOf, or a stand-in in tests.
using FileSystemProbe = std::function<qint64(const QString& folder)>;
