#pragma once
// The data source: what data-aware controls bind to instead of the table,
// in the manner of QDataWidgetMapper. It relays the table's changes as
// signals and carries the two duties that make a control data-aware:
//
// - auto-edit: a control about to change a field calls Edit(), which puts
//   the table into edit state (on an empty table: a new row) when AutoEdit
//   is on, and tells whether the control may write;
// - write-back: a control that holds typed text not yet in its field
//   registers a write-back with AddWriteBack. The table runs every
//   write-back before it posts and before every implicit end of edit, so
//   the text typed into the focused control is part of the row posted. A
//   write-back raises EConvertError for text that does not convert; the
//   post then fails and the row stays in edit. (Write-backs are plain calls,
//   not signals, because they may raise.)
//
// Signals are emitted synchronously on every change, also inside loops that
// move the table a million times: slots should only note what to repaint
// (QWidget::update) and do the work when painting.

#include "platform/table/table.h"

#include <QObject>

#include <functional>
#include <vector>

class TDataSource : public QObject {
    Q_OBJECT

public:
    explicit TDataSource(QObject* parent = nullptr);
    ~TDataSource() override;

    TTable* DataSet() const { return m_table; }
    void SetDataSet(TTable* table);
    bool AutoEdit() const { return m_autoEdit; }
    void SetAutoEdit(bool autoEdit) { m_autoEdit = autoEdit; }
    // The table's state; dsInactive without a table.
    TDataSetState State() const;

    // Called by a control before it changes a field. With AutoEdit on and the
    // table in browse state, calls TTable::Edit. True when the table is now
    // in edit or insert state. Errors of Edit travel on.
    bool Edit();

    // Registers the control's write-back, replacing one it had; removed when
    // the control is destroyed.
    void AddWriteBack(QObject* control, std::function<void()> writeBack);
    void RemoveWriteBack(QObject* control);

signals:
    // The table opened, closed, or entered or left edit or insert.
    void stateChanged(TDataSetState state);
    // A field of the current row changed; nullptr: the whole row may have
    // (a move, a cancel, a reload).
    void dataChanged(TField* field);
    // Another row became current (RecNo changed, or Bof/Eof did).
    void recordMoved();
    // Rows were added, removed, reordered or reloaded, or the table opened
    // or closed: RowCount and every position must be read again.
    void layoutChanged();

private:
    friend class TTable;

    void writeBack();
    void tableDestroyed();

    struct WriteBack {
        QObject* control; // the registering control, not owned
        std::function<void()> call;
        QMetaObject::Connection whenDestroyed; // removes the entry with the control
    };

    TTable* m_table = nullptr; // not owned; the table clears it when destroyed
    bool m_autoEdit = true;
    std::vector<WriteBack> m_writeBacks;
};
