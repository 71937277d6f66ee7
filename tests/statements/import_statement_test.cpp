// Statements imported into an installation: the entries each line makes,
// cent for cent and with its accents; the same file again adding nothing;
// the next, overlapping statement adding only its new lines; entries typed
// by hand shown as possible duplicates; and an import that fails leaving
// nothing behind.

#include "statements/classify_lines.h"
#include "statements/import_statement.h"
#include "statements/read_statement.h"
#include "statements/statement_origins.h"

#include "entries_fixture.h"
#include "statement_files.h"

#include "data/table_layouts.h"
#include "ledger/ledger_tables.h"
#include "platform/table/commit_scheduler.h"
#include "platform/table/session.h"
#include "platform/table/table.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

class StatementImport : public EntriesFixture {
protected:
    void SetUp() override
    {
        // The extra tables the program declares at start.
        RegisterLedger();
        DeclareStatementTables();
        EntriesFixture::SetUp();
        openTables();
    }

    QString entriesPath() const { return dir.filePath(kMovtosFile); }

    // The statement read and compared with the installation, as the window
    // and the command have it before an import.
    Statement classified(const QString& path)
    {
        Statement statement = ReadStatement(path);
        // ClassifyLines is given the path of the entries file, not the open table, so writes still
        // pending are committed first for it to find them.
        CommitPendingWrites();
        ClassifyLines(entriesPath(), Session.Passwords(), statement);
        return statement;
    }

    // Takes the ticks as the comparison left them: new lines go in, possible duplicates stay out.
    // Each call reads and compares the file anew, so a second call sees what the first one stored.
    ImportResult import(const QString& fixture)
    {
        const Statement statement = classified(StatementFixture(fixture));
        return ImportStatementLines(FTabelas->LancamentoTbl, statement);
    }

    // The states in the file's order, so a test can compare the whole statement in one
    // expectation.
    static std::vector<LineState> states(const Statement& statement)
    {
        std::vector<LineState> states;
        for (const StatementLine& line : statement.lines)
            states.push_back(line.state);
        return states;
    }
};

struct Month {
    const char* first;       // a month's statement
    const char* overlapping; // the next one, repeating some of its lines
    QStringList entries;     // what the first makes: "Nlancto|Data|Historico|Docto|VrEntrada|VrSaida"
    QStringList added;       // what the second adds after them
};

// googletest finds this overload by the argument's type and uses it to name the month in its
// output, instead of dumping the struct's bytes.
void PrintTo(const Month& month, std::ostream* out)
{
    *out << month.first;
}

// Amounts are written without trailing zeros: 10 cents out reads "0,1" and 20,30 reads "20,3". The
// side that does not apply stays empty. Numbers run on from the first statement to the second, so
// January's four entries make the first added one number 5. The equal transfers of May and the
// equal withdrawals of July are separate entries and must both come in.
const Month kMonths[] = {
    {"janeiro_1252.ofx",
     "janeiro_fevereiro_1252.ofx",
     {"1|05/01/2024|DEPÓSITO JOSÉ - Transferência recebida||1234,56|", "2|05/01/2024|TARIFA BANCÁRIA|000123||0,1",
      "3|06/01/2024|SAQUE 24H|||20,3", "4|10/01/2024|PAGTO CONTA ÁGUA|||150"},
     {"5|01/02/2024|PIX RECEBIDO - MARIA CONCEIÇÃO||300,01|", "6|02/02/2024|COMPRA CARTÃO|||99,99"}},
    {"marco.ofx",
     "marco_abril.ofx",
     {"1|01/03/2024|Pagamento João & Cia||50,05|", "2|02/03/2024|Açúcar e café|778899||1000000,99",
      "3|03/03/2024|Tarifa pacote de serviços|||0,01"},
     {"4|01/04/2024|Estorno de tarifa||7,5|"}},
    {"maio_ponto_e_virgula.csv",
     "maio_junho_ponto_e_virgula.csv",
     {"1|02/05/2024|PIX ENVIADO; JOSÉ DA SILVA|||1234,56", "2|02/05/2024|TRANSFERÊNCIA ENTRE CONTAS||500|",
      "3|02/05/2024|TRANSFERÊNCIA ENTRE CONTAS||500|", "4|03/05/2024|TARIFA \"CESTA\" MENSAL|||39,9"},
     {"5|03/06/2024|RENDIMENTO POUPANÇA||12,34|"}},
    {"julho_virgula.csv",
     "julho_agosto_virgula.csv",
     {"1|01/07/2024|Depósito em cheque, agência centro|4471|250|", "2|01/07/2024|Saque caixa eletrônico|||60",
      "3|01/07/2024|Saque caixa eletrônico|||60", "4|02/07/2024|Água e esgoto|88||1015,25"},
     {"5|01/08/2024|Salário da Conceição||3500|"}},
};

