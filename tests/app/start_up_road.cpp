/*
 * Takes a test from an empty temporary folder to a login window ready for typing. SetUp() clears
 * the global form pointers, makes the splash and then turns the alias to the test's folder.
 * reachLogin() fills that folder with tables and lets the splash's timer fire, after which type()
 * drives the login window. Windows are released through Qt's deferred deletion, so finishMessage()
 * has to run before a test can see that one is gone. TearDown() deletes what is left and clears
 * pointers for the next test.
 */
#include "window_wait.h"
#include "start_up_road.h"

#include "app/about_window.h"
#include "app/configure_session.h"
#include "app/login_window.h"
#include "app/main_window.h"
#include "passwords/password_hash.h"
#include "app/splash.h"
#include "company/company_window.h"
#include "data/table_layouts.h"
#include "data/tabelas.h"
#include "platform/forms/application.h"
#include "platform/table/field.h"
#include "platform/table/session.h"
#include "platform/table/table.h"
#include "platform/table/table_file.h"
#include "platform/table/table_password.h"
#include "reports/opening_term_window.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

void finishMessage()
{
    // deleteLater() only posts an event. Sending the events of this type with a null receiver
    // carries out the pending deletions of all objects in this thread at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void StartUpRoad::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    Session = TSession();
    Session.SetConfigFilePath(dir.filePath(QStringLiteral("engine.cfg")));
    FSplash = nullptr;
    FSenha = nullptr;
    FTabelas = nullptr;
    FPrin = nullptr;
    // Comes before the alias below is set, because making the splash points the same alias at the
    // program's own folder.
    Application->CreateForm(FSplash);
    // The tables of the test live in its own folder, not the program's.
    Session.AddStandardAlias(kTablesAlias, dir.path() + u'/', QStringLiteral("Paradox"));
}

void StartUpRoad::TearDown()
{
    // The windows made with no owner; the application destroys the rest.
    finishMessage();
    // The guarded pointer is null if the login window has already gone, and deleting null does
    // nothing.
    delete login.data();
    delete FTermoAber;
    FTermoAber = nullptr;
    delete FEmpresa;
    FEmpresa = nullptr;
    delete FSobre;
    FSobre = nullptr;
    delete FPrin;
    FPrin = nullptr;
}

void StartUpRoad::makeInstallation(const QStringList& passwords)
{
    // The tables are keyed with the same password the splash registers in Session, which is why
    // SetUp() has to come first.
    for (const TableLayout& layout : InstallationLayouts())
        TableFile::create(QDir(dir.path()).filePath(layout.fileName), layout.schema, TablePasswordSetting());
    TTable table;
    table.SetDatabaseName(dir.path());
    table.SetTableName(kSenhaFile);
    table.Open();
    for (const QString& password : passwords) {
        table.Append();
        table.FieldByName(QStringLiteral("Password"))->SetAsString(HashPassword(password));
        table.Post();
    }
}

void StartUpRoad::reachLogin(const QStringList& passwords)
{
    makeInstallation(passwords);
    QPointer<TFSplash> splash = FSplash; // released by the hand-off
    // Restarts the timer with 1 ms in place of its eight seconds, so the ordinary timeout handler
    // runs without the wait.
    FSplash->Timer1->start(1);
    // The hand-off may destroy the splash, so the guarded pointer is tested before its timer is
    // looked at.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !splash || !splash->Timer1->isActive(); }, 2000));
    ASSERT_NE(FSenha, nullptr);
    login = FSenha;
    ASSERT_TRUE(WaitForActiveWindow(FSenha));
    ASSERT_EQ(QApplication::focusWidget(), FSenha->Edit1);
}

void StartUpRoad::type(const QString& password, int key)
{
    QTest::keyClicks(FSenha->Edit1, password);
    QTest::keyClick(FSenha->Edit1, static_cast<Qt::Key>(key));
}

bool StartUpRoad::loginGone()
{
    finishMessage();
    return login.isNull();
}
