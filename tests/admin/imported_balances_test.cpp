// The running balances an earlier installation stored come over with the
// import, and the program's own recomputation agrees with them wherever the
// old program had left them current: the first showing of the balances after
// an upgrade changes no figure the user already had.

#include "admin/legacy_import.h"
#include "balances/balances_up_to_date.h"
#include "data/table_layouts.h"
#include "data/tabelas.h"
#include "entries/recalc_balances.h"
#include "ledger/balances_stamp.h"
#include "ledger/ledger_tables.h"
#include "old_installation.h"
#include "paradox_writer.h"
#include "platform/forms/application.h"
#include "platform/table/session.h"
#include "platform/table/table_file_pool.h"
#include "platform/table/table_password.h"
#include "test_files.h"

#include <QDir>
#include <QLabel>
#include <QMap>
#include <QProgressBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

struct OldEntry {
    qint64 number;
    QDate date;
    qint64 inCents;  // -1: empty
    qint64 outCents; // -1: empty
};

// Amounts as the old program stored them from typed text: the double
// nearest to the typed value.
WriterValue amount(qint64 cents)
{
    return cents < 0 ? WriterValue() : WriterValue(double(cents) / 100);
}

qint64 centsOf(qint64 cents)
{
    return cents < 0 ? 0 : cents;
}

// An amount as the old program read it: an empty one as 0.
double valueOf(qint64 cents)
{
    return double(centsOf(cents)) / 100;
}

bool dateOrder(const OldEntry& a, const OldEntry& b)
{
    return a.date != b.date ? a.date < b.date : a.number < b.number;
}

// Entries over two years, several on a day, typed out of date order, with
// amounts that do not add up exactly in binary (0,10 + 0,20) among large
// ones, and some amounts left empty.
QList<OldEntry> oldEntries()
{
    std::mt19937 random(20010102);
    const qint64 awkward[] = {10, 20, 70, 1, 3, 33, 9999999999};
    const auto someAmount = [&]() -> qint64 {
        switch (random() % 4) {
        case 0:
            return -1;
        case 1:
            return awkward[random() % std::size(awkward)];
        default:
            return qint64(random() % 2000000);
        }
    };
    QList<OldEntry> entries;
    for (qint64 number = 1; number <= 400; ++number)
        entries.append({number, QDate(2001, 1, 1).addDays(random() % 730), someAmount(), someAmount()});
    return entries;
}

class ImportedBalances : public testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(oldDir());
        writeOldInstallation(oldDir());
        Session.AddPassword(TablePasswordSetting());
    }
    void TearDown() override
    {
        FTabelas = nullptr;
        ReleaseIdleTableFiles();
    }
    QString oldDir() const { return m_dir->filePath("antiga"); }
    QString newDir() const { return m_dir->filePath("nova"); }

    // The stored balances in date order, by entry number.
    static QList<std::pair<qint64, double>> balances()
    {
        TTable* table = FTabelas->LancamentoTbl;
        table->SetIndexName("MovData");
        QList<std::pair<qint64, double>> result;
        for (table->First(); !table->Eof(); table->Next())
            result.append({FTabelas->LancamentoTblNlancto->AsInteger(), FTabelas->LancamentoTblVrSaldo->AsFloat()});
        return result;
    }

    std::unique_ptr<QTemporaryDir> m_dir = newTestDir();
};

