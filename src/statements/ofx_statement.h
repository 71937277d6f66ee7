#pragma once
// An OFX statement (1.x SGML or 2.x XML) read through libofx.
//
// The library takes a file name: it is given a copy of the text in UTF-8
// (its header saying so) in a temporary file of its own, so that what the
// bank's header claims about the charset cannot garble the accents. Its
// parser costs more than twice as much for twice the transactions, so a long
// list of transactions is handed over in runs of a few thousand, each
// between the file's own head and tail (a complete file to the library).
// It finds its DTDs where Debian installs them (or where OFX_DTD_PATH
// says); its messages are switched off, so nothing reaches the standard
// error.
//
// Raises StatementError naming the file and the line.

#include "statements/statement.h"
#include "statements/statement_progress.h"

#include <QString>

#include <atomic>

// `text` is the file's whole text, decoded.
Statement ReadOfxStatement(const QString& path, const QString& text, const StatementProgress& progress,
                           const std::atomic<bool>* cancelled);
