// Every change to the entries is on record, in the entries file: who, when
// (local time with its offset), which entry, its values before and after;
// balances worked out again are not changes; a refused write leaves no
// record; a routine names the kind of its writes. The reader filters by
// the moment's date and by entry, and the CSV keeps a spreadsheet from
// running a text as a formula.

#include "ledger_fixture.h"

#include "balances/balances_up_to_date.h"
#include "ledger/change_context.h"
#include "ledger/closed_period_error.h"
#include "platform/table/field.h"

#include <QRegularExpression>

#include <pwd.h>
#include <unistd.h>

namespace {

class Records : public LedgerFixture {};

// The values chain from record to record: what the insert leaves as after is the edit's before,
// and the edit's after is the delete's before. An insert has an empty before and a delete an empty
// after.
TEST_F(Records, EachInsertEditAndDeleteIsRecordedWithItsValuesBeforeAndAfter)
{
    addEntry(QDate(2025, 3, 5), QStringLiteral("Venda"), 100, 0, QStringLiteral("12"));
    TTable* table = FTabelas->LancamentoTbl;
    goToEntry(1);
    table->Edit();
    table->FieldByName("VrEntrada")->SetAsFloat(1234.5);
    table->Post();
    table->SetBeforeDelete({});
    table->Delete();
    table->Commit();

    const QList<ChangeRecord> records = ReadChangeRecords(*table);
    ASSERT_EQ(records.size(), 3);
    const QString stored = QStringLiteral("05/03/2025; Venda; doc. 12; entrada 100,00; saída 0,00");
    const QString edited = QStringLiteral("05/03/2025; Venda; doc. 12; entrada 1.234,50; saída 0,00");
    const struct {
        ChangeKind kind;
        QString action, before, after;
    } expected[] = {{ChangeKind::Insert, "inclusão", "", stored},
                    {ChangeKind::Edit, "alteração", stored, edited},
                    {ChangeKind::Delete, "exclusão", edited, ""}};
    // Local time to the second with a numeric offset, such as 2025-03-05T14:30:00-03:00; a moment
    // ending in Z or carrying milliseconds does not match.
    const QRegularExpression moment(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[+-]\\d\\d:\\d\\d$"));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].id, i + 1);
        EXPECT_EQ(records[i].kind, expected[i].kind);
        EXPECT_EQ(records[i].action, expected[i].action);
        EXPECT_EQ(records[i].entry, 1);
        EXPECT_EQ(records[i].before, expected[i].before);
        EXPECT_EQ(records[i].after, expected[i].after);
        EXPECT_TRUE(moment.match(records[i].moment).hasMatch()) << records[i].moment.toStdString();
        // The expected name is looked up from the effective user id of the process, so the test
        // does not depend on environment variables.
        EXPECT_EQ(records[i].user, QString::fromLocal8Bit(getpwuid(geteuid())->pw_name));
        EXPECT_FALSE(records[i].host.isEmpty());
        EXPECT_EQ(records[i].hash.size(), 64);
    }
    EXPECT_EQ(problems(), QStringList());
}

TEST_F(Records, BalancesWorkedOutAgainAndRefusedWritesLeaveNoRecord)
{
    addEntry(QDate(2025, 3, 5), QStringLiteral("Venda"), 100);
    addEntry(QDate(2025, 4, 5), QStringLiteral("Compra"), 0, 30);
    // This stores a balance in both entries, yet the list expected at the end holds just the two
    // inserts and the closing.
    BringBalancesUpToDate(FTabelas->LancamentoTbl);
    // The closing date falls between the two entries: entry 1 is closed, which makes the edit
    // below a refused one, and entry 2 stays open.
    closeThrough(QDate(2025, 3, 31));
    TTable* table = FTabelas->LancamentoTbl;
    goToEntry(1);
    table->Edit();
    table->FieldByName("Historico")->SetAsString("outra");
    EXPECT_THROW(table->Post(), EClosedPeriod);
    table->Cancel();
    EXPECT_EQ(recordLines(), (QStringList{"inclusão 1", "inclusão 2", "fechamento"}));
}

TEST_F(Records, ARoutineNamesTheKindOfItsWritesAndAddsItsOwnRecord)
{
    {
        // The context holds until the end of this block. The entry added inside it is recorded
        // with its kind and detail; the one added after the block is a plain insert again.
        const ChangeContext context(ChangeKind::ImportStatement, QStringLiteral("extrato.ofx"));
        addEntry(QDate(2025, 3, 5), QStringLiteral("Tarifa"), 0, 12);
        // A record of the routine itself belongs to no entry, so its entry number reads back as 0,
        // and it carries the detail given here and not the file name of the context.
        RecordChange(*FTabelas->LancamentoTbl, ChangeKind::ImportStatement, QStringLiteral("1 linha importada"));
    }
    addEntry(QDate(2025, 3, 6), QStringLiteral("Venda"), 10);
    FTabelas->LancamentoTbl->Commit();
    const QList<ChangeRecord> records = ReadChangeRecords(*FTabelas->LancamentoTbl);
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[0].action, "importação de extrato");
    EXPECT_EQ(records[0].detail, "extrato.ofx");
    EXPECT_EQ(records[1].entry, 0);
    EXPECT_EQ(records[1].detail, "1 linha importada");
    EXPECT_EQ(records[2].action, "inclusão");
    EXPECT_EQ(problems(), QStringList());
}

