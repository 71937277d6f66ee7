// Opening another company from the running program, as a person does it:
// the company window and the entries open, another company picked, its
// password asked unless the login already opens it, what is typed offered
// to be saved first, and the folders that cannot be opened refused with
// the company in use left as it was.

#include "window_wait.h"
#include "message_box_script.h"

#include "app/company_in_use.h"
#include "app/configure_session.h"
#include "app/hold_data_folder.h"
#include "app/ledger_check_at_start.h"
#include "app/login_record.h"
#include "app/main_window.h"
#include "app/open_company.h"
#include "app/recent_companies.h"
#include "company/company_window.h"
#include "data/table_layouts.h"
#include "data/tabelas.h"
#include "entries/entries_window.h"
#include "ledger/ledger_check.h"
#include "passwords/password_hash.h"
#include "periods/closing.h"
#include "platform/forms/application.h"
#include "platform/forms/db_edit.h"
#include "platform/forms/speed_button.h"
#include "platform/table/commit_scheduler.h"
#include "platform/table/field.h"
#include "platform/table/session.h"
#include "platform/table/table.h"
#include "platform/table/table_file.h"
#include "platform/table/table_password.h"
#include "statement_window/import_statement_file.h"
#include "statement_window/statement_window.h"
#include "window_behaviours/company_windows.h"
#include "platform/forms/open_file_dialog.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

namespace {

// The four tables of one company in `folder`: its name, and its login as the
// stored hash given.
void makeCompany(const QString& folder, const QString& storedHash, const QString& name)
{
    for (const TableLayout& layout : InstallationLayouts())
        TableFile::create(QDir(folder).filePath(layout.fileName), layout.schema, TablePasswordSetting());
    TTable logins;
    logins.SetDatabaseName(folder);
    logins.SetTableName(kSenhaFile);
    logins.Open();
    logins.Append();
    logins.FieldByName(QStringLiteral("Password"))->SetAsString(storedHash);
    logins.Post();
    TTable company;
    company.SetDatabaseName(folder);
    company.SetTableName(kEmpresaFile);
    company.Open();
    company.Append();
    company.FieldByName(QStringLiteral("Nome"))->SetAsString(name);
    company.Post();
}

int entriesIn(const QString& folder)
{
    TTable entries;
    entries.SetDatabaseName(folder);
    entries.SetTableName(kMovtosFile);
    entries.Open();
    int count = 0;
    for (entries.First(); !entries.Eof(); entries.Next())
        ++count;
    return count;
}

// Runs `sql` on the entries file of `folder` under the table key, as
// another tool would, past the program's rules.
void changeOutsideTheProgram(const QString& folder, const QByteArray& sql)
{
    CommitPendingWrites();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(QDir(folder).filePath(kMovtosFile)).constData(), &db), SQLITE_OK);
    const QByteArray key = TablePasswordSetting().toUtf8();
    sqlite3_key(db, key.constData(), int(key.size()));
    sqlite3_exec(db, "PRAGMA cipher_page_size = 4096;", nullptr, nullptr, nullptr);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

bool locked(const QString& folder)
{
    return QFileInfo::exists(QDir(folder).filePath(QStringLiteral(".livrocaixa.lock")));
}

QString clean(const QString& folder)
{
    return QDir::cleanPath(folder);
}

// Answers the password window of the other company from the event loop:
// each text typed and confirmed in turn, or "Cance&la" after them.
void answerPassword(QStringList typed, bool cancel = false)
{
    QTimer::singleShot(0, [typed, cancel] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no password window";
        ASSERT_EQ(dialog->objectName(), QStringLiteral("senhaDaEmpresa"));
        auto* edit = dialog->findChild<QLineEdit*>();
        for (const QString& text : typed) {
            QTest::keyClicks(edit, text);
            QTest::keyClick(edit, Qt::Key_Return);
        }
        if (cancel) {
            for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                if (button->text() == QStringLiteral("Cance&la"))
                    button->click();
            }
        }
    });
}

