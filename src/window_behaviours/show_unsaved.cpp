/*
 * Saves a table's row and tells the user when storage fails. A storage fault is reported at once,
 * while other errors get one second attempt.
 */
#include "window_behaviours/show_unsaved.h"

#include "platform/forms/application.h"
#include "platform/table/storage_fault.h"
#include "platform/table/table.h"

#include <exception>

void ShowUnsaved(const EStorageError& error, const QString& what, const QString& again)
{
    Application->MessageBox(UnsavedText(error.Fault(), what, again), QStringLiteral("Alvorenta - Erro"),
                            MB_OK | MB_ICONERROR);
}

bool SaveWithRetry(TTable* table, const QString& what)
{
    try {
        table->Post();
        table->Commit();
        table->Refresh();
        table->Edit();
    } catch (const EStorageError& e) {
        ShowUnsaved(e, what, QStringLiteral("salve de novo"));
        return false;
    } catch (const std::exception&) {
        // An exception thrown inside this handler is not caught by its sibling above, so a second
        // failure reaches the caller.
        table->Edit();
        table->Post();
        table->Commit();
        table->Refresh();
    }
    return true;
}