TEST_F(Records, TheReaderFiltersByEntryAndByTheMomentsDate)
{
    addEntry(QDate(2025, 3, 5), QStringLiteral("Venda"), 100);
    addEntry(QDate(2025, 3, 6), QStringLiteral("Compra"), 0, 5);
    const TTable& table = *FTabelas->LancamentoTbl;
    const QDate today = QDate::currentDate();
    struct Case {
        ChangeFilter filter;
        qsizetype count;
    };
    // A filter is first date, last date and entry number. An empty date leaves that side open and
    // entry 0 takes them all. Both ends are included, so today to today finds the two records. The
    // dates compared are those of the writes: the entries are dated in March 2025, yet a range
    // starting tomorrow or ending yesterday finds none.
    for (const Case& c : {Case{{}, 2}, Case{{{}, {}, 2}, 1}, Case{{today, today, 0}, 2},
                          Case{{today.addDays(1), {}, 0}, 0}, Case{{{}, today.addDays(-1), 0}, 0}}) {
        EXPECT_EQ(ReadChangeRecords(table, c.filter).size(), c.count)
            << c.filter.from.toString().toStdString() << " " << c.filter.to.toString().toStdString() << " "
            << c.filter.entry;
    }
}

TEST_F(Records, APagedReadingGivesTheWholeListAPageAtATime)
{
    for (int i = 1; i <= 7; ++i)
        addEntry(QDate(2025, 3, i), QStringLiteral("Venda %1").arg(i), i);
    const TTable& table = *FTabelas->LancamentoTbl;
    EXPECT_EQ(CountChangeRecords(table, {}), 7);
    EXPECT_EQ(CountChangeRecords(table, {{}, {}, 3}), 1);
    QList<qint64> paged;
    // Seven records in pages of three: offsets 0, 3 and 6 give 3, 3 and 1 records, so the last
    // page is a short one. Joined, the pages must hold each id once and in order.
    for (qint64 offset = 0; offset < 7; offset += 3)
        for (const ChangeRecord& record : ReadChangeRecords(table, {}, offset, 3))
            paged << record.id;
    EXPECT_EQ(paged, (QList<qint64>{1, 2, 3, 4, 5, 6, 7}));
    // An offset equal to the count is just past the last record and gives an empty list, not an
    // error.
    EXPECT_TRUE(ReadChangeRecords(table, {}, 7, 3).isEmpty());
}

TEST_F(Records, TheCsvHasAHeaderAndGuardsTextsASpreadsheetWouldRun)
{
    addEntry(QDate(2025, 3, 5), QStringLiteral("=SOMA(A1) \"x\""), 100);
    const QList<QByteArray> lines = ChangeRecordsCsv(ReadChangeRecords(*FTabelas->LancamentoTbl)).split('\n');
    // The header and the one record each end in a line break, so the split leaves an empty third
    // piece; the carriage return stays at the end of each line.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "Registro;Momento;Usuário;Computador;Alteração;Lançamento;Antes;Depois;Detalhe;Resumo\r");
    // Texts stand in quotes with inner quotes doubled, while the entry number is bare. The formula
    // typed as history is not at the start of its cell, since the date comes before it. With no
    // document given, the doc. part is left out.
    EXPECT_TRUE(lines[1].contains(";\"inclusão\";1;\"\";\"05/03/2025; =SOMA(A1) \"\"x\"\"; entrada 100,00; saída "
                                  "0,00\";"))
        << lines[1].constData();
}

} // namespace
