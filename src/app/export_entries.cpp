/*
 * Asks for the target name first, so that a cancel ends before any table is opened, then writes
 * the stored entries and reports their count.
 */
#include "app/export_entries.h"

#include "data/entries_for_routine.h"
#include "entries/entries_csv.h"
#include "platform/forms/application.h"
#include "platform/forms/save_file_dialog.h"
#include "window_behaviours/open_window.h"

#include <QDir>

void ExportEntriesToChosenFile()
{
    const QString fileName = AskSaveFileName({QStringLiteral("Exportar lançamentos"),
                                              QDir::home().filePath(QStringLiteral("lancamentos.csv")),
                                              QStringLiteral("Planilhas CSV (*.csv)"), QStringLiteral("csv")});
    if (fileName.isEmpty())
        return;
    int count = 0;
    {
        // The inner block ends the hourglass and the use of the entries before the message box
        // opens; count is declared outside it to outlive both.
        const BusyCursor busy;
        // An entry being typed in the entries window waits there: the file
        // gets the stored entries.
        const EntriesForRoutine entries;
        count = ExportEntriesCsv(entries.Table(), fileName, {}, {});
    }
    Application->MessageBox(ExportedEntriesText(count, fileName), QStringLiteral("Alvorenta - Informação"),
                            MB_OK | MB_ICONINFORMATION);
}
