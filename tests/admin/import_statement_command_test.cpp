// livrocaixa-admin import-statement run as a user runs it: the summary line,
// the same file again and the next month's, a simulation that writes
// nothing, unfit files refused with nothing written, the folder refused
// while the program holds it, and the lines' origins carried by backups,
// restores and a change of the table password.

#include "admin_home.h"
#include "statement_files.h"

#include "data/installation_lock.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Each test gets its own installation, which SetUp creates with init, and judges the import by its
// exit code, by the text it prints and by the entries that an export shows afterwards. The import
// helper keeps its output in said, because the next command, the export inside entries() included,
// replaces what home.Said() returns. Within a test the order of the runs matters: an import counts
// its lines as new or already imported according to what earlier runs stored in the same folder.
class ImportStatementCommand : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(home.Run({"init", folder()}, "senha\n"), 0) << qPrintable(home.Said()); }

    QString folder() const { return home.Path(QStringLiteral("empresa")); }

    // Runs the import of a fixture; its exit code, the output in said.
    int import(const QString& fixture, const QStringList& more = {}, const QString& into = QString())
    {
        // The fixture name goes through StatementFixture, so a test that writes its own statement
        // calls home.Run directly. An empty folder argument stands for the test's own
        // installation, and extra options follow the file name.
        const int code = home.Run(
            QStringList{"import-statement", into.isEmpty() ? folder() : into, StatementFixture(fixture)} + more);
        said = home.Said().trimmed();
        return code;
    }

    // The entries as the export writes them, one line each, header left out.
    QStringList entries(const QString& dir = QString())
    {
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // be used in a function that returns a list.
        EXPECT_EQ(home.Run({"export", dir.isEmpty() ? folder() : dir, "-"}), 0) << qPrintable(home.Said());
        QStringList lines;
        for (const QString& line : home.Said().split(u'\n', Qt::SkipEmptyParts))
            lines << line.trimmed();
        // An installation without entries still gives the header and the closing message, so
        // dropping both leaves the empty list that the tests for "nothing written" compare with.
        lines.removeFirst();
        lines.removeLast(); // what was done, from the error stream
        return lines;
    }

    AdminHome home;
    QString said;
};

TEST_F(ImportStatementCommand, SaysInOneLineWhatItImported)
{
    ASSERT_EQ(import("janeiro_1252.ofx"), 0) << qPrintable(said);
    EXPECT_EQ(said, QStringLiteral("4 lançamentos novos, 0 já importados, 0 possíveis duplicatas não importadas; "
                                   "entradas 1.234,56, saídas 170,40"));
    // The same file again: its four lines are recognised, and the totals drop to zero because they
    // add up only the lines imported by this run.
    ASSERT_EQ(import("janeiro_1252.ofx"), 0);
    EXPECT_EQ(said, QStringLiteral("0 lançamentos novos, 4 já importados, 0 possíveis duplicatas não importadas; "
                                   "entradas 0,00, saídas 0,00"));
    // This statement repeats two lines already stored and adds two. The repeated ones must be left
    // out of both totals.
    ASSERT_EQ(import("janeiro_fevereiro_1252.ofx"), 0);
    EXPECT_EQ(said, QStringLiteral("2 lançamentos novos, 2 já importados, 0 possíveis duplicatas não importadas; "
                                   "entradas 300,01, saídas 99,99"));
    const QStringList rows = entries();
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0], QStringLiteral("1;05/01/2024;DEPÓSITO JOSÉ - Transferência recebida;;1234,56;;1234,56"));
    // The last balance proves that the three runs added each line once: 1234,56 - 170,40 = 1064,16
    // after January, then + 300,01 - 99,99 = 1264,18.
    EXPECT_EQ(rows[5], QStringLiteral("6;02/02/2024;COMPRA CARTÃO;;;99,99;1264,18"));
}

