// livrocaixa-admin run as a user runs it: a fresh configuration folder, the
// password on standard input, the exit code and the sentences it prints.

#include "data/table_layouts.h"
#include "passwords/password_hash.h"
#include "platform/table/session.h"
#include "platform/table/table.h"
#include "platform/table/table_file_pool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

// What one run left behind: the exit code, and standard output followed by standard error, not in
// the order they were printed.
struct AdminRun {
    int code;
    QString out;
};

// Gives each test a temporary home with three places in it: "config" for the program's settings,
// "inst" for the tables and "cwd" as the working folder. The program runs as a child through
// admin(); open() then reads the tables inside the test's own process, with the password the
// program left in its settings.
class AdminTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }

    // Starts the program, hands it the whole input and waits for its end. A run that takes over
    // two minutes is marked as a failure, but the test goes on.
    AdminRun admin(const QStringList& args, const QByteArray& input = QByteArray())
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        p.setProcessEnvironment(env);
        // The working folder has to exist before the start, or the process does not start at all.
        QDir().mkpath(workDir());
        p.setWorkingDirectory(workDir());
        p.start(QStringLiteral(LC_ADMIN), args);
        p.write(input);
        // The program sees the end of its input here. Without it, a run with no password would
        // wait for one until the time runs out.
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(120000));
        return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError())};
    }

    QString folder() const { return home.filePath("inst"); }
    // The command's working folder: a folder made from an argument lands here.
    QString workDir() const { return home.filePath("cwd"); }

    // Opens a table of the installation with the first line of the password setting, so a run that
    // wrote the setting has to come first. The password goes into the global Session and stays
    // there after the table is closed.
    std::unique_ptr<TTable> open(const QString& file)
    {
        QFile secret(home.filePath("config/livrocaixa/table-password"));
        EXPECT_TRUE(secret.open(QIODevice::ReadOnly));
        // readLine keeps the line end, which is not part of the password; trimmed takes it off.
        Session.AddPassword(QString::fromUtf8(secret.readLine()).trimmed());
        auto t = std::make_unique<TTable>();
        t->SetDatabaseName(folder());
        t->SetTableName(file);
        t->Open();
        return t;
    }

    // Runs before the members are destroyed, so the pool lets go of its files before `home`
    // deletes the folder they are in.
    void TearDown() override { ReleaseIdleTableFiles(); }

    QTemporaryDir home;
};

TEST_F(AdminTest, InitCreatesTheFourTablesWithTheFirstPassword)
{
    const AdminRun run = admin({"init", folder()}, "primeira senha\n");
    ASSERT_EQ(run.code, 0) << run.out.toStdString();
    // Folders and hidden files are listed too, so a journal or a temporary folder left beside the
    // tables makes the comparison fail.
    QStringList files = QDir(folder()).entryList(QDir::Files | QDir::Hidden | QDir::AllDirs | QDir::NoDotAndDotDot);
    // This sort puts capitals before small letters, so empresa.db comes last, whatever order the
    // listing had.
    files.sort();
    EXPECT_EQ(files, (QStringList{"Movtos.DB", "TabSenha.DB", "TabTotais.db", "empresa.db"}));
    auto passwords = open(kSenhaFile);
    ASSERT_EQ(passwords->RecordCount(), 1);
    // Also shows that the line end of the input did not become part of the password.
    EXPECT_TRUE(VerifyPassword("primeira senha", passwords->FieldByName("Password")->AsString()));
    for (const QString& file : {kEmpresaFile, kMovtosFile, kTotaisFile})
        EXPECT_EQ(open(file)->RecordCount(), 0) << file.toStdString();
}

