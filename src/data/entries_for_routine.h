#pragma once
// The entries table for a routine that reloads, filters or moves it from
// outside the entries window's typing: the cash book, the closing term's
// proposal and the export, with the bring-up of the balances they begin
// with, and the main window's reindexing.
//
// Typing is the entries window's own: while an entry is being typed or
// edited in FTabelas->LancamentoTbl (insert or edit state), no other window
// or routine posts, cancels or moves it. The routine then works on the
// stored rows, in the data module's second table over the same file
// (StoredLancamentoTbl), opened on LancamentoTbl's index and filter and
// closed again when the routine ends; the entries window keeps its row, its
// state and its boxes, and what the routine leaves (a filter, an order, a
// position) stays with the second table. Otherwise the routine works on
// LancamentoTbl itself and leaves it as it always has: after a cash book,
// filtered to its period, in date order.
//
// Made and dropped on the user-interface thread, after the data module.

class TTable;

class EntriesForRoutine {
public:
    EntriesForRoutine();
    // Closes the second table when the routine had it; its file's batch is
    // then committed by the event loop, so dropping this never raises.
    ~EntriesForRoutine();
    EntriesForRoutine(const EntriesForRoutine&) = delete;
    EntriesForRoutine& operator=(const EntriesForRoutine&) = delete;

    TTable* Table() const { return m_table; }

private:
    TTable* m_table;
};
