#include "window_behaviours/main_window_ref.h"

#include "platform/forms/form.h"

#include <QPointer>

namespace {

// Empties itself when the main window is destroyed.
QPointer<TForm>& mainWindowForm()
{
    static QPointer<TForm> window;
    return window;
}

} // namespace

TForm* MainWindowForm()
{
    return mainWindowForm();
}

void SetMainWindowForm(TForm* mainWindow)
{
    mainWindowForm() = mainWindow;
}
