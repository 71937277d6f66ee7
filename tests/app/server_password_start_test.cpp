// The server's password at the program's start, for a role the server asks
// one of: asked once in the box, which then serves the run's other
// connections to that server (no second box for another company of it);
// a wrong one is said, forgotten, and asked again at the next try.

#include "app/hold_data_folder.h"
#include "app/server_password_box.h"
#include "data/place_hold.h"
#include "message_box_script.h"
#include "server_test.h"

#include <libpq-fe.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

const QByteArray kSecret = "s3nha-do-servidor";

class ServerPasswordStart : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The password role, and two companies it may use (the four tables a listing looks for).
        sql("DROP ROLE IF EXISTS com_senha");
        sql("CREATE ROLE com_senha LOGIN PASSWORD '" + kSecret + "'");
        for (const char* company : {"caixa_um", "caixa_dois"}) {
            sql(QByteArray("CREATE SCHEMA IF NOT EXISTS ") + company + " AUTHORIZATION com_senha");
            for (const QString& table : CompanyTableNames())
                sql(QByteArray("CREATE TABLE IF NOT EXISTS ") + company + ".\"" + table.toUtf8() + "\" (x int)");
        }
        AskServerPasswordInABox();
    }

    void sql(const QByteArray& statement)
    {
        PGconn* connection = PQconnectdb(Server().ConnInfo().constData());
        PQsetNoticeProcessor(
            connection, [](void*, const char*) {}, nullptr);
        PGresult* result = PQexec(connection, statement.constData());
        EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQerrorMessage(connection);
        PQclear(result);
        PQfinish(connection);
    }

    QString address(const QString& company)
    {
        return QStringLiteral("postgresql://com_senha@/%1?host=%2&empresa=%3")
            .arg(PrivateServer::Database(), Server().SocketFolder(), company);
    }

    // Types `typed` into each password box that shows, counting them.
    void answerBoxes(const QByteArray& typed)
    {
        m_typed = typed;
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            auto* edit = dialog->findChild<QLineEdit*>();
            ++m_boxes;
            QTest::keyClicks(edit, QString::fromUtf8(m_typed));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        m_timer.start();
    }

    QTimer m_timer;
    QByteArray m_typed;
    int m_boxes = 0;
};

TEST_F(ServerPasswordStart, AskedOnceForTheServerAndAgainAfterAWrongOne)
{
    answerBoxes("errada");
    {
        MessageBoxScript boxes;
        boxes.Expect(QStringLiteral("O servidor “%1” (banco “%2”) recusou o usuário “com_senha” ou a senha.")
                         .arg(Server().SocketFolder(), PrivateServer::Database()),
                     QStringLiteral("Alvorenta - Erro"), MB_OK | MB_ICONERROR);
        EXPECT_EQ(HoldDataFolder(address(QStringLiteral("caixa_um"))), nullptr);
    }
    EXPECT_EQ(m_boxes, 1);

    m_typed = kSecret;
    const std::unique_ptr<PlaceHold> one = HoldDataFolder(address(QStringLiteral("caixa_um")));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(m_boxes, 2) << "the wrong password was forgotten and asked again";
    const std::unique_ptr<PlaceHold> two = HoldDataFolder(address(QStringLiteral("caixa_dois")));
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(m_boxes, 2) << "the same server and role: no second box";
    m_timer.stop();
}

} // namespace