// Two cases have a file in the way and two have no usable password; in all four the folder must
// hold as many entries afterwards as before.
TEST_F(AdminTest, InitRefusesAndChangesNothing)
{
    struct Case {
        const char* what;
        QStringList present; // files already in the folder
        QByteArray input;
        const char* says;
    } cases[] = {
        {"a table there", {"TabSenha.DB"}, "x\n", "já tem tabelas"},
        {"a leftover journal", {"Movtos.DB-wal"}, "x\n", "já tem tabelas"},
        {"empty password", {}, "\n", "vazia"},
        {"no password at all", {}, "", "nenhuma senha"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from an empty folder, or the file of one case would cause the refusal
        // of the next.
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        for (const QString& name : c.present) {
            QFile f(QDir(folder()).filePath(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        const AdminRun run = admin({"init", folder()}, c.input);
        EXPECT_NE(run.code, 0);
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.says))) << run.out.toStdString();
        // For the leftover journal this is one entry before and one after; for the two password
        // cases it is none, so no half-made table may stay behind.
        EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
                  c.present.size());
    }
}

TEST_F(AdminTest, DemoFillsAnEmptyInstallationOnce)
{
    ASSERT_EQ(admin({"init", folder()}, "senha\n").code, 0);
    const AdminRun run = admin({"demo", folder()});
    ASSERT_EQ(run.code, 0) << run.out.toStdString();
    EXPECT_EQ(open(kEmpresaFile)->RecordCount(), 1);

    auto entries = open(kMovtosFile);
    EXPECT_GT(entries->RecordCount(), 1000);
    QSet<QDate> dates;
    QDate first;
    QDate last;
    bool shared = false;
    bool outOfOrder = false;
    QDate previous;
    // Gathers what the demonstration data must show: two entries on one date, and an entry dated
    // before the one numbered just ahead of it. With the dates 5, 9, 7 the flag goes up at 7. The
    // set is asked before the date is inserted, since otherwise each date would find itself.
    for (entries->First(); !entries->Eof(); entries->Next()) { // in entry-number order
        const QDate d = entries->FieldByName("Data")->AsDateTime();
        shared = shared || dates.contains(d);
        outOfOrder = outOfOrder || (previous.isValid() && d < previous);
        dates.insert(d);
        previous = d;
        // An invalid date sorts before any valid one. The minimum would stay invalid, so the first
        // date is taken as it is; the maximum needs no such care.
        first = first.isValid() ? qMin(first, d) : d;
        last = qMax(last, d);
    }
    EXPECT_TRUE(shared);
    EXPECT_TRUE(outOfOrder);
    // At least 1085 days between the first and the last entry: three years of 365 days, less ten
    // days of slack.
    EXPECT_GE(first.daysTo(last), 3 * 365 - 10);
    // The stored balances follow on from each other in date order.
    entries->SetIndexName("MovData");
    // Recomputes the balance from zero in date order: 100 in and then 30 out must be stored as 100
    // and 70. Entry-number order would not do, because the dates are out of order there.
    double balance = 0;
    for (entries->First(); !entries->Eof(); entries->Next()) {
        balance += entries->FieldByName("VrEntrada")->AsFloat() - entries->FieldByName("VrSaida")->AsFloat();
        // Half a cent of tolerance takes up the rounding of the floating-point sum. The first
        // difference ends the test, so one error does not bring a failure for each row after it.
        ASSERT_NEAR(entries->FieldByName("VrSaldo")->AsFloat(), balance, 0.005);
        ASSERT_GE(balance, 0);
    }
    // The count has to be read while the table is still open; it is compared after the refused
    // second run.
    const int count = entries->RecordCount();
    // The table goes first and the pool is emptied after it, since the pool releases idle files.
    // The second run then works while the test holds no table open.
    entries.reset();
    ReleaseIdleTableFiles();

    const AdminRun again = admin({"demo", folder()});
    EXPECT_NE(again.code, 0);
    EXPECT_TRUE(again.out.contains("já tem empresa ou lançamentos")) << again.out.toStdString();
    EXPECT_EQ(open(kMovtosFile)->RecordCount(), count);
}

