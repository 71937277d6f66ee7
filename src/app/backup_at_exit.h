#pragma once
// The automatic backup of a company's folder (data/daily_backups.h): the
// writes still in the batch committed first, so that the copy holds
// everything the user saw saved. A failure is shown in a message box and
// stops nothing.

#include <QString>

// When another company is opened: made at once, before the folder is left.
void BackUpCompany(const QString& folder);

// When the program ends: every window is hidden at once, then the copy is
// made on a worker thread while this thread goes on handling events, so
// nothing of the program is ever frozen on screen. A quit signal while it runs (SIGTERM,
// SIGHUP or SIGINT: the session ending, a kill) abandons it at once: the
// archives of earlier days stay, and nothing of today's is left. While it
// runs, the folder is marked (data/exit_backup_mark.h): a program started
// on it then waits for the copy instead of calling the folder in use.
void BackUpAtExit(const QString& folder);
