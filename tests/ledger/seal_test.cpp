// The seal of a closed period is the one the README states, worked out
// here apart from the program: SHA-256 of the previous seal (64 zeros for
// the first) and the SHA-256 of each newly closed entry's canonical form,
// in date and number order. A closing only moves forward; reopening back
// to an earlier date retires the later seals and seals what stays closed;
// after either the check finds everything in order. A file without the
// record has nothing to prove.

#include "ledger_fixture.h"

#include "ledger/closed_period.h"
#include "ledger/ledger_check.h"
#include "ledger/seal.h"
#include "platform/errors/errors.h"
#include "platform/table/extra_tables.h"
#include "platform/table/session.h"
#include "platform/table/table_files.h"

#include <QCryptographicHash>

namespace {

QByteArray sha(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

class Seals : public LedgerFixture {};

TEST_F(Seals, AreTheStatedFormWorkedOutApart)
{
    addEntry(QDate(2025, 3, 9), QStringLiteral("Aluguel"), 0, 850.5, QStringLiteral("R 7")); // 1
    addEntry(QDate(2025, 3, 2), QStringLiteral("Venda à vista"), 100);                       // 2, first by date
    addEntry(QDate(2025, 4, 2), QStringLiteral("Depois"), 1);                                // 3, stays open
    closeThrough(QDate(2025, 3, 31));
    // Balances never worked out: the balance field is empty.
    const QByteArray first = sha("1:2;10:2025-03-02;14:Venda \xc3\xa0 vista;0:;5:10000;0:;0:;");
    const QByteArray second = sha("1:1;10:2025-03-09;7:Aluguel;3:R 7;0:;5:85050;0:;");
    const QByteArray seal = sha(QByteArray(64, '0') + first + second).toHex();
    EXPECT_EQ(SealOf(*FTabelas->LancamentoTbl, QDate(2025, 3, 1)), QString::fromLatin1(seal));
    EXPECT_EQ(SealOf(*FTabelas->LancamentoTbl, QDate(2025, 4, 1)), QString());

    addEntry(QDate(2025, 4, 3), QStringLiteral("Mais"), 2); // 4
    closeThrough(QDate(2025, 4, 30));
    const QByteArray third = sha("1:3;10:2025-04-02;6:Depois;0:;3:100;0:;0:;");
    const QByteArray fourth = sha("1:4;10:2025-04-03;4:Mais;0:;3:200;0:;0:;");
    EXPECT_EQ(SealOf(*FTabelas->LancamentoTbl, QDate(2025, 4, 30)),
              QString::fromLatin1(sha(seal + third + fourth).toHex()));
    EXPECT_EQ(problems(), QStringList());
}

TEST_F(Seals, AClosingOnlyMovesForwardAndAReopeningGoesBackWithItsReason)
{
    addEntry(QDate(2025, 1, 10), QStringLiteral("jan"), 1);
    addEntry(QDate(2025, 2, 10), QStringLiteral("fev"), 1);
    addEntry(QDate(2025, 3, 10), QStringLiteral("mar"), 1);
    closeThrough(QDate(2025, 1, 31));
    closeThrough(QDate(2025, 3, 31));
    for (const QDate& date : {QDate(2025, 3, 31), QDate(2025, 2, 28)})
        EXPECT_THROW(closeThrough(date), Exception);
    ExtraTables file(*FTabelas->LancamentoTbl);
    for (const auto& [date, reason] :
         {std::pair{QDate(2025, 3, 31), QStringLiteral("motivo")}, std::pair{QDate(2025, 2, 15), QStringLiteral("  ")}})
        EXPECT_THROW(file.AllOrNothing([&] { ReopenThrough(file, date, reason); }), Exception);
    EXPECT_EQ(ClosedThrough(*FTabelas->LancamentoTbl), QDate(2025, 3, 31));

    file.AllOrNothing([&] { ReopenThrough(file, QDate(2025, 2, 15), QStringLiteral("fevereiro errado")); });
    EXPECT_EQ(ClosedThrough(*FTabelas->LancamentoTbl), QDate(2025, 2, 15));
    const QList<ChangeRecord> records = ReadChangeRecords(*FTabelas->LancamentoTbl);
    ASSERT_GE(records.size(), 2);
    EXPECT_EQ(records[records.size() - 2].action, "reabertura");
    EXPECT_EQ(records[records.size() - 2].detail, "fevereiro errado");
    EXPECT_EQ(records.last().after.left(25), "fechado até 15/02/2025; 1");
    EXPECT_EQ(problems(), QStringList());

    file.AllOrNothing([&] { ReopenThrough(file, QDate(), QStringLiteral("tudo")); });
    EXPECT_FALSE(ClosedThrough(*FTabelas->LancamentoTbl).isValid());
    closeThrough(QDate(2025, 3, 31));
    EXPECT_EQ(problems(), QStringList());
}

TEST_F(Seals, AFileWithoutTheRecordHasNothingToProve)
{
    const QString older = dir.filePath(QStringLiteral("antigo.DB"));
    CreateTableFile(older, FTabelas->LancamentoTbl->File()->schema(), FixtureTablePassword());
    EXPECT_EQ(LedgerProblems(older, Session.Passwords()), QStringList());
    EXPECT_TRUE(ReadChangeRecordsIn(older, Session.Passwords()).isEmpty());
}

} // namespace