// StatementImport already derives from a googletest fixture, so only the parameter interface is
// added; TestWithParam would bring in a second testing::Test base.
class MonthAfterMonth : public StatementImport, public testing::WithParamInterface<Month> {};

// The three imports share one installation, and each builds on what the one before stored.
// Comparing the full list of entries, not just the counts, also shows that earlier entries keep
// their numbers and text.
TEST_P(MonthAfterMonth, EachLineComesInOnce)
{
    const Month& month = GetParam();
    const ImportResult first = import(QString::fromUtf8(month.first));
    EXPECT_EQ(first.imported, month.entries.size());
    EXPECT_EQ(first.alreadyImported, 0);
    EXPECT_EQ(storedEntries(), month.entries);

    const ImportResult again = import(QString::fromUtf8(month.first));
    EXPECT_EQ(again.imported, 0);
    EXPECT_EQ(again.alreadyImported, month.entries.size());
    // The totals cover only what this import adds, so a repeated file gives zero on both sides
    // even though its lines carry amounts.
    EXPECT_EQ(again.in, Money());
    EXPECT_EQ(again.out, Money());
    EXPECT_EQ(storedEntries(), month.entries);

    const ImportResult next = import(QString::fromUtf8(month.overlapping));
    EXPECT_EQ(next.imported, month.added.size());
    EXPECT_EQ(storedEntries(), month.entries + month.added);
}

INSTANTIATE_TEST_SUITE_P(Banks, MonthAfterMonth, testing::ValuesIn(kMonths));

TEST_F(StatementImport, BringsTheBalancesUpToDate)
{
    // Entry 1 stands before the statement and the balances run on from it: 100,00 + 1.234,56 =
    // 1.334,56, then - 0,10 = 1.334,46, - 20,30 = 1.314,16 and - 150,00 = 1.164,16.
    addEntry(QDate(2023, 12, 31), QStringLiteral("Saldo anterior"), 100);
    import(QStringLiteral("janeiro_1252.ofx"));
    EXPECT_EQ(balances(), QStringList({"1:100,00", "2:1.334,56", "3:1.334,46", "4:1.314,16", "5:1.164,16"}));
}

TEST_F(StatementImport, TotalsAndSummarySayWhatCameIn)
{
    const Statement statement = classified(StatementFixture(QStringLiteral("janeiro_1252.ofx")));
    // Worked out from the statement alone, with no table at hand, before anything is written. The
    // money out is 10 + 2030 + 15000 = 17040 cents.
    const ImportResult planned = PlannedImport(statement);
    EXPECT_EQ(planned.imported, 4);
    EXPECT_EQ(planned.in, Money::FromCents(123456));
    EXPECT_EQ(planned.out, Money::FromCents(17040));
    const ImportResult done = ImportStatementLines(FTabelas->LancamentoTbl, statement);
    EXPECT_EQ(ImportSummaryText(done), QStringLiteral("4 lançamentos novos, 0 já importados, 0 possíveis duplicatas "
                                                      "não importadas; entradas 1.234,56, saídas 170,40"));
    // Filled by hand to reach the singular wording, which takes a count of exactly one; the zeros
    // in the text above take the plural.
    ImportResult one;
    one.imported = 1;
    one.alreadyImported = 1;
    one.duplicatesLeft = 1;
    one.out = Money::FromCents(5);
    EXPECT_EQ(ImportSummaryText(one), QStringLiteral("1 lançamento novo, 1 já importado, 1 possível duplicata não "
                                                     "importada; entradas 0,00, saídas 0,05"));
}

