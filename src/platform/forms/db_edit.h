#pragma once
// An edit box bound to one field of the current row (DataSource, DataField).
//
// - It shows the field's display text while it does not have the focus and
//   its edit text while it has it: an amount reads "1.234,50" and edits as
//   "1234,50". Unfocused, the text sits as the field aligns it (numbers to
//   the right).
// - It takes the field's edit mask ("!99/99/9999;1;_" for a date) and the
//   MaxLength the window gives it.
// - The first change the user makes puts the table into edit state through
//   the data source's auto-edit (on an empty table: a new row). When the
//   table cannot be edited the change is undone. Keys that cannot be part of
//   a number are refused in a number field. Esc puts the field's value back.
// - The typed text goes into the field (TField::SetText) when the focus
//   moves to another control of the window and when the row is posted or
//   its edit otherwise ends. Text that does not convert raises
//   EConvertError: on a focus move the error is shown, the focus comes back
//   with the text selected and the row stays in edit state; on a post the
//   post fails.
// - Changes of the table show from the next turn of the event loop (see
//   db_field_link.h); Text() is current at any time.

#include "platform/forms/db_field_link.h"
#include "platform/forms/mask_edit.h"

class TDataSource;
class TField;

class TDBEdit : public TMaskEdit {
    Q_OBJECT

public:
    explicit TDBEdit(QWidget* parent = nullptr);

    TDataSource* DataSource() const { return m_link->DataSource(); }
    void SetDataSource(TDataSource* source) { m_link->SetDataSource(source); }
    const QString& DataField() const { return m_link->DataField(); }
    void SetDataField(const QString& fieldName) { m_link->SetDataField(fieldName); }
    TField* Field() const { return m_link->Field(); }

    // The text shown, brought up to date with the field first.
    QString Text() const;
    // Typed text not yet written into the field.
    bool Modified() const { return m_modified; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void userEdited();
    void writeBack();
    bool acceptsKey(const QKeyEvent* event) const;

    DBFieldLink* m_link;     // owned as a child
    bool m_modified = false; // the user changed the text since it was last shown or written
    QString m_shownText;     // the text the box showed after the last refresh or accepted edit
};
