#pragma once
// The file in an installation's folder, beside its tables, where the
// installation remembers the last sheet of the cash book printed
// (reports/sheet_record.h). Backups carry it with the tables, so that the
// numbering of the sheets goes on after a restore.

#include <QString>

inline const QString kSheetRecordFile = QStringLiteral("livrocaixa.ini");
// The record's one setting: the number of the last sheet printed.
inline const QString kLastSheetKey = QStringLiteral("LivroCaixa/UltimaFolha");
