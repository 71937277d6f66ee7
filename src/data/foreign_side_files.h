#pragma once
// Side files beside an installation's tables that do not belong to them
// (platform/table/side_files.h), another installation's journal or log
// copied in, are never played into a table: before any table opens they
// move into a dated folder inside the installation,
// "arquivos-alheios-AAAAMMDD-HHMMSS" (its owner's only), kept there for
// whoever wants to look at them. The caller holds the folder's lock (installation_lock.h).

#include <QString>
#include <QStringList>

// Moves them; returns one sentence per file moved, naming it, the table,
// why it does not belong and where it went. Raises Exception when one
// cannot be moved (no table should open then).
QStringList SetAsideForeignSideFiles(const QString& folder, const QStringList& passwords);
