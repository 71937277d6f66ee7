// The running program turning from a folder's company to a company on a
// server and back, as a clerk does it: "Abrir empresa no servidor..." with
// the address typed, the other company's login, its tables open in the
// windows, the list of the last companies keeping the address as typed and
// leading back to the folder; a company another program holds is refused
// with who holds it, the company in use left as it was.

#include "window_wait.h"
#include "message_box_script.h"
#include "server_test.h"

#include "app/company_in_use.h"
#include "app/configure_session.h"
#include "app/hold_data_folder.h"
#include "app/login_record.h"
#include "app/main_window.h"
#include "app/open_company.h"
#include "app/recent_companies.h"
#include "company/company_window.h"
#include "data/company_place.h"
#include "data/place_hold.h"
#include "data/table_layouts.h"
#include "data/tabelas.h"
#include "passwords/password_hash.h"
#include "platform/forms/application.h"
#include "platform/forms/db_edit.h"
#include "platform/server/company_hold.h"
#include "platform/server/server_address.h"
#include "platform/table/field.h"
#include "platform/table/session.h"
#include "platform/table/table.h"
#include "platform/table/table_file.h"
#include "platform/table/table_password.h"
#include "window_behaviours/company_windows.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The four tables of one company at `place`: its name and its login.
void makeCompany(const QString& place, const QString& storedHash, const QString& name)
{
    for (const TableLayout& layout : InstallationLayouts())
        TableFile::create(PlaceTablePath(place, layout.fileName), layout.schema, TablePasswordSetting());
    TTable logins;
    logins.SetDatabaseName(place);
    logins.SetTableName(kSenhaFile);
    logins.Open();
    logins.Append();
    logins.FieldByName(QStringLiteral("Password"))->SetAsString(storedHash);
    logins.Post();
    TTable company;
    company.SetDatabaseName(place);
    company.SetTableName(kEmpresaFile);
    company.Open();
    company.Append();
    company.FieldByName(QStringLiteral("Nome"))->SetAsString(name);
    company.Post();
}

// Types the address into the box "Abrir empresa no servidor" once it shows.
void typeAddress(const QString& address)
{
    QTimer::singleShot(10, [address] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            typeAddress(address);
            return;
        }
        QLineEdit* edit = dialog->findChild<QComboBox*>()->lineEdit();
        edit->clear();
        QTest::keyClicks(edit, address);
        QTest::keyClick(edit, Qt::Key_Return);
    });
}

class OpenServerCompany : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(a.isValid());
        SetRecentCompaniesFile(QDir(a.path()).filePath(QStringLiteral("empresas.conf")));
        Session = TSession();
        Session.SetConfigFilePath(QDir(a.path()).filePath(QStringLiteral("engine.cfg")));
        PointSessionAt(a.path() + u'/');
        makeCompany(a.path(), login, QStringLiteral("Empresa A"));
        static int made = 0;
        b = Server().Address(QStringLiteral("abrir_%1").arg(++made));
        makeCompany(b, login, QStringLiteral("Empresa B do servidor"));
        HoldCompany(HoldDataFolder(a.path() + u'/'));
        RememberLoginHash(MatchingStoredHash(a.path(), QStringLiteral("senha")));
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
        FTabelas = nullptr;
        ReleaseCompany();
        SetRecentCompaniesFile({});
    }

    static QString nameInUse() { return FTabelas->EmpresaTblNome->AsString(); }

    QTemporaryDir a;
    QString b;
    const QString login = HashPassword(QStringLiteral("senha"));
};

TEST_F(OpenServerCompany, FromAFolderToTheServerAndBack)
{
    typeAddress(b);
    FPrin->AbrirServidor1->trigger();
    EXPECT_EQ(CompanyPlace(), b);
    EXPECT_EQ(Session.AliasPath(kTablesAlias), b);
    EXPECT_EQ(nameInUse(), QStringLiteral("Empresa B do servidor"));
    FPrin->Empresa1->trigger();
    ASSERT_NE(FEmpresa, nullptr);
    EXPECT_EQ(FEmpresa->DBEdit1->Text(), QStringLiteral("Empresa B do servidor"));
    FEmpresa->Close();
    const QList<RecentCompany> recent = RecentCompanies();
    ASSERT_EQ(recent.size(), 2);
    EXPECT_EQ(recent[0].folder, b);
    EXPECT_EQ(QDir::cleanPath(recent[1].folder), QDir::cleanPath(a.path()));

    // Another program cannot take B meanwhile.
    try {
        HoldServerCompany(ParseServerAddress(b));
        ADD_FAILURE() << "B taken twice";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("está em uso por livrocaixa"))) << e.Message().toStdString();
    }

    // Back to A from the list, where A stands first.
    FPrin->Cadastro1->popup({});
    QAction* backToA = nullptr;
    for (QAction* action : FPrin->Cadastro1->actions())
        if (action->text().contains(QStringLiteral("Empresa A")))
            backToA = action;
    FPrin->Cadastro1->hide();
    ASSERT_NE(backToA, nullptr);
    backToA->trigger();
    EXPECT_EQ(nameInUse(), QStringLiteral("Empresa A"));
    EXPECT_EQ(ServerCompanyHolder(ParseServerAddress(b)), std::nullopt) << "B's hold went with it";
}

TEST_F(OpenServerCompany, ACompanyAnotherProgramHoldsIsRefusedNamingTheHolder)
{
    const std::unique_ptr<CompanyHold> other = HoldServerCompany(ParseServerAddress(b));
    const QString holder = ServerCompanyHolder(ParseServerAddress(b)).value_or(QString());
    ASSERT_TRUE(holder.contains(u'@')) << holder.toStdString();
    MessageBoxScript boxes;
    boxes.Expect(QStringLiteral("A empresa %1 está em uso por livrocaixa (usuário %2 no computador %3). Feche esse "
                                "programa e tente de novo.")
                     .arg(b, holder.section(u'@', 0, -2), holder.section(u'@', -1)),
                 QStringLiteral("Alvorenta - Erro"), MB_OK | MB_ICONERROR);
    EXPECT_FALSE(OpenOtherCompany(b));
    EXPECT_EQ(nameInUse(), QStringLiteral("Empresa A"));
    EXPECT_EQ(QDir::cleanPath(CompanyPlace()), QDir::cleanPath(a.path()));
}

} // namespace
