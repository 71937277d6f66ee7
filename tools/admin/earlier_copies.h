#pragma once
// The copies of an installation's tables kept inside its folder: the
// program's daily backups ("backups/livrocaixa-AAAA-MM-DD.tar") and the
// tables a restore or an import replaced ("tabelas-anteriores-*"). Each
// keeps the table password it was made under; after a rekey they are keyed
// anew or removed, so that no copy left in the folder opens with the old
// password.

#include <QString>
#include <QStringList>

struct EarlierCopies {
    QStringList archives;    // the daily backups, absolute paths, oldest first
    QStringList keptFolders; // the folders of replaced tables, absolute paths

    bool IsEmpty() const { return archives.isEmpty() && keptFolders.isEmpty(); }
    // "3 cópias automáticas em backups, 1 pasta tabelas-anteriores-20240315-101500"
    QString Summary() const;
};

EarlierCopies FindEarlierCopies(const QString& dir);

// Keys every table of every copy with `newPassword`, opening it with one of
// `passwords`. An archive, or a file of a folder, that cannot be rekeyed is
// left as it was; gives one sentence for each, naming it and why.
QStringList RekeyEarlierCopies(const EarlierCopies& copies, const QStringList& passwords, const QString& newPassword);

// Removes every copy; gives one sentence for each that could not be removed.
QStringList RemoveEarlierCopies(const EarlierCopies& copies);