class OpenCompany : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(a.isValid() && b.isValid());
        // A list of the test's own: the configuration folder of the tests is
        // shared by every test run on the machine.
        SetRecentCompaniesFile(QDir(a.path()).filePath(QStringLiteral("empresas.conf")));
        Session = TSession();
        Session.SetConfigFilePath(QDir(a.path()).filePath(QStringLiteral("engine.cfg")));
        PointSessionAt(a.path() + u'/'); // registers the table password too
        makeCompany(a.path(), aLogin, QStringLiteral("Empresa A"));
        HoldCompany(HoldDataFolder(a.path() + u'/'));
        ASSERT_FALSE(CompanyPlace().isEmpty());
        // The login to A, as the login window makes it.
        RememberLoginHash(MatchingStoredHash(a.path(), QStringLiteral("senha de A")));
        Application->CreateForm(FTabelas);
        FPrin = MakeForm<TFPrin>();
        FPrin->Show();
        ASSERT_TRUE(WaitForActiveWindow(FPrin));
    }
    void TearDown() override
    {
        CloseCompanyWindows();
        delete FPrin;
        FPrin = nullptr;
        FTabelas = nullptr; // the application destroys it
        ReleaseCompany();
        SetRecentCompaniesFile({});
    }

    // B with a copy of A's login: the same stored hash.
    void makeBWithALogin() { makeCompany(b.path(), aLogin, QStringLiteral("Empresa B")); }
    static QString nameInUse() { return FTabelas->EmpresaTblNome->AsString(); }
    static void openWindows()
    {
        FPrin->Empresa1->trigger();
        ASSERT_TRUE(FEmpresa && FEmpresa->isVisible());
        FEmpresa->Close();
        FPrin->LanamentosConsultas1->trigger();
        ASSERT_TRUE(FLancamento && FLancamento->isVisible());
    }

    QTemporaryDir a;
    QTemporaryDir b;
    const QString aLogin = HashPassword(QStringLiteral("senha de A"));
};

// The same login opens B with no question; the windows of A go, A's lock
// and tables are given up, and both companies head the list of the last.
TEST_F(OpenCompany, TheSameLoginOpensTheOtherWithoutAsking)
{
    makeBWithALogin();
    openWindows();
    // A file of the installation, as a file manager hands it over.
    ASSERT_TRUE(OpenOtherCompany(QDir(b.path()).filePath(kMovtosFile)));
    EXPECT_EQ(FEmpresa, nullptr);
    EXPECT_EQ(FLancamento, nullptr);
    EXPECT_EQ(clean(CompanyPlace()), clean(b.path()));
    EXPECT_EQ(clean(Session.AliasPath(kTablesAlias)), clean(b.path()));
    EXPECT_EQ(nameInUse(), QStringLiteral("Empresa B"));
    EXPECT_TRUE(locked(b.path()));
    EXPECT_FALSE(locked(a.path()));
    EXPECT_TRUE(FPrin->isVisible() && FPrin->Enabled());
    const QList<RecentCompany> recent = RecentCompanies();
    ASSERT_EQ(recent.size(), 2);
    EXPECT_EQ(clean(recent[0].folder), clean(b.path()));
    EXPECT_EQ(recent[0].name, QStringLiteral("Empresa B"));
    EXPECT_EQ(clean(recent[1].folder), clean(a.path()));
    EXPECT_EQ(recent[1].name, QStringLiteral("Empresa A"));

    // The windows open again, now on B's tables.
    FPrin->Empresa1->trigger();
    ASSERT_NE(FEmpresa, nullptr);
    EXPECT_EQ(FEmpresa->DBEdit1->Text(), QStringLiteral("Empresa B"));

    // Back to A from the "Empresa" menu's list, where A stands first.
    FPrin->Cadastro1->popup({});
    QAction* backToA = nullptr;
    for (QAction* action : FPrin->Cadastro1->actions()) {
        if (action->text().contains(QStringLiteral("Empresa A")))
            backToA = action;
    }
    FPrin->Cadastro1->hide();
    ASSERT_NE(backToA, nullptr) << "A is in the menu";
    EXPECT_EQ(backToA->text(), QStringLiteral("&1 Empresa A (%1)").arg(QDir::toNativeSeparators(clean(a.path()))));
    backToA->trigger();
    EXPECT_EQ(nameInUse(), QStringLiteral("Empresa A"));
    EXPECT_EQ(FEmpresa, nullptr);
}

