#pragma once
// An installation in a temporary folder for the entries tests: the four
// table files, the alias and the table password registered, and the data
// module made on them (as after login). Brazilian number settings come from
// the test's environment.

#include "data/tabelas.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// The table password the fixture's files are keyed with.
QString FixtureTablePassword();

class EntriesFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the data module, which opens the tables.
    void openTables();
    // Appends and posts one entry through the data module; an invalid date
    // leaves the entry without one.
    static void addEntry(const QDate& date, const QString& history, double in = 0, double out = 0,
                         const QString& document = QString());
    // Every totals row as "NLanc|Data|Histórico|Documento|VrEntrada|VrSaida|VrSaldo"
    // in display form, in order; the cursor ends on the last row.
    static QStringList totalsRows();
    // Every entry as "Nlancto:VrSaldo" (display form) in the current order.
    static QStringList balances();
    // What the entries file holds, read through a table of its own, by
    // entry number: "Nlancto|Data|Historico|Docto|VrEntrada|VrSaida".
    QStringList storedEntries() const;
    // Adds a trigger to a table file through a connection of its own, after
    // the pending writes are committed: a test's way to make a write fail.
    void addTrigger(const QString& fileName, const QByteArray& sql) const;
    // Where the fixture's tables are made and the alias points
    // (data/company_place.h): the temporary folder, or for a fixture on a
    // server a company's address.
    virtual QString tablesPlace() const { return dir.path() + QLatin1Char('/'); }

    QTemporaryDir dir;
};
