#pragma once
// A folder with an entries-like table file, keyed with a test password that
// the default session knows, and helpers to fill it; EachStorage runs the
// same tests on the file and on a table of a company of the test program's
// own PostgreSQL server (tests/support/private_server.h).

#include "platform/table/table.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

extern const QString kTestPassword;

// Nlancto (auto-increment), Data, Historico (80), Docto (8), VrEntrada,
// VrSaida, VrSaldo; indexes MovData (Data, Nlancto), Hstorico (Historico
// folded, Nlancto), Nancto (Nlancto).
TableSchema EntriesSchema();

class TableFixture : public ::testing::Test {
protected:
    void SetUp() override;

    // A table on the fixture's file with every field of the file.
    std::unique_ptr<TTable> openEntries(const QString& indexName = QString());
    // Appends and posts one entry.
    static void addEntry(TTable& table, const QString& date, const QString& history, double in = 0, double out = 0);
    // Nlancto of the current row.
    static qint64 number(const TTable& table);
    // Historico of every row in view, in order, leaving the cursor on the last.
    static QStringList histories(TTable& table);

    QTemporaryDir dir;
    QString place; // what a table's DatabaseName names: the folder, or the company's address
    QString path;  // the entries file (or the company's table)
};

// The storages a table lives on.
enum class TableStorage { File, Server };

// TableFixture on the storage of the test's parameter: each test on the
// server has a company (a schema) of its own.
class EachStorage : public TableFixture, public ::testing::WithParamInterface<TableStorage> {
protected:
    void SetUp() override;
};

std::string StorageName(const ::testing::TestParamInfo<TableStorage>& info);

// Runs the suite's tests (TEST_P) on both storages.
#define LC_ON_EACH_STORAGE(suite)                                                                                      \
    INSTANTIATE_TEST_SUITE_P(Storages, suite, ::testing::Values(TableStorage::File, TableStorage::Server), StorageName)
