#pragma once
// The record of the entries' changes and the closed periods, kept as extra
// tables of the entries file (platform/table/extra_tables.h):
//
//   lc_audit        one row per change, in order, each with the SHA-256 of
//                   the one before and itself (change_log.h)
//   lc_closing      one row per closing: the date it closed through, its
//                   seal, the record that made it and, once reopened, the
//                   record that reopened it
//   lc_seal_entries the digest of each entry a closing closed (seal.h)
//   lc_reversals    which entry reverses which (an "estorno"), and why
//   lc_balances_current  a row while the stored balances are current
//                   (balances_stamp.h)
//   lc_balances_basis    the last record of lc_audit the stored balances
//                   account for (balances_stamp.h)
//
// RegisterLedger declares them and puts the entries' watcher
// (entries_watcher.h) and the balances' mark's (balances_stamp.h) on every
// entries file the process opens to write;
// the program and the admin tool call it once at start.

#include <QString>

// "Movtos.DB"
extern const QString kLedgerFile;

void RegisterLedger();
