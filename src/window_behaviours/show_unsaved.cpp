#include "window_behaviours/show_unsaved.h"

#include "platform/forms/application.h"
#include "platform/table/storage_fault.h"

void ShowUnsaved(const EStorageError& error, const QString& what, const QString& again)
{
    Application->MessageBox(UnsavedText(error.Fault(), what, again), QStringLiteral("Alvorenta - Erro"),
                            MB_OK | MB_ICONERROR);
}
