// close, reopen, audit and check run from the shell on a demonstration
// installation. The closing asks for a login password and shows what it
// takes in; the check of an untouched installation passes; a closed entry
// changed, deleted or added, or a record removed or changed, each with the
// sqlcipher shell under the table key, is named by the check, which exits
// with 1. An import does not replace an installation with a closed period.

#include "admin_home.h"
#include "old_installation.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// The login password given to init and asked for by close and reopen. It is not the key of the
// table files, which tamper() takes from the settings.
const QByteArray kLogin = "primeira senha";

// Each test starts from a fresh demonstration installation in its own home. The tests drive the
// program through AdminHome; tamper() goes around it and edits the entries file directly, which is
// what the check has to notice.
class ClosingCommands : public testing::Test {
protected:
    void SetUp() override
    {
        // An assertion that fails in SetUp keeps the test body from running, so no test works on a
        // half-made installation.
        ASSERT_EQ(home.Run({"init", folder()}, kLogin + "\n"), 0) << home.Said().toStdString();
        ASSERT_EQ(home.Run({"demo", folder()}), 0) << home.Said().toStdString();
    }

    QString folder() const { return home.Path("empresa"); }

    // Closes up to the date that the expected sentences repeat. A failed assertion in here leaves
    // just this helper, and the calling test goes on.
    void close()
    {
        ASSERT_EQ(home.Run({"close", folder(), "--ate", "31/03/2025"}, kLogin + "\n"), 0) << home.Said().toStdString();
    }

    // A copy of the installation in a folder of its own.
    QString copy(const QString& name) const
    {
        const QString target = home.Path(name);
        // The name has to be a new one for each call, because QFile::copy refuses to overwrite.
        // The copies open under the same key, since the key is in the home's settings and not in
        // the folder.
        QDir().mkpath(target);
        for (const QString& file : QDir(folder()).entryList({"*.db", "*.DB"}, QDir::Files))
            EXPECT_TRUE(QFile::copy(QDir(folder()).filePath(file), QDir(target).filePath(file)));
        return target;
    }

    // Runs SQL on the installation's entries file with the sqlcipher shell,
    // under the table key, as another tool would.
    void tamper(const QString& dir, const QByteArray& sql) const
    {
        QProcess shell;
        shell.start(QStringLiteral("sqlcipher"), {QDir(dir).filePath("Movtos.DB")});
        // The key has to come before any statement that reads the file, or the pages cannot be
        // decrypted. The first of Keys() is the current one; value(0) gives an empty string
        // instead of failing when there is none.
        shell.write("PRAGMA key = '" + home.Keys().value(0).toUtf8() + "';\nPRAGMA cipher_page_size = 4096;\n" + sql
                    + "\n");
        shell.closeWriteChannel();
        ASSERT_TRUE(shell.waitForFinished(60000));
        ASSERT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().constData();
    }

    AdminHome home;
};

TEST_F(ClosingCommands, CloseAsksForAPasswordShowsWhatItClosesAndTheCheckPasses)
{
    EXPECT_EQ(home.Run({"close", folder(), "--ate", "31/03/2025"}, "errada\n"), 1);
    EXPECT_TRUE(home.Said().contains("Senha incorreta.")) << home.Said().toStdString();
    close();
    const QString said = home.Said();
    for (const char* shown : {"Fechar o período até 31/03/2025:", "lançamentos: ", "último lançamento: ", "entradas: ",
                              "saídas: ", "Período fechado até 31/03/2025. Selo: "})
        EXPECT_TRUE(said.contains(QString::fromUtf8(shown))) << shown << "\n" << said.toStdString();
    // The password is right this time, so the refusal comes from the date, which lies before the
    // one already closed.
    EXPECT_EQ(home.Run({"close", folder(), "--ate", "28/02/2025"}, kLogin + "\n"), 1);
    EXPECT_TRUE(home.Said().contains("a data de fechamento só avança")) << home.Said().toStdString();

    EXPECT_EQ(home.Run({"check", folder()}), 0) << home.Said().toStdString();
    EXPECT_TRUE(home.Said().contains("Movtos.DB: em ordem"));
}

