#pragma once
// The sheets of the cash book are numbered in sequence from one print to the
// next, as the terms certify ("folhas numeradas sequencialmente de 1 a N"):
// the installation remembers the last sheet printed, and the next book
// proposes to start on the sheet after it. The number lives in the
// installation's folder, beside its tables (a server company's schema,
// data/server_sheet_record.h), so that the program and livrocaixa-admin
// agree on it. `folder` is the company's place (data/company_place.h).

#include <QString>

// The last sheet printed of the book kept in `folder`; 0 for a new book.
int LastPrintedSheet(const QString& folder);
// The sheet the next book starts on: the last printed + 1.
int NextSheet(const QString& folder);
// Remembers `sheet` as the last printed. Throws Exception when the folder
// cannot be written.
void RecordLastPrintedSheet(const QString& folder, int sheet);
