/*
 * Turns a data source's signals into refreshes of one control. Each relevant signal ends in
 * changed(), which sets the stale flag and queues at most one call; that call, or an earlier
 * Sync(), runs the control's refresh. Field() is looked up anew on each request, so no field
 * pointer is kept.
 */
#include "platform/forms/db_field_link.h"

#include "platform/table/data_source.h"

#include <QWidget>

DBFieldLink::DBFieldLink(QWidget* control, std::function<void()> refresh)
    : QObject(control), m_control(control), m_refresh(std::move(refresh))
{}

DBFieldLink::~DBFieldLink()
{
    if (m_source)
        m_source->RemoveWriteBack(m_control);
    disconnectSource();
}

TDataSource* DBFieldLink::DataSource() const
{
    return m_source;
}

void DBFieldLink::SetDataSource(TDataSource* source)
{
    if (source == m_source)
        return;
    // The old source must drop the write-back before m_source is replaced, or it would still call
    // this control.
    if (m_source)
        m_source->RemoveWriteBack(m_control);
    disconnectSource();
    m_source = source;
    connectSource();
    if (m_source && m_writeBack)
        m_source->AddWriteBack(m_control, m_writeBack);
    changed();
}

void DBFieldLink::SetDataField(const QString& fieldName)
{
    m_fieldName = fieldName;
    changed();
}

TField* DBFieldLink::Field() const
{
    if (!m_source || !m_source->DataSet() || !m_source->DataSet()->Active() || m_fieldName.isEmpty())
        return nullptr;
    return m_source->DataSet()->FindField(m_fieldName);
}

bool DBFieldLink::Edit()
{
    TField* field = Field();
    if (!field || field->ReadOnly())
        return false;
    return m_source->Edit();
}

void DBFieldLink::SetWriteBack(std::function<void()> writeBack)
{
    m_writeBack = std::move(writeBack);
    // Covers a source set earlier; SetDataSource() registers the write-back with later ones.
    if (m_source)
        m_source->AddWriteBack(m_control, m_writeBack);
}

void DBFieldLink::Sync()
{
    if (m_stale)
        Refresh();
}

void DBFieldLink::Refresh()
{
    // Cleared first, so a change arriving during the refresh marks the link stale again.
    m_stale = false;
    m_refresh();
}

// Notes the change and asks the event loop for one refresh; later changes
// before it runs cost nothing.
void DBFieldLink::changed()
{
    // Three changes in one turn queue one call; if a paint syncs before it runs, the call finds
    // nothing stale and does nothing.
    m_stale = true;
    if (m_queued)
        return;
    m_queued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_queued = false;
            Sync();
        },
        Qt::QueuedConnection);
}

void DBFieldLink::fieldChanged(TField* field)
{
    // A null field stands for a change not tied to one field, so it counts for this control too.
    if (!field || field == Field())
        changed();
}

void DBFieldLink::connectSource()
{
    if (!m_source)
        return;
    m_connections = {
        connect(m_source, &TDataSource::dataChanged, this, &DBFieldLink::fieldChanged),
        connect(m_source, &TDataSource::stateChanged, this, &DBFieldLink::changed),
        connect(m_source, &TDataSource::layoutChanged, this, &DBFieldLink::changed),
        connect(m_source, &TDataSource::destroyed, this, &DBFieldLink::changed),
    };
}

void DBFieldLink::disconnectSource()
{
    for (const QMetaObject::Connection& c : m_connections)
        disconnect(c);
    m_connections.clear();
}
