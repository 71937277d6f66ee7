/*
 * Confirms with the user, then rebuilds the indexes of two tables one after the other, working
 * directly on the table objects the caller passes in, and closes either path with a message.
 */
#include "data/reindex_tables.h"

#include "platform/forms/application.h"
#include "platform/table/table.h"

void ReindexTables(TTable* entries, TTable* passwords)
{
    const QString information = QStringLiteral("Alvorenta - Informação");
    // 1. Ask.
    if (Application->MessageBox(QStringLiteral("Confirma a Reindexação?"), QStringLiteral("Alvorenta - Confirmação"),
                                MB_YESNO | MB_ICONQUESTION)
        != IDYES) {
        // 3. Refused.
        Application->MessageBox(QStringLiteral("Reindexação não ocorrida."), information, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // 2. Regenerate, then report.
    entries->RegenerateIndexes();
    // An exception here leaves the entries table already regenerated; nothing undoes the first
    // call.
    passwords->RegenerateIndexes();
    Application->MessageBox(QStringLiteral("Reindexação feita com sucesso."), information, MB_OK | MB_ICONINFORMATION);
}
