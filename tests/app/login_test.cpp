// The road from the splash through the login window to the main window,
// driven as a person would: typing passwords, Enter, Esc, the buttons.

#include "message_box_script.h"
#include "start_up_road.h"

#include "app/configure_session.h"
#include "data/table_layouts.h"
#include "app/login_window.h"
#include "app/main_window.h"
#include "app/splash.h"
#include "app/start_up_failure.h"
#include "platform/forms/application.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/screen.h"
#include "platform/errors/errors.h"
#include "platform/table/table.h"
#include "platform/table/table_file.h"
#include "platform/table/session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QString kWrong = QStringLiteral("Senha incorreta...Tente novamente.");
const QString kErrorTitle = QStringLiteral("Alvorenta - Erro");

class Login : public StartUpRoad {
protected:
    void type(const QString& password, int key = Qt::Key_Return) { StartUpRoad::type(password, key); }
};

TEST_F(Login, HandOffShowsTheLoginWindowAndReleasesTheSplash)
{
    QPointer<TFSplash> splash = FSplash;
    Screen->SetCursor(crDefault);
    reachLogin({QStringLiteral("segredo")});
    EXPECT_TRUE(FSenha->isVisible());
    EXPECT_EQ(Screen->Cursor(), crDefault); // the login window's show event ended the hourglass
    finishMessage();
    EXPECT_TRUE(splash.isNull());
    EXPECT_EQ(Application->MainForm(), nullptr);

    // With no main form, closing the program as a whole changes nothing.
    Application->RequestClose();
    EXPECT_FALSE(Application->Terminated());
    EXPECT_TRUE(FSenha->isVisible());
}

// While the tables are being checked the 8 seconds may pass: the login
// window waits for the end of the check, and comes only if it allows.
TEST_F(Login, HandOffHeldForTheCheckOfTheTablesWaitsForIt)
{
    makeInstallation({QStringLiteral("segredo")});
    QPointer<TFSplash> splash = FSplash;
    FSplash->Show();
    FSplash->HoldHandOff();
    FSplash->Timer1->start(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !splash->Timer1->isActive(); }, 2000));
    QTest::qWait(50);
    finishMessage();
    EXPECT_EQ(FSenha, nullptr);
    ASSERT_FALSE(splash.isNull());
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(Application->MainForm(), splash.data());

    splash->AllowHandOff();
    ASSERT_NE(FSenha, nullptr);
    login = FSenha;
    EXPECT_TRUE(FSenha->isVisible());
    finishMessage();
    EXPECT_TRUE(splash.isNull());
}

// The tables missing from a folder are named, each of them, with the ways
// to get them back; a whole set says nothing.
TEST_F(Login, MissingTablesAreNamedWithRestoreAndInit)
{
    makeInstallation({QStringLiteral("segredo")});
    const QString folder = QDir::cleanPath(dir.path());
    EXPECT_EQ(MissingTablesMessage(dir.path()), QString());
    const QString ways = QStringLiteral("\n\nO Livro Caixa não abre uma instalação incompleta: restaure a última cópia "
                                        "de segurança boa (as cópias automáticas ficam em %1/backups) com:\n"
                                        "    livrocaixa-admin restore ARQUIVO %1\n"
                                        "ou, numa pasta vazia, crie as tabelas de uma instalação nova com:\n"
                                        "    livrocaixa-admin init %1")
                             .arg(folder);
    const struct {
        QStringList removed;
        QString said;
    } cases[] = {
        {{kTotaisFile}, QStringLiteral("Falta a tabela TabTotais.db em %1.").arg(folder)},
        {{kMovtosFile, kSenhaFile}, QStringLiteral("Faltam as tabelas Movtos.DB, TabSenha.DB em %1.").arg(folder)},
    };
    for (const auto& c : cases) {
        for (const QString& name : c.removed)
            QFile::rename(dir.filePath(name), dir.filePath(name + QStringLiteral(".fora")));
        EXPECT_EQ(MissingTablesMessage(dir.path()), c.said + ways);
        for (const QString& name : c.removed)
            QFile::rename(dir.filePath(name + QStringLiteral(".fora")), dir.filePath(name));
    }
}

// What opening the password table from the test's folder says.
QString openingError()
{
    try {
        TTable probe;
        probe.SetDatabaseName(kTablesAlias);
        probe.SetTableName(kSenhaFile);
        probe.Open();
    } catch (const EDatabaseError& e) {
        return e.Message();
    }
    return QString();
}

