/*
 * Opens the manual on F1 through a function handed in at run time, kept in one place for all
 * windows.
 */
#include "window_behaviours/help_key.h"

#include "platform/forms/handlers.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace {

ManualOpener& opener()
{
    static ManualOpener opens;
    return opens;
}

} // namespace

void SetManualOpener(ManualOpener opens)
{
    opener() = std::move(opens);
}

void OpenManual(const QString& chapter)
{
    // Calling an empty std::function throws, hence the test.
    if (opener())
        opener()(chapter);
}

void SetHelpChapter(QWidget* window, std::function<QString()> chapter)
{
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F1), window);
    shortcut->setContext(Qt::WindowShortcut);
    // The chapter is asked for at each press, inside RunHandler.
    QObject::connect(shortcut, &QShortcut::activated, window,
                     [chapter = std::move(chapter)] { RunHandler([&] { OpenManual(chapter()); }); });
}

void SetHelpChapter(QWidget* window, const QString& chapter)
{
    // The lambda holds its own copy of the text, so the caller's may go.
    SetHelpChapter(window, [chapter] { return chapter; });
}