TEST_F(ImportedBalances, RecomputationKeepsTheBalancesTheOldProgramLeftCurrent)
{
    // The old program's last recomputation: every balance, in date order,
    // with its own unrounded arithmetic.
    QList<OldEntry> entries = oldEntries();
    QList<OldEntry> inOrder = entries;
    std::sort(inOrder.begin(), inOrder.end(), dateOrder);
    QMap<qint64, double> oldBalance;
    double running = 0;
    int drifted = 0;
    qint64 runningCents = 0;
    for (const OldEntry& e : inOrder) {
        running = (valueOf(e.inCents) - valueOf(e.outCents)) + running;
        runningCents += centsOf(e.inCents) - centsOf(e.outCents);
        oldBalance[e.number] = running;
        drifted += running != double(runningCents) / 100;
    }
    ASSERT_GT(drifted, 0) << "the old balances must carry binary drift for the test to mean something";

    // Then one more entry was typed, dated on a day that already had
    // entries, and the balances were not shown again: its balance is empty,
    // and from it on the stored balances are stale.
    const OldEntry late{401, inOrder[200].date, 1234567, -1};
    entries.append(late);

    // Written in the file in an order that is neither date nor number order.
    std::mt19937 random(7);
    std::shuffle(entries.begin(), entries.end(), random);
    QList<WriterRow> rows;
    for (const OldEntry& e : entries) {
        const WriterValue balance = oldBalance.contains(e.number) ? WriterValue(oldBalance[e.number]) : WriterValue();
        rows.append({e.number, e.date,
                     QByteArray("Lan\xE7"
                                "amento ")
                         + QByteArray::number(e.number),
                     WriterValue(), amount(e.inCents), amount(e.outCents), balance});
    }
    writeParadoxFile(QDir(oldDir()).filePath("Movtos.DB"), entriesFields(), rows, {"pombaxil", 1});

    ImportLegacyInstallation({oldDir(), newDir(), kOldShift, false});
    Session.AddStandardAlias(kTablesAlias, newDir() + "/", "Paradox");
    Application->CreateForm(FTabelas);
    const QList<std::pair<qint64, double>> imported = balances();

    QTimer timer;
    QLabel label;
    QProgressBar bar;
    RecalcBalances(FTabelas->LancamentoTbl, FTabelas->LancamentoTblVrEntrada, FTabelas->LancamentoTblVrSaida,
                   FTabelas->LancamentoTblVrSaldo, &timer, &label, &bar);
    const QList<std::pair<qint64, double>> recomputed = balances();

    // Where the old balances were current (before the late entry in date
    // order) the recomputation gives the same cents; from the late entry on,
    // the balances now count it.
    inOrder = entries;
    std::sort(inOrder.begin(), inOrder.end(), dateOrder);
    ASSERT_EQ(imported.size(), inOrder.size());
    ASSERT_EQ(recomputed.size(), inOrder.size());
    const auto cents = [](double value) { return std::llround(value * 100); };
    bool current = true;
    runningCents = 0;
    int compared = 0;
    for (qsizetype i = 0; i < inOrder.size(); ++i) {
        const OldEntry& e = inOrder[i];
        SCOPED_TRACE(testing::Message() << "entry " << e.number << " at " << i);
        ASSERT_EQ(imported[i].first, e.number);
        ASSERT_EQ(recomputed[i].first, e.number);
        current = current && e.number != late.number;
        runningCents += centsOf(e.inCents) - centsOf(e.outCents);
        if (current) {
            EXPECT_EQ(imported[i].second, oldBalance[e.number]) << "the import keeps the stored balance";
            EXPECT_EQ(cents(recomputed[i].second), cents(imported[i].second));
            ++compared;
        } else {
            EXPECT_EQ(cents(recomputed[i].second), runningCents);
        }
    }
    EXPECT_EQ(compared, std::count_if(entries.begin(), entries.end(), [&](const OldEntry& e) {
                  return e.number != late.number && e.date <= late.date;
              }));
    EXPECT_LT(compared, inOrder.size() - 1) << "entries after the late one must show the stale part";
}

// An import over an installation whose balances were current brings no
// mark with it: the first bringing up to date works out the imported
// entries' balances, whatever the old program stored.
TEST_F(ImportedBalances, AnImportOverCurrentBalancesIsWorkedOutAgain)
{
    RegisterLedger(); // as the admin tool and the program do at start
    const auto importWith = [&](qint64 firstAmount, bool replace) {
        FTabelas = nullptr;
        ReleaseIdleTableFiles();
        // The old program's balances, stale: every one stored as 0.
        writeParadoxFile(QDir(oldDir()).filePath("Movtos.DB"), entriesFields(),
                         {{qint64(1), QDate(2001, 1, 2), QByteArray("Venda"), WriterValue(), amount(firstAmount),
                           WriterValue(), WriterValue(0.0)},
                          {qint64(2), QDate(2001, 1, 3), QByteArray("Compra"), WriterValue(), WriterValue(),
                           amount(2500), WriterValue(0.0)}},
                         {"pombaxil", 1});
        ImportLegacyInstallation({oldDir(), newDir(), kOldShift, replace});
        Session.AddStandardAlias(kTablesAlias, newDir() + "/", "Paradox");
        Application->CreateForm(FTabelas);
        EXPECT_FALSE(BalancesStamped(*FTabelas->LancamentoTbl));
        BringBalancesUpToDate(FTabelas->LancamentoTbl);
        EXPECT_TRUE(BalancesStamped(*FTabelas->LancamentoTbl));
        return balances();
    };
    EXPECT_EQ(importWith(10000, false), (QList<std::pair<qint64, double>>{{1, 100.0}, {2, 75.0}}));
    delete FTabelas;
    EXPECT_EQ(importWith(20000, true), (QList<std::pair<qint64, double>>{{1, 200.0}, {2, 175.0}}));
    delete FTabelas;
}

} // namespace
