/*
 * Links one table to many controls. The source enters itself in the table's m_sources, through
 * which the table can reach it, and each change of table is announced as a new state and a new
 * layout. Write-backs are kept in order of registration and run in that order.
 */
#include "platform/table/data_source.h"

#include <algorithm>

TDataSource::TDataSource(QObject* parent) : QObject(parent) {}

TDataSource::~TDataSource()
{
    // Leaves the table's list first, so that the table keeps no pointer to a dead source.
    SetDataSet(nullptr);
    // Cut while m_writeBacks still exists, since these connections end in RemoveWriteBack.
    for (const WriteBack& w : m_writeBacks)
        QObject::disconnect(w.whenDestroyed);
}

void TDataSource::SetDataSet(TTable* table)
{
    if (table == m_table)
        return;
    if (m_table) {
        auto& sources = m_table->m_sources;
        sources.erase(std::remove(sources.begin(), sources.end(), this), sources.end());
    }
    m_table = table;
    if (m_table)
        m_table->m_sources.push_back(this);
    emit stateChanged(State());
    emit layoutChanged();
}

TDataSetState TDataSource::State() const
{
    return m_table ? m_table->State() : TDataSetState::dsInactive;
}

// A table already in edit or insert state gives true even with AutoEdit off.
bool TDataSource::Edit()
{
    if (!m_table || !m_table->Active())
        return false;
    if (m_autoEdit && m_table->State() == TDataSetState::dsBrowse)
        m_table->Edit();
    return m_table->State() == TDataSetState::dsEdit || m_table->State() == TDataSetState::dsInsert;
}

void TDataSource::AddWriteBack(QObject* control, std::function<void()> writeBack)
{
    RemoveWriteBack(control);
    const QMetaObject::Connection c =
        connect(control, &QObject::destroyed, this, [this, control] { RemoveWriteBack(control); });
    m_writeBacks.push_back({control, std::move(writeBack), c});
}

void TDataSource::RemoveWriteBack(QObject* control)
{
    for (auto it = m_writeBacks.begin(); it != m_writeBacks.end();) {
        if (it->control == control) {
            // Without this, the old connection would later remove an entry registered anew for the
            // same control.
            QObject::disconnect(it->whenDestroyed);
            it = m_writeBacks.erase(it);
        } else {
            ++it;
        }
    }
}

void TDataSource::writeBack()
{
    // A write-back may unregister controls; call on a copy.
    const std::vector<WriteBack> calls = m_writeBacks;
    for (const WriteBack& w : calls)
        w.call();
}

// Only forgets the pointer: unlike SetDataSet, it does not touch the list of the table being
// destroyed.
void TDataSource::tableDestroyed()
{
    m_table = nullptr;
    emit stateChanged(TDataSetState::dsInactive);
    emit layoutChanged();
}
