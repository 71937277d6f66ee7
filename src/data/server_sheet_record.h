#pragma once
// The record of the last sheet of the cash book printed, for a company on a
// server: where a folder keeps it in its livrocaixa.ini (sheet_record_file.h),
// the company's schema keeps it in a one-row table, lc_sheet_record, made
// at the first sheet recorded. Backups carry it as the livrocaixa.ini a
// folder's archive holds, so that a company moved either way goes on
// numbering its sheets.

#include <QString>

// The last sheet printed; 0 when none was. Raises EServerError.
int ServerLastPrintedSheet(const QString& address);
// Remembers `sheet` as the last printed. Raises EServerError.
void RecordServerLastPrintedSheet(const QString& address, int sheet);
