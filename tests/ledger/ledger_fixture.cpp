/*
 * Opens the data module with the ledger registered, and gives the tests short calls to seal a
 * period, run the ledger check and list the records.
 */
#include "ledger_fixture.h"

#include "data/table_layouts.h"
#include "ledger/ledger_check.h"
#include "ledger/ledger_tables.h"
#include "ledger/seal.h"
#include "platform/table/commit_scheduler.h"
#include "platform/table/extra_tables.h"
#include "platform/table/session.h"

#include <QDir>

void LedgerFixture::SetUp()
{
    RegisterLedger();
    EntriesFixture::SetUp();
    openTables();
}

QString LedgerFixture::entriesPath() const
{
    return QDir(dir.path()).filePath(kMovtosFile);
}

void LedgerFixture::closeThrough(const QDate& through)
{
    ExtraTables file(*FTabelas->LancamentoTbl);
    file.AllOrNothing([&] { SealThrough(file, through, QString()); });
}

QStringList LedgerFixture::problems() const
{
    // The check is given the entries file by its path, so writes still pending are committed
    // before it reads.
    CommitPendingWrites();
    return LedgerProblems(entriesPath(), Session.Passwords());
}

QStringList LedgerFixture::recordLines()
{
    QStringList lines;
    for (const ChangeRecord& record : ReadChangeRecords(*FTabelas->LancamentoTbl))
        lines << (record.entry ? QStringLiteral("%1 %2").arg(record.action).arg(record.entry) : record.action);
    return lines;
}

void LedgerFixture::goToEntry(qint64 number)
{
    TTable* table = FTabelas->LancamentoTbl;
    table->SetIndexName(QStringLiteral("Nancto"));
    // A failed assertion returns from this helper only: the calling test is marked failed but goes
    // on.
    ASSERT_TRUE(table->FindKey(QString::number(number)));
}
