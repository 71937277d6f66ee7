#pragma once
// F1: the manual, at the chapter of the window it is pressed in. The
// manual's window belongs to a library above the windows; the program hands
// in how to open it (SetManualOpener), so that the windows need neither its
// header nor its library.

#include <QString>

#include <functional>

class QWidget;

// The chapter as the manual's file, with an anchor where the chapter has
// parts: "empresa.html", "livro.html#visualizacao".
using ManualOpener = std::function<void(const QString& chapter)>;

// Called once by the program; until then F1 does nothing.
void SetManualOpener(ManualOpener opener);

// Opens the manual at the chapter.
void OpenManual(const QString& chapter);

// F1 in the window, a form of the program or a modal dialog, opens the
// manual at the chapter `chapter` gives at that moment (a window with tabs
// gives the chapter of the tab on show).
void SetHelpChapter(QWidget* window, std::function<QString()> chapter);
void SetHelpChapter(QWidget* window, const QString& chapter);