// A bank statement's import window holds lines for the company in use: it
// goes with the company, so that none of them can reach the other one.
TEST_F(OpenCompany, TheStatementWindowGoesWithTheCompany)
{
    makeBWithALogin();
    const QString statement = QDir(a.path()).filePath(QStringLiteral("extrato.csv"));
    {
        QFile file(statement);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Data;Histórico;Valor\n02/01/2001;Tarifa;-10,00\n");
    }
    const OpenFileHandler before = SetOpenFileHandler([&](const OpenFileRequest&) { return statement; });
    ImportStatementFromChosenFile(FPrin);
    SetOpenFileHandler(before);
    ASSERT_FALSE(FExtrato.isNull());
    ASSERT_TRUE(OpenOtherCompany(b.path()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(FExtrato.isNull());
}

// Another login is asked for: a wrong password says so and asks again, the
// right one opens; "Cance&la" leaves A in use, its lock kept, B's not taken.
TEST_F(OpenCompany, AnotherLoginIsAskedFor)
{
    makeCompany(b.path(), HashPassword(QStringLiteral("senha de B")), QStringLiteral("Empresa B"));
    {
        answerPassword({QStringLiteral("senha de A")}, true);
        MessageBoxScript boxes;
        boxes.Expect(QStringLiteral("Senha incorreta...Tente novamente."), QStringLiteral("Alvorenta - Erro"),
                     MB_OK | MB_ICONERROR);
        EXPECT_FALSE(OpenOtherCompany(b.path()));
        boxes.Verify();
    }
    EXPECT_EQ(nameInUse(), QStringLiteral("Empresa A"));
    EXPECT_TRUE(locked(a.path()));
    EXPECT_FALSE(locked(b.path()));

    answerPassword({QStringLiteral("errada"), QStringLiteral("senha de B")});
    MessageBoxScript boxes;
    boxes.Expect(QStringLiteral("Senha incorreta...Tente novamente."), QStringLiteral("Alvorenta - Erro"),
                 MB_OK | MB_ICONERROR);
    EXPECT_TRUE(OpenOtherCompany(b.path()));
    boxes.Verify();
    EXPECT_EQ(nameInUse(), QStringLiteral("Empresa B"));
}

// Folders that cannot be opened are said in a box; A stays in use.
TEST_F(OpenCompany, AFolderThatIsNoCompanyIsRefused)
{
    const QString missing = QDir(b.path()).filePath(QStringLiteral("nao-existe"));
    const QString loose = QDir(b.path()).filePath(QStringLiteral("solto.txt"));
    {
        QFile file(loose);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const struct {
        QString given;
        QString box;
        int flags;
    } cases[] = {
        {missing, QStringLiteral("A pasta %1 não existe.").arg(QDir::toNativeSeparators(missing)),
         MB_OK | MB_ICONERROR},
        {loose,
         QStringLiteral("%1 não é a pasta de uma empresa nem um arquivo dela: a pasta não tem as tabelas do Livro "
                        "Caixa.")
             .arg(QDir::toNativeSeparators(loose)),
         MB_OK | MB_ICONERROR},
        {b.path(),
         QStringLiteral("A pasta %1 não tem as tabelas do Livro Caixa. Crie-as com:\nlivrocaixa-admin init \"%1\"")
             .arg(QDir::toNativeSeparators(clean(b.path()))),
         MB_OK | MB_ICONERROR},
        {a.path(),
         QStringLiteral("A empresa da pasta %1 já está aberta.").arg(QDir::toNativeSeparators(clean(a.path()))),
         MB_OK | MB_ICONINFORMATION},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        MessageBoxScript boxes;
        boxes.Expect(c.box,
                     c.flags == (MB_OK | MB_ICONERROR) ? QStringLiteral("Alvorenta - Erro")
                                                       : QStringLiteral("Alvorenta - Informação"),
                     c.flags);
        EXPECT_FALSE(OpenOtherCompany(c.given));
        boxes.Verify();
        EXPECT_EQ(nameInUse(), QStringLiteral("Empresa A"));
        EXPECT_TRUE(locked(a.path()));
    }
}

// An entry typed and not saved is offered to be saved: "Não" keeps it in
// its boxes with A in use; "Sim" stores it in A, then B opens.
TEST_F(OpenCompany, TypingIsSavedFirstOrTheCompanyStays)
{
    makeBWithALogin();
    openWindows();
    FLancamento->SpeedButton8->click(); // add
    FLancamento->DBEdit3->setFocus();
    QTest::keyClicks(FLancamento->DBEdit3, QStringLiteral("Aluguel"));
    const QString question =
        QStringLiteral("O lançamento em digitação não foi salvo. Salvá-lo e abrir a outra empresa?");
    {
        MessageBoxScript boxes;
        boxes.Expect(question, QStringLiteral("Alvorenta - Confirmação"), MB_YESNO | MB_ICONQUESTION, IDNO);
        EXPECT_FALSE(OpenOtherCompany(b.path()));
        boxes.Verify();
    }
    ASSERT_NE(FLancamento, nullptr);
    EXPECT_EQ(FLancamento->DBEdit3->Text(), QStringLiteral("Aluguel"));
    EXPECT_EQ(nameInUse(), QStringLiteral("Empresa A"));

    MessageBoxScript boxes;
    boxes.Expect(question, QStringLiteral("Alvorenta - Confirmação"), MB_YESNO | MB_ICONQUESTION, IDYES);
    EXPECT_TRUE(OpenOtherCompany(b.path()));
    boxes.Verify();
    EXPECT_EQ(nameInUse(), QStringLiteral("Empresa B"));
    EXPECT_EQ(entriesIn(a.path()), 1) << "the entry was stored in A";
    EXPECT_EQ(entriesIn(b.path()), 0);
}

// The check of the records and seals runs for each company opened, as it
// runs when the program starts: a closed entry of B changed with another
// tool while A was in use is said in a box once B is opened again.
TEST_F(OpenCompany, TheOtherCompanysRecordsAndSealsAreChecked)
{
    makeBWithALogin();
    {
        MessageBoxScript boxes; // untouched: B's records hold, no box
        ASSERT_TRUE(OpenOtherCompany(b.path()));
        TTable* entries = FTabelas->LancamentoTbl;
        entries->Append();
        FTabelas->LancamentoTblData->SetAsDateTime(QDate(2001, 3, 5));
        FTabelas->LancamentoTblHistorico->SetAsString(QStringLiteral("Venda balcão"));
        FTabelas->LancamentoTblVrEntrada->SetAsFloat(100);
        entries->Post();
        ClosePeriod(entries, FTabelas->SenhaTbl, QDate(2001, 3, 31), QStringLiteral("senha de A"));
        ASSERT_TRUE(OpenOtherCompany(a.path())); // waits for B's check
        QCoreApplication::processEvents();
    }
    changeOutsideTheProgram(b.path(), "UPDATE data SET \"Historico\" = 'Venda alterada' WHERE \"Nlancto\" = 1;");
    const QStringList problems = LedgerProblems(QDir(b.path()).filePath(kMovtosFile), Session.Passwords());
    ASSERT_FALSE(problems.isEmpty());

    MessageBoxScript boxes;
    boxes.Expect(LedgerProblemsText(problems), QStringLiteral("Alvorenta - Erro"), MB_OK | MB_ICONERROR);
    ASSERT_TRUE(OpenOtherCompany(b.path()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.Shown().isEmpty(); }));
    boxes.Verify();
    EXPECT_EQ(nameInUse(), QStringLiteral("Empresa B")) << "the program goes on with B";
}

} // namespace
