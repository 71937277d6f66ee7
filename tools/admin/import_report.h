#pragma once
// What an import of an earlier installation did, for the summary the
// command prints at the end.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

struct TableCount {
    qint64 read = 0;
    qint64 written = 0;
};

struct LegacyImportReport {
    QString newDir;    // absolute
    QString backupDir; // where the replaced tables went; "" when none were replaced
    TableCount company;
    TableCount entries;
    TableCount passwords;
    bool totalsFound = false; // the old folder had a daily-totals table (not imported)

    struct Unreadable {
        qint64 number;      // the entry's number in the new table
        QStringList fields; // "Data", "VrEntrada"...: stored empty
    };
    QList<Unreadable> unreadable; // in the order of the old file
    QList<qint64> renumbered;     // entries that had no number: the numbers they got
    QList<qint64> undated;        // entries stored without a date in the old table too
    QDate firstDate;              // of the entries with a date; null when none
    QDate lastDate;
    double inBefore = 0; // sums of VrEntrada and VrSaida, read from the old table
    double outBefore = 0;
    double inAfter = 0; // the same, read back from the new one
    double outAfter = 0;
    bool passwordsOfFullWidth = false; // some password fills the old field's 11 characters
};

// The report as the command prints it, in Portuguese, one fact a line:
// rows read and written per table, the entries that came over with a field
// empty or a new number, the date range, and the sums before and after.
QString FormatImportReport(const LegacyImportReport& report);
