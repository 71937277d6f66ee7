#pragma once
// A drop-down list bound to one field of the current row, in which the user
// can only pick, not type. The item equal to the field's text is selected; a
// stored value that is not in the list shows as no selection. Picking an
// item (mouse or keyboard) puts the table into edit state through the data
// source's auto-edit and writes the item into the field at once. Changes of
// the table show from the next turn of the event loop (db_field_link.h);
// ItemIndex() is current at any time.

#include "platform/forms/db_field_link.h"

#include <QComboBox>
#include <QStringList>

class TDataSource;
class TField;

class TDBComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit TDBComboBox(QWidget* parent = nullptr);

    TDataSource* DataSource() const { return m_link->DataSource(); }
    void SetDataSource(TDataSource* source) { m_link->SetDataSource(source); }
    const QString& DataField() const { return m_link->DataField(); }
    void SetDataField(const QString& fieldName) { m_link->SetDataField(fieldName); }
    TField* Field() const { return m_link->Field(); }

    void SetItems(const QStringList& items);
    // The selected item, -1 for none, brought up to date with the field first.
    int ItemIndex() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void picked(int index);

    DBFieldLink* m_link; // owned as a child
};
