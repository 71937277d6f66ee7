/*
 * Keeps one number per company, in the server's record or in an INI file in the company's folder.
 * Reading and writing choose between the two by the same IsServerPlace test, which must stay alike
 * in both for a recorded sheet to be found again.
 */
#include "reports/sheet_record.h"

#include "data/company_place.h"
#include "data/server_sheet_record.h"
#include "data/sheet_record_file.h"
#include "platform/errors/errors.h"

#include <QDir>
#include <QSettings>

namespace {

QString settingsPath(const QString& folder)
{
    return QDir(folder).filePath(kSheetRecordFile);
}

} // namespace

int LastPrintedSheet(const QString& folder)
{
    if (IsServerPlace(folder))
        return ServerLastPrintedSheet(folder);
    const QSettings settings(settingsPath(folder), QSettings::IniFormat);
    bool ok = false;
    const int sheet = settings.value(kLastSheetKey).toInt(&ok);
    // A missing key, text that is no number, zero and negatives all count as a new book, so
    // NextSheet then gives 1.
    return ok && sheet > 0 ? sheet : 0;
}

int NextSheet(const QString& folder)
{
    return LastPrintedSheet(folder) + 1;
}

void RecordLastPrintedSheet(const QString& folder, int sheet)
{
    if (IsServerPlace(folder)) {
        RecordServerLastPrintedSheet(folder, sheet);
        return;
    }
    QSettings settings(settingsPath(folder), QSettings::IniFormat);
    settings.setValue(kLastSheetKey, sheet);
    // setValue alone may leave the number in memory; sync writes it now, so that the status below
    // can tell of a failed write.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw Exception(QStringLiteral("Não foi possível guardar a última folha impressa (%1) em %2.")
                            .arg(sheet)
                            .arg(QDir::toNativeSeparators(settingsPath(folder))));
}
