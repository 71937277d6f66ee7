/*
 * Keeps the living contexts as a stack linked through m_outer, with the newest in g_innermost, and
 * appends records that belong to no entry. Construction pushes and destruction pops, so contexts
 * must end in the reverse order of their making, as local variables do.
 */
#include "ledger/change_context.h"

#include "ledger/change_log.h"
#include "ledger/ledger_tables.h"
#include "platform/table/extra_tables.h"
#include "platform/table/table.h"

namespace {

ChangeContext* g_innermost = nullptr; // the thread that writes the entries only

} // namespace

ChangeContext::ChangeContext(ChangeKind kind, const QString& detail) : m_current{kind, detail}, m_outer(g_innermost)
{
    g_innermost = this;
}

ChangeContext::~ChangeContext()
{
    g_innermost = m_outer;
}

std::optional<ChangeContext::Current> ChangeContext::Innermost()
{
    if (!g_innermost)
        return std::nullopt;
    return g_innermost->m_current;
}

void RecordChange(const TTable& entries, ChangeKind kind, const QString& detail)
{
    ExtraTables file(entries);
    AppendChange(file, {kind, 0, {}, {}, detail});
}

void RecordChangeIn(const QString& entriesPath, const QStringList& passwords, ChangeKind kind, const QString& detail)
{
    RegisterLedger();
    ExtraTables file = ExtraTables::Writable(entriesPath, passwords);
    // No write of a caller surrounds this record, so it gets an AllOrNothing of its own.
    file.AllOrNothing([&] { AppendChange(file, {kind, 0, {}, {}, detail}); });
}
