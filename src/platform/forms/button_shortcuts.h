#pragma once
// Keyboard shortcuts for buttons, mostly the flat ones that take no focus:
// each key presses its button, as a click would, while the button's window
// is active. A button that is hidden (on a tab not on show) or disabled does
// not answer its keys, so two tabs may give the same key to buttons of their
// own. The keys are named at the end of the button's tooltip.

#include <QKeySequence>
#include <QList>
#include <QString>

class QAbstractButton;

// Makes each key press the button.
void BindShortcuts(QAbstractButton* button, const QList<QKeySequence>& keys);

// The keys as a tooltip names them: "Ctrl+S", "Ins ou Ctrl+N".
QString ShortcutsText(const QList<QKeySequence>& keys);

// `text` followed by the keys in parentheses; the keys alone when `text`
// is empty, `text` alone when there are no keys.
QString WithShortcuts(const QString& text, const QList<QKeySequence>& keys);
