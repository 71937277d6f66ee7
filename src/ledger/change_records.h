#pragma once
// Reading the record of changes (change_log.h) for a user: the window that
// lists it and the admin tool's audit command, with its CSV form.

#include "ledger/change_kind.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TTable;

struct ChangeRecord {
    qint64 id = 0;
    QString moment; // "2025-04-02T10:15:03-03:00", local time with its offset
    QString user, host;
    ChangeKind kind = ChangeKind::Insert;
    QString action;   // ChangeKindName(kind)
    qint64 entry = 0; // 0: none
    QString before, after, detail;
    QString hash;
};

struct ChangeFilter {
    QDate from, to;   // the moment's local date, both included; a null date leaves that end open
    qint64 entry = 0; // 0: every entry
};

QList<ChangeRecord> ReadChangeRecords(const TTable& entries, const ChangeFilter& filter = {});
// For a list that shows a few at a time: how many records the filter
// holds, and `limit` of them from the `offset`-th on (0 the first), in order.
qint64 CountChangeRecords(const TTable& entries, const ChangeFilter& filter);
QList<ChangeRecord> ReadChangeRecords(const TTable& entries, const ChangeFilter& filter, qint64 offset, int limit);
// From the entries file at path, read without writing, on the calling thread.
QList<ChangeRecord> ReadChangeRecordsIn(const QString& entriesPath, const QStringList& passwords,
                                        const ChangeFilter& filter = {});

// The records as CSV (';' between fields, a header line, UTF-8, texts in
// quotes with inner quotes doubled, a text that a spreadsheet would take for
// a formula with a "'" in front).
QByteArray ChangeRecordsCsv(const QList<ChangeRecord>& records);
