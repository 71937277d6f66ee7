#pragma once
// The automatic backup made when the program ends (data/daily_backups.h):
// the writes still in the batch committed first, so that the copy holds
// everything the user saw saved.

#include <QString>

// A failure does not stop the end: it is shown in a message box.
void BackUpAtExit(const QString& folder);
