/*
 * Guards each step against a null main window, so callers can pass MainWindowForm() unchecked;
 * `window` itself must not be null.
 */
#include "window_behaviours/sub_window.h"

#include "platform/forms/form.h"

void DisableMainWindow(TForm* mainWindow)
{
    if (mainWindow)
        mainWindow->SetEnabled(false);
}

void EnableMainWindow(TForm* mainWindow)
{
    if (mainWindow)
        mainWindow->SetEnabled(true);
}

void TakeCaptionAndIcon(TForm* window, const TForm* mainWindow)
{
    if (!mainWindow)
        return;
    window->SetCaption(mainWindow->Caption());
    window->SetIcon(mainWindow->Icon());
}