// The match goes by amount, side and nearness of date, not by text: "saque" answers for "SAQUE
// 24H". Two days apart still matches and four days does not.
TEST_F(StatementImport, EntriesTypedByHandMakeLinesPossibleDuplicates)
{
    // The withdrawal typed two days late, the fee a day early; another
    // entry of the deposit's amount four days away, too far.
    addEntry(QDate(2024, 1, 8), QStringLiteral("saque"), 0, 20.30);
    addEntry(QDate(2024, 1, 4), QStringLiteral("tarifa"), 0, 0.10);
    addEntry(QDate(2024, 1, 9), QStringLiteral("depósito"), 1234.56);
    // The same amount on the other side is no duplicate.
    addEntry(QDate(2024, 1, 10), QStringLiteral("recebido"), 150);
    Statement statement = classified(StatementFixture(QStringLiteral("janeiro_1252.ofx")));
    EXPECT_EQ(states(statement), std::vector<LineState>({LineState::New, LineState::PossibleDuplicate,
                                                         LineState::PossibleDuplicate, LineState::New}));
    EXPECT_TRUE(statement.lines[0].ticked);
    EXPECT_FALSE(statement.lines[1].ticked);

    const ImportResult result = ImportStatementLines(FTabelas->LancamentoTbl, statement);
    EXPECT_EQ(result.imported, 2);
    EXPECT_EQ(result.duplicatesLeft, 2);
    // The user ticks one of them after all: it comes in, and the lines
    // imported are no one's duplicates from then on.
    statement = classified(StatementFixture(QStringLiteral("janeiro_1252.ofx")));
    EXPECT_EQ(states(statement), std::vector<LineState>({LineState::AlreadyImported, LineState::PossibleDuplicate,
                                                         LineState::PossibleDuplicate, LineState::AlreadyImported}));
    // The tick decides, not the state: a possible duplicate that is ticked is imported like a new
    // line.
    statement.lines[2].ticked = true;
    EXPECT_EQ(ImportStatementLines(FTabelas->LancamentoTbl, statement).imported, 1);
    // Four typed entries, two from the first import and the one ticked afterwards.
    EXPECT_EQ(storedEntries().size(), 7);
}

// The file holds two withdrawals of 60,00 on this day and both fit the typed entry. The first one
// uses it up, so the second stays new.
TEST_F(StatementImport, OneTypedEntryAnswersForOneLine)
{
    addEntry(QDate(2024, 7, 1), QStringLiteral("saque"), 0, 60);
    const Statement statement = classified(StatementFixture(QStringLiteral("julho_virgula.csv")));
    EXPECT_EQ(states(statement),
              std::vector<LineState>({LineState::New, LineState::PossibleDuplicate, LineState::New, LineState::New}));
}

TEST_F(StatementImport, EditedHistoriesAndUntickedLinesAreImportedAsTheUserLeftThem)
{
    Statement statement = classified(StatementFixture(QStringLiteral("julho_virgula.csv")));
    // The text before the marks has 23 characters once the tab counts as one, 123 with them. The
    // cut at 80 leaves 80 - 23 = 57 marks.
    statement.lines[0].history = QStringLiteral("Depósito do cliente\tAna") + QString(100, u'!');
    statement.lines[3].ticked = false;
    const ImportResult result = ImportStatementLines(FTabelas->LancamentoTbl, statement);
    EXPECT_EQ(result.imported, 3);
    // A new line the user unticked is counted here, not among the duplicates left. The later
    // import of the same file brings in this line alone, so changing a history does not make its
    // line new again.
    EXPECT_EQ(result.otherLeft, 1);
    const QStringList stored = storedEntries();
    ASSERT_EQ(stored.size(), 3);
    // Kept to the field's 80 characters, the tab a blank, as a typed history.
    EXPECT_EQ(stored[0], QStringLiteral("1|01/07/2024|Depósito do cliente Ana") + QString(80 - 23, u'!')
                             + QStringLiteral("|4471|250|"));
    // The line left out comes in with the next import of the file.
    EXPECT_EQ(import(QStringLiteral("julho_virgula.csv")).imported, 1);
}

