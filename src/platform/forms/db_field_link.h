#pragma once
// What makes a control data-aware: the link between one control and one
// field of the table behind a data source.
//
// The link resolves the field by name whenever it is asked (fields made at
// Open go away at Close), and watches the data source. A change that may
// alter what the control shows (its field written, another row, a reload,
// an open or close) makes the link stale; the control's refresh then runs
// once, from the next turn of the event loop, however many changes came in
// between. So a loop that moves the table a million times refreshes each
// control once, at its end. A control that must be current right now (it is
// being painted, typed into, or read by its owner) calls Sync().
//
// The link also carries the control's write-back: the call that puts text
// typed into the control, not yet in the field, into the field. The data
// source runs every write-back before the row is posted and before every
// implicit end of edit.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;
class TDataSource;
class TField;

class DBFieldLink : public QObject {
    Q_OBJECT

public:
    // `refresh` shows the field's current value in the control.
    DBFieldLink(QWidget* control, std::function<void()> refresh);
    ~DBFieldLink() override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* source);
    const QString& DataField() const { return m_fieldName; }
    void SetDataField(const QString& fieldName);

    // The field on the data source's open table, or nullptr.
    TField* Field() const;
    // Auto-edit, before the control changes its field: puts the table into
    // edit state (a new row on an empty table) when the data source edits
    // automatically. True when the field may now be written. Errors of the
    // table's Edit travel on.
    bool Edit();

    // The write-back, registered with every data source the link is given.
    void SetWriteBack(std::function<void()> writeBack);

    // A change came in that the control does not show yet.
    bool Stale() const { return m_stale; }
    // Runs the refresh now when the link is stale.
    void Sync();
    // Runs the refresh now.
    void Refresh();
    // The control shows what it should, as it is: drops a pending refresh.
    void Accept() { m_stale = false; }

private:
    void changed();
    void fieldChanged(TField* field);
    void connectSource();
    void disconnectSource();

    QWidget* m_control;                           // the parent, which owns the link
    std::function<void()> m_refresh;              // the control's own refresh
    std::function<void()> m_writeBack;            // empty: the control has none
    QPointer<TDataSource> m_source;               // not owned
    QString m_fieldName;                          // as the control names it
    QList<QMetaObject::Connection> m_connections; // to m_source's signals
    bool m_stale = true;                          // the control does not show the field's value
    bool m_queued = false;                        // a refresh is due from the event loop
};
