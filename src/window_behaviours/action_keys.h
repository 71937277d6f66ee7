#pragma once
// The keys of the action buttons, the same in every window that has such a
// button: the company and entries windows and the preview. They are the
// keys a user of a Linux desktop tries first; each button names its keys in
// its tooltip.

#include <QKeySequence>
#include <QList>

class QAbstractButton;
class TSpeedButton;

QList<QKeySequence> SaveKeys();       // Ctrl+S
QList<QKeySequence> CancelEditKeys(); // Esc
QList<QKeySequence> DeleteKeys();     // Ctrl+Delete
QList<QKeySequence> AddKeys();        // Insert or Ctrl+N

// First, prior, next and last of a navigation set: Ctrl+Home, Page Up,
// Page Down, Ctrl+End.
void SetNavShortcuts(TSpeedButton* first, TSpeedButton* prior, TSpeedButton* next, TSpeedButton* last);

// "Visualiza", a button with a caption that designs no access letter: Alt+V,
// named in its tooltip.
void SetVisualizaKeys(QAbstractButton* button);