// A login window that cannot open its table leads nowhere: the box says what
// is wrong and what to do (`hint`, %1 the folder), the splash goes and the
// program ends with a failure status.
void expectStartUpToEnd(const QString& folder, const char* hint)
{
    const QString error = openingError();
    ASSERT_FALSE(error.isEmpty());
    QPointer<TFSplash> splash = FSplash;
    MessageBoxScript boxes;
    boxes.Expect(error + QStringLiteral("\n\n") + QString::fromUtf8(hint).arg(QDir::cleanPath(folder)), kErrorTitle,
                 MB_OK | MB_ICONERROR);
    FSplash->Timer1->start(1);
    ASSERT_TRUE(QTest::qWaitFor([] { return Application->Terminated(); }, 2000));
    boxes.Verify();
    EXPECT_EQ(FSenha, nullptr);
    EXPECT_TRUE(splash.isNull() || !splash->isVisible()) << "the splash never stays up";
    EXPECT_EQ(Application->ExitStatus(), 1);
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(Login, MissingTablesEndTheStartUpWithTheInitCommand)
{
    expectStartUpToEnd(dir.path(), "Faltam as tabelas em %1. Crie-as com:\n    livrocaixa-admin init %1");
}

TEST_F(Login, AnotherTablePasswordEndsTheStartUpWithTheCheckCommand)
{
    for (const TableLayout& layout : InstallationLayouts())
        TableFile::create(dir.filePath(layout.fileName), layout.schema, QStringLiteral("outra-senha"));
    expectStartUpToEnd(dir.path(), "Verifique as tabelas e a senha das tabelas com:\n    livrocaixa-admin check %1");
}

// A folder in which no file can be made, for the length of a test: its
// rights taken away and, for the superuser, whom rights do not stop, the
// immutable attribute set.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(QString path) : m_path(std::move(path))
    {
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ExeOwner);
        if (takesFiles())
            m_immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), m_path}) == 0;
    }
    ~ReadOnlyFolder()
    {
        if (m_immutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool takesFiles() const
    {
        QTemporaryFile probe(QDir(m_path).filePath(QStringLiteral("probe-XXXXXX")));
        return probe.open();
    }

private:
    QString m_path;
    bool m_immutable = false;
};

// A folder the program cannot write to is named as such, with what to do.
TEST_F(Login, ReadOnlyFolderIsNamedInTheHint)
{
    makeInstallation({QStringLiteral("segredo")});
    const ReadOnlyFolder folder(dir.path());
    if (folder.takesFiles())
        GTEST_SKIP() << "no way to make a read-only folder here";
    EXPECT_EQ(StartUpHint(dir.path()),
              QStringLiteral("A pasta %1 não permite gravação. Dê ao seu usuário permissão de gravação nela e "
                             "nos arquivos das tabelas (por exemplo: chmod u+w %1).")
                  .arg(QDir::cleanPath(dir.path())));
}

TEST_F(Login, ThreeWrongPasswordsShowThreeMessagesTheFourthEndsTheProgram)
{
    reachLogin({QStringLiteral("segredo")});
    MessageBoxScript boxes;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        boxes.Expect(kWrong, kErrorTitle, MB_OK | MB_ICONERROR);
        type(QStringLiteral("errada%1").arg(attempt));
        boxes.Verify();
        EXPECT_TRUE(FSenha->Edit1->text().isEmpty()) << "after attempt " << attempt;
        EXPECT_EQ(QApplication::focusWidget(), FSenha->Edit1) << "after attempt " << attempt;
        EXPECT_FALSE(Application->Terminated());
    }
    type(QStringLiteral("errada4")); // no message
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(FPrin, nullptr);
}

TEST_F(Login, TwoWrongThenTheRightOneOpensTheMainWindow)
{
    reachLogin({QStringLiteral("outra"), QStringLiteral("segredo")});
    MessageBoxScript boxes;
    boxes.Expect(kWrong, kErrorTitle, MB_OK | MB_ICONERROR);
    boxes.Expect(kWrong, kErrorTitle, MB_OK | MB_ICONERROR);
    type(QStringLiteral("errada"));
    type(QStringLiteral("Segredo")); // case counts
    QTest::keyClicks(FSenha->Edit1, QStringLiteral("segredo"));
    QTest::mouseClick(FSenha->BitBtn1, Qt::LeftButton);

    ASSERT_NE(FPrin, nullptr);
    EXPECT_TRUE(FPrin->isVisible());
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_TRUE(loginGone());
    EXPECT_FALSE(Application->Terminated());
}

// Texts typed into the box, and whether they open the program when the
// table holds the password "segredo-muito-longo" and one in Cyrillic and
// Chinese characters.
struct Typed {
    const char* name;
    QString text;
    bool accepted;
};

class LoginInputs : public Login, public testing::WithParamInterface<Typed> {};

TEST_P(LoginInputs, OnlyTheWholePasswordOpensTheProgram)
{
    reachLogin({QStringLiteral("segredo-muito-longo"), QStringLiteral("пароль密码")});
    MessageBoxScript boxes;
    if (!GetParam().accepted)
        boxes.Expect(kWrong, kErrorTitle, MB_OK | MB_ICONERROR);
    FSenha->Edit1->setText(GetParam().text);
    QTest::keyClick(FSenha->Edit1, Qt::Key_Return);
    boxes.Verify();
    EXPECT_EQ(FPrin != nullptr, GetParam().accepted);
    EXPECT_EQ(loginGone(), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(Inputs, LoginInputs,
                         testing::Values(Typed{"WholeLongPassword", QStringLiteral("segredo-muito-longo"), true},
                                         Typed{"FirstElevenCharacters", QStringLiteral("segredo-mui"), false},
                                         Typed{"LongerThanStored", QStringLiteral("segredo-muito-longo!"), false},
                                         Typed{"NonLatinPassword", QStringLiteral("пароль密码"), true},
                                         Typed{"Empty", QString(), false},
                                         Typed{"TenThousandCharacters", QString(10000, u'x'), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Login, EscAndCancelaEndTheProgramWithoutAMessage)
{
    reachLogin({QStringLiteral("segredo")});
    MessageBoxScript boxes;
    boxes.Expect(kWrong, kErrorTitle, MB_OK | MB_ICONERROR);
    type(QStringLiteral("errada"));
    QTest::keyClick(FSenha->Edit1, Qt::Key_Escape);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(FPrin, nullptr);
}

TEST_F(Login, ClosingTheLoginWindowEndsTheProgram)
{
    reachLogin({QStringLiteral("segredo")});
    FSenha->Close();
    EXPECT_TRUE(Application->Terminated());
}

} // namespace