TEST_F(AdminTest, CheckSaysWhatIsWrong)
{
    ASSERT_EQ(admin({"init", folder()}, "senha\n").code, 0);
    const AdminRun good = admin({"check", folder()});
    EXPECT_EQ(good.code, 0) << good.out.toStdString();
    EXPECT_TRUE(good.out.contains("Todas as tabelas estão em ordem."));

    // An entries file whose Docto is too wide and that lacks an index, and
    // a password table with nobody in it.
    open(kSenhaFile).reset();
    // The table was opened just above for its side effect: open() puts the table password into the
    // session, and it is read back here. The new files are made with it, so that the check can
    // open them and judge their layout.
    const QString tablePassword = Session.Passwords().last();
    // Comes before the removals, so that the pool does not hold on to files that are about to be
    // replaced under the same names.
    ReleaseIdleTableFiles();
    QFile::remove(QDir(folder()).filePath(kMovtosFile));
    QFile::remove(QDir(folder()).filePath(kSenhaFile));
    TableSchema movtos = MovtosLayout();
    // Both changes go by position: field 3 has to be Docto and the last index Nancto, as the
    // expected sentences name them. Reordering the layout would break this test.
    movtos.fields[3].size = 10;
    movtos.indexes.removeLast();
    TableFile::create(QDir(folder()).filePath(kMovtosFile), movtos, tablePassword);
    TableFile::create(QDir(folder()).filePath(kSenhaFile), SenhaLayout(), tablePassword);
    // With this, each of three tables has its own kind of fault, and empresa.db stays as init made
    // it.
    QFile::remove(QDir(folder()).filePath(kTotaisFile));

    // The total counts tables and not faults: Movtos.DB has two faults, TabTotais.db and
    // TabSenha.DB one each, which makes four lines but "3 tabelas".
    const AdminRun bad = admin({"check", folder()});
    EXPECT_EQ(bad.code, 1);
    for (const char* line :
         {"Movtos.DB: o campo 'Docto' tem tamanho 10, devia ter 8", "Movtos.DB: falta o índice 'Nancto'",
          "TabTotais.db: o arquivo não existe", "TabSenha.DB: nenhuma senha cadastrada", "empresa.db: em ordem",
          "Problemas em 3 tabelas."})
        EXPECT_TRUE(bad.out.contains(QString::fromUtf8(line))) << line << "\n" << bad.out.toStdString();
}

// A damaged or emptied file is named as damaged, the other files are still
// checked, and the check changes none of them.
TEST_F(AdminTest, CheckNamesADamagedFileAndStillChecksTheOthers)
{
    ASSERT_EQ(admin({"init", folder()}, "senha\n").code, 0);
    ASSERT_EQ(admin({"demo", folder()}).code, 0);
    const QString movtos = QDir(folder()).filePath(kMovtosFile);
    struct Case {
        const char* what;
        std::function<void(QFile&)> damage;
        const char* says;
    } cases[] = {
        {"a page overwritten",
         [](QFile& file) {
             // The division rounds the middle of the file down to a page start, and 2000 goes into
             // that page: for 100000 bytes, 50000 becomes 49152 and the write begins at 51152. The
             // 64 bytes end well before the page does.
             file.seek(file.size() / 2 / 4096 * 4096 + 2000);
             file.write(QByteArray(64, 'Z'));
         },
         "Movtos.DB: danificado: a verificação do arquivo achou "},
        {"emptied", [](QFile& file) { file.resize(0); }, "Movtos.DB: danificado: o arquivo está incompleto (truncado)"},
    };
    // Both cases work on the same file and nothing repairs it in between. Emptying has to come
    // last, as it would leave no page for the other case to overwrite.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // Closed at the end of this block, so that the damage is on the disk before the bytes
            // are read back and the program runs.
            QFile file(movtos);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            c.damage(file);
        }
        const QByteArray before = [&] {
            QFile file(movtos);
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        }();
        const AdminRun run = admin({"check", folder()});
        EXPECT_EQ(run.code, 1);
        for (const char* line : {c.says, "empresa.db: em ordem", "TabTotais.db: em ordem", "TabSenha.DB: em ordem",
                                 "Problemas em 1 tabela.", "Restaure as tabelas danificadas de uma cópia de segurança"})
            EXPECT_TRUE(run.out.contains(QString::fromUtf8(line))) << line << "\n" << run.out.toStdString();
        QFile after(movtos);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        // Compares contents and not just the size, so a repair attempt by the check would show as
        // well.
        EXPECT_EQ(after.readAll(), before);
    }
}

