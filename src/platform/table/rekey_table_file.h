#pragma once
// A table file keyed anew: every page rewritten under the new password, its
// journal mode kept.

#include <QString>
#include <QStringList>

// Opens the file with whichever of `passwords` works and rekeys it with
// `newPassword`. Raises EDatabaseError. The file must not be in use: the
// admin tool rekeys copies, then switches them in.
void RekeyTableFile(const QString& path, const QStringList& passwords, const QString& newPassword);