TEST_F(ClosingCommands, CheckNamesWhatAnotherToolChangedAndExitsWithOne)
{
    close();
    // Has to be a number that no demonstration entry has, so that the sentence naming it can mean
    // nothing but the inserted row.
    const int added = 900000;
    // Dates are stored as Julian day numbers, so the SQL gets 2460750 for 15 March 2025, a day
    // inside the period closed up to the 31st.
    const qint64 march = QDate(2025, 3, 15).toJulianDay();
    // Four cases touch closed entries and three the record of changes. The balance case shows that
    // the stored balance is covered too, and not just what the user typed.
    const struct {
        const char* what;
        QByteArray sql;
        QString named;
    } cases[] = {
        {"entry changed", "UPDATE data SET Historico = Historico || '.' WHERE Nlancto = 5;",
         "o período fechado até 31/03/2025 foi alterado fora do programa: lançamento 5"},
        {"entry deleted", "DELETE FROM data WHERE Nlancto = 7;",
         "o período fechado até 31/03/2025 foi alterado fora do programa: lançamento 7"},
        {"entry added",
         "INSERT INTO data(Nlancto, Data, Historico, VrEntrada) VALUES(" + QByteArray::number(added) + ", "
             + QByteArray::number(march) + ", 'Venda', 10);",
         QStringLiteral("o período fechado até 31/03/2025 foi alterado fora do programa: lançamento %1").arg(added)},
        {"record removed", "DELETE FROM lc_audit WHERE id = 10;",
         "o registro de alterações foi alterado fora do programa: falta o registro 10"},
        {"record changed", "UPDATE lc_audit SET after = 'outro' WHERE id = 11;",
         "o registro de alterações foi alterado fora do programa: registro 11"},
        {"balance changed", "UPDATE data SET VrSaldo = VrSaldo + 1 WHERE Nlancto = 9;",
         "o período fechado até 31/03/2025 foi alterado fora do programa: lançamento 9"},
        {"record dropped", "DROP TABLE lc_audit;",
         "o registro de alterações foi alterado fora do programa: o registro foi removido"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own copy (caso1, caso2 and so on), so the damage of one does not
        // appear in the check of the next.
        const QString dir = copy(QStringLiteral("caso%1").arg(++n));
        tamper(dir, c.sql);
        EXPECT_EQ(home.Run({"check", dir}), 1);
        const QStringList lines = home.Said().split('\n');
        // Looks for a whole line in the list, not for a part of the text: "lançamento 5" is not
        // satisfied by a line that names lançamento 50.
        EXPECT_TRUE(lines.contains("Movtos.DB: " + c.named)) << home.Said().toStdString();
    }
}

TEST_F(ClosingCommands, ReopenNeedsThePasswordAndTheRecordShowsIt)
{
    close();
    // With no input at all the command fails like one with a wrong password, instead of waiting
    // for an answer.
    EXPECT_EQ(home.Run({"reopen", folder(), "--ate", "28/02/2025", "--motivo", "erro em março"}), 1);
    EXPECT_EQ(home.Run({"reopen", folder(), "--ate", "28/02/2025", "--motivo", "erro em março"}, "errada\n"), 1);
    EXPECT_TRUE(home.Said().contains("Senha incorreta.")) << home.Said().toStdString();
    // The reason is missing here, which is wrong use and gives 2, although the password is right.
    EXPECT_EQ(home.Run({"reopen", folder(), "--ate", "28/02/2025"}, kLogin + "\n"), 2);
    ASSERT_EQ(home.Run({"reopen", folder(), "--ate", "28/02/2025", "--motivo", "erro em março"}, kLogin + "\n"), 0)
        << home.Said().toStdString();
    EXPECT_TRUE(home.Said().contains("Período reaberto: fechado agora até 28/02/2025."));
    // Moving the date back through the program keeps the check content, unlike the edits made by
    // tamper().
    EXPECT_EQ(home.Run({"check", folder()}), 0) << home.Said().toStdString();

    ASSERT_EQ(home.Run({"audit", folder()}), 0);
    const QStringList lines = home.Said().split('\n', Qt::SkipEmptyParts);
    // Makes sure that the first line and the last two exist and are different lines before they
    // are picked by position.
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].contains("inclusão  lançamento 1  depois: ")) << lines[0].toStdString();
    // One reopening writes two records: the reopening itself with the dates before and after and
    // the reason, then a closing at the new date. So it stands last but one.
    EXPECT_TRUE(lines[lines.size() - 2].contains("reabertura  antes: fechado até 31/03/2025  depois: fechado até "
                                                 "28/02/2025  (erro em março)"))
        << lines[lines.size() - 2].toStdString();
    EXPECT_TRUE(lines.last().contains("fechamento  depois: fechado até 28/02/2025; ")) << lines.last().toStdString();

    const QString csv = home.Path("registro.csv");
    ASSERT_EQ(home.Run({"audit", folder(), "--csv", csv}), 0) << home.Said().toStdString();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> rows = file.readAll().split('\n');
    // Splitting at the line ends leaves an empty part after the last one: three records give a
    // header, three rows and that part, five in all, and 5 - 2 is 3.
    EXPECT_EQ(rows.size() - 2, lines.size()); // the header, and nothing after the last line end
    // The file exists by now, and a second export to the same path is refused.
    EXPECT_EQ(home.Run({"audit", folder(), "--csv", csv}), 1);
}

TEST_F(ClosingCommands, RestoreAndRekeyAreOnRecord)
{
    const QString archive = home.Path("copia.tar");
    ASSERT_EQ(home.Run({"backup", folder(), archive}), 0) << home.Said().toStdString();
    // The archive was made before this restore and cannot hold its record, so the record must be
    // written into the tables after they are put in place.
    ASSERT_EQ(home.Run({"restore", archive, folder()}), 0) << home.Said().toStdString();
    ASSERT_EQ(home.Run({"rekey", folder(), "--copias", "manter"}, "nova senha das tabelas\n"), 0)
        << home.Said().toStdString();
    // From here on the commands open the tables under the new password, with the earlier records
    // still readable.
    ASSERT_EQ(home.Run({"audit", folder()}), 0);
    const QStringList lines = home.Said().split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[lines.size() - 2].contains("restauração  (da cópia ")) << lines[lines.size() - 2].toStdString();
    EXPECT_TRUE(lines.last().contains("troca da senha das tabelas")) << lines.last().toStdString();
    EXPECT_EQ(home.Run({"check", folder()}), 0) << home.Said().toStdString();
}

TEST_F(ClosingCommands, AnImportDoesNotReplaceAClosedPeriod)
{
    close();
    const QString old = home.Path("antiga");
    QDir().mkpath(old);
    writeOldInstallation(old);
    // Replacing is asked for outright with --substituir, and the closed period still makes the
    // import fail.
    EXPECT_EQ(home.Run({"import-paradox", "--deslocamento", QString::number(kOldShift), "--substituir", old, folder()}),
              1);
    EXPECT_TRUE(home.Said().contains("tem um período fechado até 31/03/2025")) << home.Said().toStdString();
    // A refusal that came after some table had been replaced would show here, as the closed
    // entries would no longer match.
    EXPECT_EQ(home.Run({"check", folder()}), 0) << home.Said().toStdString();
}

} // namespace
