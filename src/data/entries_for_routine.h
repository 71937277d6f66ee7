#pragma once
// The entries table for a routine that reloads, filters or moves it from
// outside the entries window's typing: the cash book, the closing term's
// proposal and the export, with the bring-up of the balances they begin
// with, and the main window's reindexing.
//
// Typing is the entries window's own: while an entry is being typed or
// edited in FTabelas->LancamentoTbl (insert or edit state), no other window
// or routine posts, cancels or moves it. The routine then works on the
// stored rows, in a second table over the same file with the same fields
// (NewEntriesTable), opened on LancamentoTbl's index and filter and dropped
// when the routine ends, with all it read; while it lives, the cash book
// reads it (TFTabelas::ReportedEntries). The entries window keeps its row,
// its state and its boxes, and what the routine leaves (a filter, an order,
// a position) goes with the second table. Otherwise the routine works on
// LancamentoTbl itself and leaves it as it always has: after a cash book,
// filtered to its period, in date order.
//
// Made and dropped on the user-interface thread, after the data module.

#include <memory>

class TTable;

class EntriesForRoutine {
public:
    EntriesForRoutine();
    // Drops the second table when the routine had one; its file's batch is
    // then committed by the event loop, so dropping this never raises.
    ~EntriesForRoutine();
    EntriesForRoutine(const EntriesForRoutine&) = delete;
    EntriesForRoutine& operator=(const EntriesForRoutine&) = delete;

    TTable* Table() const { return m_table; }

private:
    std::unique_ptr<TTable> m_stored; // the second table, while an entry is typed
    TTable* m_table;
    TTable* m_previous = nullptr; // the table the cash book read before
};
