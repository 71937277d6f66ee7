#pragma once
// A read-only text bound to one field of the current row: it shows the
// field's display text ("1.234,50" for an amount) and follows every change
// of the table from the next turn of the event loop (db_field_link.h).
// Font, colours and background are the window's to set, as on any label.

#include "platform/forms/db_field_link.h"

#include <QLabel>

class TDataSource;
class TField;

class TDBText : public QLabel {
    Q_OBJECT

public:
    explicit TDBText(QWidget* parent = nullptr);

    TDataSource* DataSource() const { return m_link->DataSource(); }
    void SetDataSource(TDataSource* source) { m_link->SetDataSource(source); }
    const QString& DataField() const { return m_link->DataField(); }
    void SetDataField(const QString& fieldName) { m_link->SetDataField(fieldName); }
    TField* Field() const { return m_link->Field(); }

    // The text shown, brought up to date with the field first.
    QString Caption() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    DBFieldLink* m_link; // owned as a child
};
