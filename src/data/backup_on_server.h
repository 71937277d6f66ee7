#pragma once
// A backup put in place of a server company's tables: the tables extracted
// from the archive (installation_backup.h) are loaded by their rows into a
// schema beside the company's and switched in as one step
// (server_company_switch.h), with the record of the last sheet printed the
// archive carries; an archive without one keeps the company's. The caller
// holds the company.

#include <QString>
#include <QStringList>

struct ExtractedBackup;

// Loads the tables of `extracted`, in the folder `scratch`, opened with
// `passwords`, into the company at `address`. Gives the address of the
// company that keeps the tables it held, "" when the server had none by its
// name. Raises Exception, the company then as it was.
QString PutBackupOnServer(const QString& address, const QString& scratch, const ExtractedBackup& extracted,
                          const QStringList& passwords);
