#pragma once
// The place of a company the commands work on (data/company_place.h): an
// installation's folder, or a company on a server given by its address.
// Changes to a folder's table files are never left half done: files are
// built or changed in a scratch folder inside the installation's folder
// (same file system), then switched in as one step (data/folder_switch.h);
// a failure or a kill before the switch leaves the folder as it was, one
// during it is finished by the next run. On a server the change is made on
// the company's tables themselves, each write the server's own transaction.

#include <QString>
#include <QStringList>

#include <functional>

// The folder, made absolute; raises Exception when it is not a folder.
QString RequireFolder(const QString& dir);

// The place given: a server address checked (no password in it, a valid
// company name) and kept as typed, or a folder as RequireFolder gives it.
QString RequirePlace(const QString& given);

// Raises Exception unless the four table files are in the folder, or the
// server has the company.
void RequireInstallation(const QString& dir);

// Takes the folder's lock or the server company's hold for the rest of the
// command (the program or another command may not hold it), then, in a
// folder, finishes or clears what a killed run left there. Every command
// that writes calls it first. Raises Exception.
void HoldInstallation(const QString& dir);
// Lets the lock go before the command ends: a folder the command made is
// removed again after a failure, lock file and all.
void ReleaseInstallation();

// For a command that copies the tables (the program may be running): on a
// server nothing is to be done; in a folder, a
// folder other computers may share is refused as by HoldInstallation; when
// the folder is free, it is settled as HoldInstallation settles it (side
// files that do not belong set aside before any table opens) and freed
// again; raises Exception when a switch is under way.
void SettleBeforeCopying(const QString& dir);

// For a command that only reads (the program may be running): a change a
// killed run left decided in a folder is finished first when the folder is
// free; raises Exception when one is under way. Nothing on a server.
void SettleBeforeReading(const QString& dir);

// `build` creates the named files in the scratch place it is given (their
// paths by PlaceTablePath); then they are moved into `dir`, none of them
// existing there before. On a server `build` is given the company itself.
void PlaceNewFiles(const QString& dir, const QStringList& names,
                   const std::function<void(const QString& scratch)>& build);

// The named files are copied into a scratch folder, `change` works on the
// copies, and the copies then replace the originals. The originals must not
// be in use by a running program. On a server `change` is given the
// company itself.
void ReplaceFiles(const QString& dir, const QStringList& names,
                  const std::function<void(const QString& scratch)>& change);

// Registers the table password with the session, the earlier ones after it.
void UseTablePassword();
