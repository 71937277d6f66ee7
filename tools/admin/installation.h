#pragma once
// The folder of an installation and changes to its table files that are
// never left half done: files are built or changed in a scratch folder
// inside the installation's folder (same file system), then moved into
// place; a failure on the way leaves the folder as it was.

#include <QString>
#include <QStringList>

#include <functional>

// The folder, made absolute; raises Exception when it is not a folder.
QString RequireFolder(const QString& dir);

// Which of the installation's four table files are in the folder (with a
// leftover journal counted as the file).
QStringList TablesIn(const QString& dir);

// Raises Exception unless the four table files are in the folder.
void RequireInstallation(const QString& dir);

// `build` creates the named files in the scratch folder it is given; then
// they are moved into `dir`, none of them existing there before.
void PlaceNewFiles(const QString& dir, const QStringList& names,
                   const std::function<void(const QString& scratch)>& build);

// The named files are copied into a scratch folder, `change` works on the
// copies, and the copies then replace the originals. The originals must not
// be in use by a running program.
void ReplaceFiles(const QString& dir, const QStringList& names,
                  const std::function<void(const QString& scratch)>& change);

// Registers the installation's table password with the session.
void UseTablePassword();
