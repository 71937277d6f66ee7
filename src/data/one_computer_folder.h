#pragma once
// An installation's folder on a file system other computers may reach
// (platform/os/shared_file_systems.h) is refused by the program and by the
// commands that write, with why and what to do, unless the folder holds the
// file "livrocaixa-um-computador": the user's word that one computer uses
// it. Its tables then open in exclusive mode
// (platform/table/exclusive_folders.h), which such a file system keeps
// sound.

#include "platform/os/shared_file_systems.h"

#include <QString>

inline const QString kOneComputerFile = QStringLiteral("livrocaixa-um-computador");

// Raises Exception for a refused folder; otherwise registers the folder's
// exclusive mode where it needs one. `probe` asks the file system's kind.
void RequireOneComputerFolder(const QString& folder, const FileSystemProbe& probe = FileSystemKindOf);