// A valid password is supplied throughout, so a refusal comes from the arguments. Exit code 2 sets
// wrong use apart from a command that was understood but failed, which gives 1.
TEST_F(AdminTest, WrongUseIsExitTwoWithASentenceAndMakesNothing)
{
    struct Case {
        QStringList args;
        const char* says;
    } cases[] = {
        {{}, "uso:"},
        {{"nada"}, "comando desconhecido"},
        {{"--nada"}, "opção desconhecida: --nada"},
        {{"init"}, "init: falta o argumento PASTA"},
        {{"init", "--"}, "init: falta o argumento PASTA"},
        {{"init", "--pasta", "nova"}, "opção desconhecida: --pasta"},
        {{"init", "-x", "nova"}, "opção desconhecida: -x"},
        {{"init", "nova", "outra"}, "argumento a mais: outra"},
        {{"passwd", "--remove"}, "falta o argumento PASTA"},
        {{"import-paradox", "velha", "nova", "--password-shift"}, "--password-shift"},
        {{"import-paradox", "--password-shift", "300", "velha", "nova"}, "de 0 a 255"},
        {{"help", "nada"}, "comando desconhecido: nada"},
        {{"help", "init", "passwd"}, "argumento a mais: passwd"},
    };
    // Where a case is refused over a missing folder, the option before it was recognised: "passwd
    // --remove" complains about PASTA and not about an unknown option.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const AdminRun run = admin(c.args, "senha\n");
        EXPECT_EQ(run.code, 2);
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.says))) << run.out.toStdString();
        // Relative names such as "nova" would be created in the working folder, so it must still
        // be empty.
        EXPECT_EQ(QDir(workDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }
}

// A request for help or the version wins over the command it stands with: "init nova -h" has all
// that init needs, yet prints the help and makes no folder.
TEST_F(AdminTest, HelpAndVersionAnswerEverywhereAndMakeNothing)
{
    struct Case {
        QStringList args;
        const char* says;
    } cases[] = {
        {{"--help"}, "init              cria as quatro tabelas"},
        {{"-h"}, "Códigos de saída:\n  0  feito\n  1  falhou"},
        {{"--version"}, "livrocaixa-admin 1.0"},
        {{"init", "--help"}, "uso: livrocaixa-admin init [OPÇÕES] PASTA"},
        {{"init", "nova", "-h"}, "PASTA  a pasta da instalação"},
        {{"passwd", "--help"}, "--remover"},
        {{"help"}, "init              cria as quatro tabelas"},
        {{"help", "init"}, "uso: livrocaixa-admin init [OPÇÕES] PASTA"},
        {{"import-paradox", "--help"}, "--deslocamento N"},
        {{"check", "--version"}, "livrocaixa-admin 1.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const AdminRun run = admin(c.args, "senha\n");
        EXPECT_EQ(run.code, 0);
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.says))) << run.out.toStdString();
        EXPECT_EQ(QDir(workDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }
}

// After "--" a folder may begin with a dash.
TEST_F(AdminTest, DoubleDashEndsTheOptions)
{
    // Without the "--" the name would be read as an option and refused, as "-x" is in the
    // wrong-use test. Being relative, it lands in the working folder.
    const AdminRun run = admin({"init", "--", "-pasta"}, "senha\n");
    EXPECT_EQ(run.code, 0) << run.out.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(workDir()).filePath("-pasta/TabSenha.DB")));
}

TEST_F(AdminTest, FailedInitLeavesNoFolder)
{
    // Neither "nova" nor "inst" exists yet, and the empty password makes init fail. Looking for
    // the outer folder shows that the parent is not left behind either.
    const AdminRun run = admin({"init", home.filePath("nova/inst")}, "\n");
    EXPECT_EQ(run.code, 1);
    EXPECT_FALSE(QFileInfo::exists(home.filePath("nova")));
}

} // namespace
