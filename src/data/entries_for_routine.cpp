#include "data/entries_for_routine.h"

#include "data/tabelas.h"
#include "platform/table/commit_scheduler.h"

EntriesForRoutine::EntriesForRoutine() : m_table(FTabelas->LancamentoTbl)
{
    const TDataSetState state = m_table->State();
    if (state != TDataSetState::dsEdit && state != TDataSetState::dsInsert)
        return;
    TTable* stored = FTabelas->StoredLancamentoTbl;
    stored->SetIndexName(m_table->IndexName());
    stored->SetFilter(m_table->Filter());
    stored->SetFiltered(m_table->Filtered());
    stored->Open();
    m_table = stored;
}

EntriesForRoutine::~EntriesForRoutine()
{
    if (m_table == FTabelas->LancamentoTbl)
        return;
    const CloseCommitHold hold;
    m_table->Close();
}