TEST_F(ImportStatementCommand, ASimulationWritesNothing)
{
    // Both spellings of the option run in the same folder. Had the first one stored its lines, the
    // second would report them as already imported instead of as four new ones.
    for (const char* option : {"--simular", "--dry-run"}) {
        ASSERT_EQ(import("julho_virgula.csv", {option}), 0) << qPrintable(said);
        EXPECT_TRUE(said.startsWith(QStringLiteral("4 lançamentos novos, 0 já importados"))) << qPrintable(said);
    }
    EXPECT_EQ(entries(), QStringList());
}

TEST_F(ImportStatementCommand, UnfitFilesAreRefusedWithTheirLineAndNothingWritten)
{
    const QString scratch = home.Path(QStringLiteral("extratos"));
    ASSERT_TRUE(QDir().mkpath(scratch));
    QFile whole(StatementFixture(QStringLiteral("marco.ofx")));
    // The bytes of a good statement are needed because the first case is that same file cut short
    // just before its third transaction mark, X3.
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray ofx = whole.readAll();
    const struct {
        const char* name;
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"cortado.ofx", ofx.left(ofx.indexOf("X3")), "está incompleto: termina na linha"},
        {"planilha.csv", "Quando;Quanto\n01/02/2024;10,00\n", "linha 1: o cabeçalho não diz"},
        {"valor.csv", "Data;Valor\n01/02/2024;10,00\n02/02/2024;dez\n", "linha 3: o valor \"dez\""},
        {"texto.ofx", "apenas um texto\n", "linha 1: o cabeçalho não diz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = WriteStatementFile(scratch, QString::fromUtf8(c.name), c.bytes);
        EXPECT_EQ(home.Run({"import-statement", folder(), path}), 1);
        // The message has to name the file with the separators of the platform, as the user would
        // type it.
        EXPECT_TRUE(home.Said().contains(QDir::toNativeSeparators(path))) << qPrintable(home.Said());
        EXPECT_TRUE(home.Said().contains(QString::fromUtf8(c.says))) << qPrintable(home.Said());
    }
    EXPECT_EQ(entries(), QStringList());
}

TEST_F(ImportStatementCommand, IsRefusedWhileTheProgramHoldsTheFolder)
{
    {
        // The lock lives only as long as this pointer. The inner block ends before entries() runs,
        // so that the export and the last import find the folder free.
        const std::unique_ptr<InstallationLock> program = HoldInstallationFolder(folder());
        ASSERT_TRUE(program);
        EXPECT_EQ(import("marco.ofx"), 1);
        EXPECT_FALSE(said.contains(QStringLiteral("lançamentos novos"))) << qPrintable(said);
    }
    EXPECT_EQ(entries(), QStringList());
    // The same file is accepted once the lock is gone, so the refusal above came from the lock and
    // not from the statement.
    EXPECT_EQ(import("marco.ofx"), 0) << qPrintable(said);
}

TEST_F(ImportStatementCommand, NamesTheAccountOfAFileThatDoesNotSayIt)
{
    ASSERT_EQ(import("maio_ponto_e_virgula.csv", {"--conta", "Itaú 56789-0"}), 0) << qPrintable(said);
    // Lines of another account are other lines.
    ASSERT_EQ(import("maio_ponto_e_virgula.csv", {"--conta", "Caixa 1"}), 0);
    EXPECT_TRUE(said.startsWith(QStringLiteral("4 lançamentos novos"))) << qPrintable(said);
    // Back to the first account: its four lines are still known, although the same file has since
    // been imported under another name.
    ASSERT_EQ(import("maio_ponto_e_virgula.csv", {"--conta", "Itaú 56789-0"}), 0);
    EXPECT_TRUE(said.startsWith(QStringLiteral("0 lançamentos novos, 4 já importados"))) << qPrintable(said);
    // An OFX names its own account: another name is refused.
    EXPECT_EQ(import("marco.ofx", {"--conta", "Caixa 1"}), 1);
    EXPECT_TRUE(said.contains(QStringLiteral("é um extrato da conta 237 0001 99999-9"))) << qPrintable(said);
}

