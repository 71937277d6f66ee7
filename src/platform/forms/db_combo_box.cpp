/*
 * Carries values both ways between a field and a list: refresh() selects the item that matches the
 * field, and picked() writes the user's choice through the link. Key presses, mouse presses,
 * painting and ItemIndex() sync first, so they work from the current row.
 */
#include "platform/forms/db_combo_box.h"

#include "platform/forms/handlers.h"
#include "platform/table/field.h"

TDBComboBox::TDBComboBox(QWidget* parent) : QComboBox(parent), m_link(new DBFieldLink(this, [this] { refresh(); }))
{
    setEditable(false);
    // Qt emits activated only for the user's picks, so the setCurrentIndex() in refresh() does not
    // write back into the field.
    connect(this, &QComboBox::activated, this, &TDBComboBox::picked);
}

void TDBComboBox::SetItems(const QStringList& items)
{
    clear();
    addItems(items);
    m_link->Refresh();
}

int TDBComboBox::ItemIndex() const
{
    m_link->Sync();
    return currentIndex();
}

void TDBComboBox::refresh()
{
    const TField* field = m_link->Field();
    const int index = field ? findText(field->Text(), Qt::MatchExactly | Qt::MatchCaseSensitive) : -1;
    if (index != currentIndex())
        setCurrentIndex(index);
}

void TDBComboBox::picked(int index)
{
    const QString item = itemText(index);
    RunHandler([&] {
        if (m_link->Edit())
            m_link->Field()->SetText(item);
    });
    m_link->Refresh(); // the field's value, whether the pick went in or not
}

void TDBComboBox::keyPressEvent(QKeyEvent* event)
{
    m_link->Sync(); // keys move from the item the row holds now
    QComboBox::keyPressEvent(event);
}

void TDBComboBox::mousePressEvent(QMouseEvent* event)
{
    m_link->Sync();
    QComboBox::mousePressEvent(event);
}

void TDBComboBox::paintEvent(QPaintEvent* event)
{
    m_link->Sync();
    QComboBox::paintEvent(event);
}
