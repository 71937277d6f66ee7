/*
 * Keeps a box of mutually exclusive radio buttons. A button's position in m_buttons is also its id
 * in the group, so ItemIndex and SetItemIndex agree. No layout manages the buttons: placeButtons
 * runs after each change of items and each resize.
 */
#include "platform/forms/radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent), m_group(new QButtonGroup(this))
{
    m_group->setExclusive(true);
}

void TRadioGroup::SetItems(const QStringList& items)
{
    // Deleting a button also removes it from the group; clearing the list drops the dangling
    // pointers.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    for (const QString& item : items) {
        auto* button = new QRadioButton(item, this);
        m_group->addButton(button, static_cast<int>(m_buttons.size()));
        m_buttons.append(button);
        // A child added to a parent already visible stays hidden until shown.
        button->show();
    }
    placeButtons();
}

int TRadioGroup::ItemIndex() const
{
    return m_group->checkedId();
}

void TRadioGroup::SetItemIndex(int index)
{
    // value() gives null outside the list, -1 included, and control falls to the clearing.
    if (QRadioButton* button = m_buttons.value(index)) {
        button->setChecked(true);
        return;
    }
    // No item: clear the selection, which an exclusive group refuses.
    m_group->setExclusive(false);
    for (QRadioButton* button : m_buttons)
        button->setChecked(false);
    m_group->setExclusive(true);
}

QSize TRadioGroup::sizeHint() const
{
    QSize hint = QGroupBox::sizeHint();
    for (const QRadioButton* button : m_buttons)
        hint.setWidth(qMax(hint.width(), button->sizeHint().width() + 20));
    return hint;
}

void TRadioGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    placeButtons();
}

// The items share the box's height below its caption equally, one per row.
void TRadioGroup::placeButtons()
{
    if (m_buttons.isEmpty())
        return;
    const QRect area = contentsRect().adjusted(8, 0, -8, -4);
    const int top = area.top() + fontMetrics().height() / 2 + 2;
    // Top 30, bottom 130 and 4 items give rows of 25; any remainder stays free below the last.
    const int rowHeight = (area.bottom() - top) / static_cast<int>(m_buttons.size());
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setGeometry(area.left(), top + i * rowHeight, area.width(), rowHeight);
}
