#pragma once
// The folder of an installation and changes to its table files that are
// never left half done: files are built or changed in a scratch folder
// inside the installation's folder (same file system), then switched in
// as one step (data/folder_switch.h); a failure or a kill before the switch
// leaves the folder as it was, one during it is finished by the next run.

#include <QString>
#include <QStringList>

#include <functional>

// The folder, made absolute; raises Exception when it is not a folder.
QString RequireFolder(const QString& dir);

// Raises Exception unless the four table files are in the folder.
void RequireInstallation(const QString& dir);

// Takes the folder's lock for the rest of the command (the program or
// another command may not hold it), then finishes or clears what a killed
// run left there. Every command that writes calls it first. Raises Exception.
void HoldInstallation(const QString& dir);
// Lets the lock go before the command ends: a folder the command made is
// removed again after a failure, lock file and all.
void ReleaseInstallation();

// For a command that copies the tables (the program may be running): a
// folder other computers may share is refused as by HoldInstallation; when
// the folder is free, it is settled as HoldInstallation settles it (side
// files that do not belong set aside before any table opens) and freed
// again; raises Exception when a switch is under way.
void SettleBeforeCopying(const QString& dir);

// For a command that only reads (the program may be running): a change a
// killed run left decided is finished first when the folder is free;
// raises Exception when one is under way.
void SettleBeforeReading(const QString& dir);

// `build` creates the named files in the scratch folder it is given; then
// they are moved into `dir`, none of them existing there before.
void PlaceNewFiles(const QString& dir, const QStringList& names,
                   const std::function<void(const QString& scratch)>& build);

// The named files are copied into a scratch folder, `change` works on the
// copies, and the copies then replace the originals. The originals must not
// be in use by a running program.
void ReplaceFiles(const QString& dir, const QStringList& names,
                  const std::function<void(const QString& scratch)>& change);

// Registers the table password with the session, the earlier ones after it.
void UseTablePassword();