TEST_F(ImportStatementCommand, TheOriginsGoWithBackupsRestoresAndANewTableKey)
{
    ASSERT_EQ(import("marco.ofx"), 0) << qPrintable(said);
    ASSERT_EQ(home.Run({"rekey", folder()}, "chave nova\n"), 0) << qPrintable(home.Said());
    // The lines are recognised after the rekey only if their origins can still be read under the
    // new table password.
    ASSERT_EQ(import("marco.ofx"), 0);
    EXPECT_TRUE(said.startsWith(QStringLiteral("0 lançamentos novos, 3 já importados"))) << qPrintable(said);

    const QString archive = home.Path(QStringLiteral("copia.tar"));
    // The archive is made after the rekey, so the restored copy is tested with the new table
    // password too.
    ASSERT_EQ(home.Run({"backup", folder(), archive}), 0) << qPrintable(home.Said());
    const QString restored = home.Path(QStringLiteral("restaurada"));
    ASSERT_EQ(home.Run({"restore", archive, restored}), 0) << qPrintable(home.Said());
    // The later statement shares two of the three March lines and brings one more, so the restored
    // folder ends with 3 + 1 = 4 entries. The original folder is not touched by this import.
    ASSERT_EQ(import("marco_abril.ofx", {}, restored), 0) << qPrintable(said);
    EXPECT_TRUE(said.startsWith(QStringLiteral("1 lançamento novo, 2 já importados"))) << qPrintable(said);
    EXPECT_EQ(entries(restored).size(), 4);
}

TEST_F(ImportStatementCommand, ALineInAClosedPeriodStopsTheWholeImport)
{
    ASSERT_EQ(import("janeiro_1252.ofx"), 0) << qPrintable(said);
    // The closing date itself belongs to the closed period, which the refused line of 31/01/2024
    // below relies on.
    ASSERT_EQ(home.Run({"close", folder(), "--ate", "31/01/2024"}, "senha\n"), 0) << qPrintable(home.Said());
    // The January lines of the next statement came in before: only February's are taken.
    ASSERT_EQ(import("janeiro_fevereiro_1252.ofx"), 0) << qPrintable(said);
    EXPECT_TRUE(said.startsWith(QStringLiteral("2 lançamentos novos, 2 já importados"))) << qPrintable(said);

    const QString scratch = home.Path(QStringLiteral("extratos"));
    ASSERT_TRUE(QDir().mkpath(scratch));
    const QString late =
        WriteStatementFile(scratch, QStringLiteral("atrasado.csv"),
                           "Data;Histórico;Valor\n05/02/2024;Depósito;10,00\n31/01/2024;Tarifa de janeiro;-1,00\n");
    // A simulation must refuse what the real import refuses, with the same message and exit code.
    for (const QStringList& more : {QStringList(), QStringList{"--simular"}}) {
        EXPECT_EQ(home.Run(QStringList{"import-statement", folder(), late} + more), 1);
        EXPECT_TRUE(home.Said().contains(QStringLiteral("O extrato %1, linha 3: a data 31/01/2024 pertence a um "
                                                        "período fechado (até 31/01/2024)")
                                             .arg(QDir::toNativeSeparators(late))))
            << qPrintable(home.Said());
    }
    // Four entries from January and two from February: the good line of the refused file was not
    // taken.
    EXPECT_EQ(entries().size(), 6);
}

TEST_F(ImportStatementCommand, IsOnTheRecordOfChanges)
{
    ASSERT_EQ(import("marco.ofx"), 0) << qPrintable(said);
    ASSERT_EQ(home.Run({"audit", folder()}), 0) << qPrintable(home.Said());
    const QString record = home.Said();
    // This counts occurrences of the phrase in the whole record. Three entries come in, so it
    // appears once more than there are entries.
    EXPECT_EQ(record.count(QStringLiteral("importação de extrato")), 4) << qPrintable(record);
    EXPECT_TRUE(record.contains(QStringLiteral("extrato marco.ofx da conta 237 0001 99999-9: 3 lançamentos novos")))
        << qPrintable(record);
    // The tool's own check must also accept the tables as the import left them.
    ASSERT_EQ(home.Run({"check", folder()}), 0) << qPrintable(home.Said());
}

} // namespace
