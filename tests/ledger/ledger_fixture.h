#pragma once
// An installation whose entries file keeps the record of changes and the
// closed periods (the ledger registered before its files are made), with
// the data module open on it, and small helpers to close it and to read
// what it recorded.

#include "entries_fixture.h"

#include "ledger/change_records.h"

#include <QDate>
#include <QString>
#include <QStringList>

class LedgerFixture : public EntriesFixture {
protected:
    void SetUp() override;

    QString entriesPath() const;
    // Seals the entries through the date, as a closing does, leaving the
    // balances as they are stored.
    static void closeThrough(const QDate& through);
    // What LedgerProblems finds in the entries file.
    QStringList problems() const;
    // Every record, by kind name and entry: "inclusão 1", "fechamento".
    static QStringList recordLines();

public:
    // Makes the current entry of the data module the one numbered so.
    static void goToEntry(qint64 number);
};
