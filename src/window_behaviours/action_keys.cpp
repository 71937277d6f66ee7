/*
 * Holds the key choices for the action buttons. The save, cancel, delete and add lists are
 * returned for the caller to attach; the navigation and "Visualiza" functions attach theirs
 * directly to the buttons passed, which must not be null.
 */
#include "window_behaviours/action_keys.h"

#include "platform/forms/button_shortcuts.h"
#include "platform/forms/speed_button.h"

#include <QAbstractButton>

QList<QKeySequence> SaveKeys()
{
    return {QKeySequence(Qt::CTRL | Qt::Key_S)};
}

QList<QKeySequence> CancelEditKeys()
{
    return {QKeySequence(Qt::Key_Escape)};
}

QList<QKeySequence> DeleteKeys()
{
    return {QKeySequence(Qt::CTRL | Qt::Key_Delete)};
}

QList<QKeySequence> AddKeys()
{
    return {QKeySequence(Qt::Key_Insert), QKeySequence(Qt::CTRL | Qt::Key_N)};
}

void SetNavShortcuts(TSpeedButton* first, TSpeedButton* prior, TSpeedButton* next, TSpeedButton* last)
{
    first->SetShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Home)});
    prior->SetShortcuts({QKeySequence(Qt::Key_PageUp)});
    next->SetShortcuts({QKeySequence(Qt::Key_PageDown)});
    last->SetShortcuts({QKeySequence(Qt::CTRL | Qt::Key_End)});
}

// The same list feeds the binding and the tooltip, so the two cannot disagree.
void SetVisualizaKeys(QAbstractButton* button)
{
    const QList<QKeySequence> keys{QKeySequence(Qt::ALT | Qt::Key_V)};
    BindShortcuts(button, keys);
    button->setToolTip(ShortcutsText(keys));
}
