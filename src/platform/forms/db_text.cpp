/*
 * Shows a field's text through a link that calls refresh(); Caption() and painting sync the link
 * first, so a change still waiting for the event loop is not missed.
 */
#include "platform/forms/db_text.h"

#include "platform/table/field.h"

TDBText::TDBText(QWidget* parent) : QLabel(parent), m_link(new DBFieldLink(this, [this] { refresh(); }))
{
    // A value with tags in it shows as written, not as rich text.
    setTextFormat(Qt::PlainText);
}

QString TDBText::Caption() const
{
    m_link->Sync();
    return text();
}

void TDBText::refresh()
{
    const TField* field = m_link->Field();
    const QString shown = field ? field->DisplayText() : QString();
    if (shown != text())
        setText(shown);
}

void TDBText::paintEvent(QPaintEvent* event)
{
    m_link->Sync();
    QLabel::paintEvent(event);
}