// The early comparison still says that the three lines are new when the second import starts.
// ImportStatementLines therefore has to check what is already stored when it writes, rather than
// go by the states it is handed.
TEST_F(StatementImport, AStatementComparedBeforeAnotherImportDoesNotComeInTwice)
{
    const Statement early = classified(StatementFixture(QStringLiteral("marco.ofx")));
    import(QStringLiteral("marco.ofx"));
    const ImportResult late = ImportStatementLines(FTabelas->LancamentoTbl, early);
    EXPECT_EQ(late.imported, 0);
    EXPECT_EQ(late.alreadyImported, 3);
    EXPECT_EQ(storedEntries().size(), 3);
}

TEST_F(StatementImport, AFailedWriteImportsNothing)
{
    // An entry from before the import, to show that undoing the import takes back only its own
    // work.
    addEntry(QDate(2023, 12, 1), QStringLiteral("Antes"), 10);
    // The third line's entry cannot be written: the two before it go too.
    addTrigger(kMovtosFile, "CREATE TRIGGER fail BEFORE INSERT ON data WHEN NEW.\"Historico\" = 'SAQUE 24H'"
                            " BEGIN SELECT RAISE(ABORT, 'disco'); END;");
    const Statement statement = classified(StatementFixture(QStringLiteral("janeiro_1252.ofx")));
    EXPECT_THROW(ImportStatementLines(FTabelas->LancamentoTbl, statement), Exception);
    // Anything the failed import had left pending would be written to the file here, and the
    // checks below would then find it.
    CommitPendingWrites();
    EXPECT_EQ(storedEntries(), QStringList({"1|01/12/2023|Antes||10|"}));
    const Statement after = classified(StatementFixture(QStringLiteral("janeiro_1252.ofx")));
    // The record of imported lines must be undone together with the entries. If it stayed behind,
    // these lines would count as already imported and could never come in.
    EXPECT_EQ(states(after), std::vector<LineState>(4, LineState::New));
}

TEST_F(StatementImport, RemembersTheAccountImportedLast)
{
    // With no import made yet the account is empty, not an error.
    EXPECT_EQ(LastImportedAccount(FTabelas->LancamentoTbl), QString());
    import(QStringLiteral("janeiro_1252.ofx"));
    EXPECT_EQ(LastImportedAccount(FTabelas->LancamentoTbl), QStringLiteral("0341 1234 56789-0"));
    import(QStringLiteral("marco.ofx"));
    EXPECT_EQ(LastImportedAccount(FTabelas->LancamentoTbl), QStringLiteral("237 0001 99999-9"));
}

TEST_F(StatementImport, LinesOfOneAccountAreNotThoseOfAnother)
{
    import(QStringLiteral("julho_virgula.csv"));
    Statement other = ReadStatement(StatementFixture(QStringLiteral("julho_virgula.csv")));
    // A CSV statement carries no account of its own, so one is set by hand between reading and
    // comparing, which is why classified() is not used here. The lines must come out as new, not
    // even as possible duplicates of the entries just imported with the same dates and amounts.
    other.account = QStringLiteral("outra conta");
    CommitPendingWrites();
    ClassifyLines(entriesPath(), Session.Passwords(), other);
    EXPECT_EQ(states(other), std::vector<LineState>(4, LineState::New));
}

} // namespace
