#pragma once
// The proof that the closed periods and the record of changes are as the
// program left them: every record's hash follows from the one before it
// (change_log.h), every closing agrees with its record, every seal follows
// from the digests it sealed, and every entry of a closed period is the one
// sealed (seal.h). What another tool changed shows by name: the entry
// changed, deleted or added in a closed period, the record removed or
// changed. A file without the record (an older installation) has nothing
// to prove.

#include <QString>
#include <QStringList>

// What is wrong, one Portuguese line per finding, such as "o período fechado
// até 31/03/2025 foi alterado fora do programa: lançamento 123"; empty when
// all is in order. The file is read on a connection of its own that writes
// nothing, on the calling thread (the program runs it on a worker at
// start). Raises what opening the file raises.
QStringList LedgerProblems(const QString& entriesPath, const QStringList& passwords);
