#include "platform/forms/speed_button.h"

#include "platform/forms/accessible_names.h"
#include "platform/forms/button_shortcuts.h"

#include <QResizeEvent>

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void TSpeedButton::SetGlyph(const QIcon& picture)
{
    setIcon(picture);
}

// The hint names the button for a screen reader too, unless it was given
// a name of its own: the button shows only a picture.
void TSpeedButton::SetHint(const QString& hint)
{
    if (accessibleName().isEmpty() || accessibleName() == NameFromSentence(m_hint))
        setAccessibleName(NameFromSentence(hint));
    m_hint = hint;
    updateToolTip();
}

void TSpeedButton::SetShortcuts(const QList<QKeySequence>& keys)
{
    m_keys = keys;
    BindShortcuts(this, keys);
    updateToolTip();
}

void TSpeedButton::NameKeys(const QList<QKeySequence>& keys)
{
    m_keys = keys;
    updateToolTip();
}

void TSpeedButton::updateToolTip()
{
    setToolTip(WithShortcuts(m_hint, m_keys));
}

void TSpeedButton::Click()
{
    if (isEnabled())
        click();
}

// The picture fills the button but for a small margin, whatever its size.
void TSpeedButton::resizeEvent(QResizeEvent* event)
{
    QToolButton::resizeEvent(event);
    // A 40 by 30 button gets a 24-pixel icon; below 14 pixels the icon stays at 8.
    const int side = qMax(8, qMin(event->size().width(), event->size().height()) - 6);
    setIconSize(QSize(side, side));
}
