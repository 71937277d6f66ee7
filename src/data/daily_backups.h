#pragma once
// The program's own backups: at most one a day, made when the program ends
// (or leaves a company for another), in the installation's "backups" folder as "livrocaixa-AAAA-MM-DD.tar"
// (installation_backup.h); past the last kDailyBackupsKept the oldest go.

#include <QDate>
#include <QString>
#include <QStringList>

#include <atomic>

inline constexpr int kDailyBackupsKept = 7;

// Writes today's backup of the installation in `folder` unless it exists,
// then removes the oldest past the limit. Returns the archive written, ""
// when today's was there already. Raises Exception; when today's backup
// cannot be written (a damaged table is refused), the earlier ones all stay.
// A set `cancelled` abandons today's (EAbort): the earlier ones all stay, and
// nothing of today's is left.
QString KeepDailyBackup(const QString& folder, const QStringList& passwords, const QDate& today,
                        const std::atomic<bool>* cancelled = nullptr);
