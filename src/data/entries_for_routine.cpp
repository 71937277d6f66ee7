/*
 * Gives a routine the shared entries table, or a second one while an entry is being typed, and
 * puts that second table in FTabelas->m_routineEntries for as long as this object lives.
 */
#include "data/entries_for_routine.h"

#include "data/tabelas.h"
#include "platform/table/commit_scheduler.h"

EntriesForRoutine::EntriesForRoutine() : m_table(FTabelas->LancamentoTbl)
{
    const TDataSetState state = m_table->State();
    if (state != TDataSetState::dsEdit && state != TDataSetState::dsInsert)
        return;
    m_stored.reset(NewEntriesTable(nullptr));
    m_stored->SetIndexName(m_table->IndexName());
    m_stored->SetFilter(m_table->Filter());
    m_stored->SetFiltered(m_table->Filtered());
    m_stored->Open();
    m_table = m_stored.get();
    // Saved for the destructor, so nested objects dropped in reverse order each restore the table
    // before theirs.
    m_previous = FTabelas->m_routineEntries;
    FTabelas->m_routineEntries = m_table;
}

EntriesForRoutine::~EntriesForRoutine()
{
    if (!m_stored)
        return;
    FTabelas->m_routineEntries = m_previous;
    const CloseCommitHold hold;
    m_stored->Close();
}
