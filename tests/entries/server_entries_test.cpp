// The entries window on a company of a PostgreSQL server, driven as a clerk
// drives it: entries typed and saved; the server stopped while one is being
// saved, which is said in the window's error box while the typed entry stays
// in its boxes, unsaved; the server back, the same save stores it exactly
// once, over a new connection.

#include "entries_window_fixture.h"

#include "message_box_script.h"
#include "private_server.h"

#include "platform/forms/db_edit.h"
#include "platform/forms/speed_button.h"

#include <QLabel>

namespace {

class ServerEntries : public EntriesWindowFixture {
protected:
    void SetUp() override
    {
        if (!PrivateServer::Available())
            GTEST_SKIP() << "PostgreSQL 15 server programs not installed: run scripts/deps.sh test";
        server = &PrivateServer::Shared();
        ASSERT_TRUE(server->Running() || server->Start()) << server->Failure().toStdString();
        static int made = 0;
        m_place = server->Address(QStringLiteral("lancamentos_%1").arg(++made));
        EntriesWindowFixture::SetUp();
    }
    void TearDown() override
    {
        if (server && !server->Running())
            server->Start();
        EntriesWindowFixture::TearDown();
    }
    QString tablesPlace() const override { return m_place; }

    static QString status() { return FLancamento->Label7->text(); }

    void typeEntry(const QString& date, const QString& history, const QString& amount)
    {
        click(FLancamento->SpeedButton8);
        type(FLancamento->DBEdit2, date);
        type(FLancamento->DBEdit3, history);
        type(FLancamento->DBEdit4, amount);
    }

    // Number and history of every stored entry, read on a table of its own.
    QStringList stored() const
    {
        QStringList rows;
        for (const QString& row : storedEntries())
            rows << row.section(u'|', 0, 0) + u'|' + row.section(u'|', 2, 2);
        return rows;
    }

    PrivateServer* server = nullptr;
    QString m_place;
};

TEST_F(ServerEntries, ASaveWhileTheServerIsDownIsRefusedKeptAndStoredOnceWhenItIsBack)
{
    openWindow();
    typeEntry(QStringLiteral("01052001"), QStringLiteral("Aluguel"), QStringLiteral("100"));
    click(FLancamento->SpeedButton6);
    EXPECT_EQ(status(), QStringLiteral("Lançamento salvo com sucesso"));
    ASSERT_EQ(stored(), QStringList{QStringLiteral("1|Aluguel")});

    server->Stop();
    typeEntry(QStringLiteral("02052001"), QStringLiteral("Vendas do dia"), QStringLiteral("250"));
    {
        MessageBoxScript boxes;
        boxes.Expect(QStringLiteral("a conexão com o servidor caiu: o lançamento não foi gravado; verifique a rede e o "
                                    "servidor e salve de novo"),
                     QStringLiteral("Alvorenta - Erro"), MB_OK | MB_ICONERROR);
        click(FLancamento->SpeedButton6);
    }
    EXPECT_NE(status(), QStringLiteral("Lançamento salvo com sucesso"));
    EXPECT_EQ(FTabelas->LancamentoTbl->State(), TDataSetState::dsInsert);
    EXPECT_EQ(FLancamento->DBEdit2->text(), QStringLiteral("02/05/2001"));
    EXPECT_EQ(FLancamento->DBEdit3->text(), QStringLiteral("Vendas do dia"));

    ASSERT_TRUE(server->Start()) << server->Failure().toStdString();
    EXPECT_EQ(stored(), QStringList{QStringLiteral("1|Aluguel")});
    click(FLancamento->SpeedButton6);
    EXPECT_EQ(status(), QStringLiteral("Lançamento salvo com sucesso"));
    typeEntry(QStringLiteral("03052001"), QStringLiteral("Luz"), QStringLiteral("30"));
    click(FLancamento->SpeedButton6);
    EXPECT_EQ(stored(),
              (QStringList{QStringLiteral("1|Aluguel"), QStringLiteral("2|Vendas do dia"), QStringLiteral("3|Luz")}));
    EXPECT_EQ(FTabelas->LancamentoTbl->RecordCount(), 3);
}

} // namespace
