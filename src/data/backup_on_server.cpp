/*
 * Copies each table of an extracted backup into the loading schema of one pending switch, adds the
 * number of the last printed sheet, and commits the switch as the last step. Until then the
 * address still leads to the company's present tables, so the sheet fallback reads the number
 * being replaced.
 */
#include "data/backup_on_server.h"

#include "data/company_place.h"
#include "data/installation_backup.h"
#include "data/server_company_switch.h"
#include "data/server_sheet_record.h"
#include "data/sheet_record_file.h"
#include "data/table_layouts.h"
#include "platform/table/commit_scheduler.h"
#include "platform/table/table_file_pool.h"
#include "platform/table/table_transfer.h"

#include <QDir>
#include <QSettings>

QString PutBackupOnServer(const QString& address, const QString& scratch, const ExtractedBackup& extracted,
                          const QStringList& passwords)
{
    ServerCompanySwitch change(address);
    // The list must not be empty, as its first password is passed for the copy.
    for (const TableLayout& layout : InstallationLayouts())
        CopyTableTo(QDir(scratch).filePath(layout.fileName), passwords,
                    PlaceTablePath(change.LoadingPlace(), layout.fileName), passwords.first());
    int sheet = 0;
    if (extracted.names.contains(kSheetRecordFile))
        sheet = QSettings(QDir(scratch).filePath(kSheetRecordFile), QSettings::IniFormat).value(kLastSheetKey).toInt();
    else
        sheet = ServerLastPrintedSheet(address);
    // A record without the key, or with text that is no number, gives 0 and writes nothing.
    if (sheet > 0)
        RecordServerLastPrintedSheet(change.LoadingPlace(), sheet);
    // Every write committed, and no table of the loading schema open past its renaming.
    CommitPendingWrites();
    ReleaseIdleTableFiles();
    return change.Commit();
}
