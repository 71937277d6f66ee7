// Why a table cannot be opened or written, one row per cause: each has its
// own Portuguese message naming the file and saying what to do, and none
// lets the database library's English text through.

#include "lock_holder.h"
#include "platform/errors/errors.h"
#include "platform/table/session.h"
#include "platform/table/storage_fault.h"
#include "small_disk.h"
#include "table_fixture.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <memory>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

const QString kFile = QStringLiteral("Movtos.DB");
constexpr uid_t kNobody = 65534; // an ordinary user, for the cases about rights

// Rights only count for an ordinary user: as root the test becomes one
// (real and effective ids, so that access() asks as that user too) and owns
// the folder as that user for the duration.
class OrdinaryUser {
public:
    explicit OrdinaryUser(const QString& folder) : m_folder(folder)
    {
        // Already an ordinary user, so rights count as they are and there is nothing to switch or
        // undo.
        if (::geteuid() != 0)
            return;
        // Done while still root, since an ordinary user cannot give files away.
        chownAll(kNobody);
        // The group goes first because it could no longer be changed once the user id is given up.
        // Keeping 0 as the saved id is what lets the destructor become root again.
        m_switched = ::setresgid(kNobody, kNobody, 0) == 0 && ::setresuid(kNobody, kNobody, 0) == 0;
    }
    ~OrdinaryUser()
    {
        if (!m_switched)
            return;
        // Becoming root again through the saved id has to come before the files are given back, as
        // only root may change their owner.
        [[maybe_unused]] const int u = ::setresuid(0, 0, 0);
        [[maybe_unused]] const int g = ::setresgid(0, 0, 0);
        chownAll(0);
    }

private:
    // Covers the folder and its direct entries, hidden ones included, but does not go down into
    // subfolders. The owner's number serves as the group too.
    void chownAll(uid_t owner) const
    {
        const auto own = [owner](const QString& path) {
            [[maybe_unused]] const int rc = ::chown(QFile::encodeName(path).constData(), owner, owner);
        };
        own(m_folder);
        for (const QString& name : QDir(m_folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            own(QDir(m_folder).filePath(name));
    }

    QString m_folder;
    // Set only when both ids changed, so that the destructor never undoes a switch that did not
    // happen.
    bool m_switched = false;
};

class FailureCauseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // The tables made by tableOn get no password of their own, so the session's is the one
        // every case is opened with.
        Session.AddPassword(kTestPassword);
        // Each case has a folder of its own that the session never opened,
        // and that an ordinary user can reach.
        ::chmod(QFile::encodeName(root.path()).constData(), 0755);
    }

    QString newFolder(const QString& name) const
    {
        QDir(root.path()).mkdir(name);
        return QDir(root.path()).filePath(name);
    }

    // Writes through TableFile directly, without a TTable, and lets go of the file on return, so
    // that a case can then damage or block it. With 300 rows the text alone is over 8000 bytes, so
    // the file has the second page that one case overwrites. The day 1 + i % 28 stays valid for
    // any count.
    static void createWithRows(const QString& path, int rows)
    {
        TableFile::create(path, EntriesSchema(), kTestPassword);
        const auto file = TableFile::open(path, {kTestPassword});
        for (int i = 0; i < rows; ++i) {
            Record row{QVariant(),
                       QDate(2001, 5, 1 + i % 28),
                       QStringLiteral("Lançamento número %1 do mês").arg(i),
                       QStringLiteral("D%1").arg(i),
                       double(i),
                       0.0,
                       0.0};
            file->insertRow(row);
        }
        file->commit();
    }

    // Returned closed, so that the error of Open() is raised where the test can catch it.
    static std::unique_ptr<TTable> tableOn(const QString& folder)
    {
        auto table = std::make_unique<TTable>();
        table->SetDatabaseName(folder);
        table->SetTableName(kFile);
        return table;
    }

    QTemporaryDir root;
};

// Overwrites part of page `page` (from 1) of the file, as a bad sector would.
void DamagePage(const QString& path, int page)
{
    // ReadWrite does not cut the file, so its length stays right and only the content is wrong.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Pages are taken as 4096 bytes: for page 2 the write starts at 4096 + 2000 = 6096 and covers
    // 64 bytes, well inside the page.
    file.seek(qint64(page - 1) * 4096 + 2000);
    file.write(QByteArray(64, 'Z'));
}

// The message the action raised, or "" when it went well.
QString messageOf(const std::function<void()>& action)
{
    // Only database errors are turned into text. Any other exception passes through and fails the
    // test, as it would mean a cause reported with the wrong type.
    try {
        action();
    } catch (const EDatabaseError& e) {
        return e.Message();
    }
    return QString();
}

// Each case arranges its cause in a new folder, then opens the table or saves a row, and compares
// the whole message. Comparing all of it also catches any foreign text added to it.
TEST_F(FailureCauseTest, EachCauseHasItsOwnMessage)
{
    const QString write = QStringLiteral("; libere espaço e tente de novo.");
    struct Case {
        const char* cause;
        // Prepares the folder; may return an object that keeps the cause alive.
        std::function<std::shared_ptr<void>(const QString& folder, const QString& path)> arrange;
        bool save;    // the cause shows when a row is saved, not at open
        QString says; // %1: the file's path
    } cases[] = {
        {"missing file", [](const QString&, const QString&) { return nullptr; }, false,
         "A tabela %1 não pôde ser aberta: o arquivo não existe; crie as tabelas com livrocaixa-admin init "
         "ou restaure uma cópia de segurança."},
        {"wrong table password",
         [](const QString&, const QString& path) {
             TableFile::create(path, EntriesSchema(), QStringLiteral("outra senha"));
             return nullptr;
         },
         false,
         "A tabela %1 não pôde ser aberta: a senha das tabelas não confere (ou o arquivo não é uma tabela); "
         "confira a senha das tabelas da instalação."},
        {"folder in place of the file",
         [](const QString&, const QString& path) {
             QDir().mkdir(path);
             return nullptr;
         },
         false,
         "A tabela %1 não pôde ser aberta: há uma pasta no lugar do arquivo; tire a pasta de lá e restaure o "
         "arquivo de uma cópia de segurança."},
        {"empty file",
         [](const QString&, const QString& path) {
             // Opening to write creates a file of zero bytes, which is reported as truncated and
             // not as a wrong password.
             QFile(path).open(QIODevice::WriteOnly);
             return nullptr;
         },
         false,
         "A tabela %1 não pôde ser aberta: o arquivo está incompleto (truncado); verifique com livrocaixa-admin "
         "check e restaure uma cópia de segurança."},
        {"truncated file",
         [](const QString&, const QString& path) {
             createWithRows(path, 300);
             QFile file(path);
             // Taking off 1000 bytes leaves a length that is no longer a whole number of pages.
             file.resize(file.size() - 1000);
             return nullptr;
         },
         false,
         "A tabela %1 não pôde ser aberta: o arquivo está incompleto (truncado); verifique com livrocaixa-admin "
         "check e restaure uma cópia de segurança."},
        {"damaged page",
         [](const QString&, const QString& path) {
             createWithRows(path, 300);
             // The first page stays whole and still opens with the key, so the password is known
             // to be right and the message can speak of damage alone.
             DamagePage(path, 2);
             return nullptr;
         },
         false,
         "A tabela %1 não pôde ser aberta: o arquivo está danificado; verifique com livrocaixa-admin check e "
         "restaure uma cópia de segurança."},
        {"another table password for every table",
         [](const QString& folder, const QString& path) {
             TableFile::create(path, EntriesSchema(), QStringLiteral("outra senha"));
             // The neighbour does not open with the session's password either, so nothing suggests
             // damage and the message stays the one about the password.
             TableFile::create(QDir(folder).filePath(QStringLiteral("TabSenha.DB")), EntriesSchema(),
                               QStringLiteral("outra senha"));
             return nullptr;
         },
         false,
         "A tabela %1 não pôde ser aberta: a senha das tabelas não confere (ou o arquivo não é uma tabela); "
         "confira a senha das tabelas da instalação."},
        {"damaged first page beside a table the key opens",
         [](const QString& folder, const QString& path) {
             createWithRows(path, 300);
             // This neighbour does open with the session's password. An unreadable first page may
             // then be damage or a different password for this file alone, and the message names
             // both.
             createWithRows(QDir(folder).filePath(QStringLiteral("TabSenha.DB")), 1);
             DamagePage(path, 1);
             return nullptr;
         },
         false,
         "A tabela %1 não pôde ser aberta: o arquivo está danificado ou cifrado com outra senha (a mesma senha "
         "abre as outras tabelas); verifique com livrocaixa-admin check e restaure uma cópia de segurança."},
        {"pipe in place of the file",
         [](const QString&, const QString& path) {
             // Opening a pipe to read normally waits for a writer, so the kind of file has to be
             // known before it is opened, or the test would hang here.
             EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
             return nullptr;
         },
         false,
         "A tabela %1 não pôde ser aberta: no lugar do arquivo há um dispositivo, um pipe ou um soquete, não um "
         "arquivo comum; tire-o de lá e restaure o arquivo de uma cópia de segurança."},
        {"link to a device",
         [](const QString&, const QString& path) {
             // The link itself is ordinary. What counts is its target, a device that can be read
             // without end.
             EXPECT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
             return nullptr;
         },
         false,
         "A tabela %1 não pôde ser aberta: no lugar do arquivo há um dispositivo, um pipe ou um soquete, não um "
         "arquivo comum; tire-o de lá e restaure o arquivo de uma cópia de segurança."},
        {"link loop",
         [](const QString& folder, const QString& path) {
             const QString other = QDir(folder).filePath(QStringLiteral("outro.DB"));
             // Each link points to the other, so following either never reaches a file.
             EXPECT_TRUE(QFile::link(other, path));
             EXPECT_TRUE(QFile::link(path, other));
             return nullptr;
         },
         false,
         "A tabela %1 não pôde ser aberta: o arquivo é um link simbólico que volta para si mesmo; corrija o link ou "
         "restaure o arquivo de uma cópia de segurança."},
        {"link to nothing",
         [](const QString& folder, const QString& path) {
             // A plain existence check follows the link and finds nothing, just as for a missing
             // file, yet the advice to the user differs.
             EXPECT_TRUE(QFile::link(QDir(folder).filePath(QStringLiteral("sumiu.DB")), path));
             return nullptr;
         },
         false,
         "A tabela %1 não pôde ser aberta: o arquivo é um link simbólico para um arquivo que não existe; corrija o "
         "link ou restaure o arquivo de uma cópia de segurança."},
        {"folder in place of the write-ahead log",
         [](const QString&, const QString& path) {
             createWithRows(path, 1);
             // Made only after the table was written and closed, because SQLite uses this very
             // name for its log while the file is in use.
             QDir().mkdir(path + QStringLiteral("-wal"));
             return nullptr;
         },
         false,
         "A tabela %1 não pôde ser aberta: o arquivo auxiliar %1-wal ao lado dela não é um arquivo comum (é uma "
         "pasta?); tire-o de lá e tente de novo."},
        {"file of mode 000",
         [](const QString& folder, const QString& path) {
             createWithRows(path, 1);
             QFile::setPermissions(path, {});
             // The pointer to void still runs the right destructor, so the process stays an
             // ordinary user until the loop lets go of the cause. That user owns the file, and it
             // is the empty mode that stops the reading.
             return std::static_pointer_cast<void>(std::make_shared<OrdinaryUser>(folder));
         },
         false,
         "A tabela %1 não pôde ser aberta: o arquivo não permite leitura; dê ao usuário permissão de ler e gravar o "
         "arquivo."},
        {"read-only file",
         [](const QString& folder, const QString& path) {
             createWithRows(path, 1);
             // Reading stays allowed, so only the missing right to write can be the cause.
             QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
             return std::static_pointer_cast<void>(std::make_shared<OrdinaryUser>(folder));
         },
         false,
         "A tabela %1 não pôde ser aberta: o arquivo não permite gravação; dê ao usuário permissão de gravar "
         "o arquivo."},
        {"read-only folder",
         [](const QString& folder, const QString& path) {
             createWithRows(path, 1);
             // The file itself can be written, but nothing can be created beside it, and SQLite
             // needs its auxiliary files there.
             QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
             return std::static_pointer_cast<void>(std::make_shared<OrdinaryUser>(folder));
         },
         false,
         "A tabela %1 não pôde ser aberta: a pasta do arquivo não permite gravação; dê ao usuário permissão de "
         "gravar na pasta."},
        {"locked by another program",
         [](const QString&, const QString& path) {
             createWithRows(path, 1);
             auto holder = std::make_shared<LockHolder>(path, kTestPassword, LockHolder::Mode::Everyone);
             // Checks that the lock is really held, as otherwise the table would open and the case
             // would fail for a misleading reason.
             EXPECT_TRUE(holder->Holds());
             return std::static_pointer_cast<void>(holder);
         },
         false,
         "A tabela %1 não pôde ser aberta: o arquivo está bloqueado por outro programa; feche o outro programa "
         "e tente de novo."},
        {"full disk at open",
         [](const QString& folder, const QString& path) {
             // The small disk comes before the table, so that the table is created on it, and it
             // is filled only once the row is stored.
             auto disk = std::make_shared<SmallDisk>(folder);
             createWithRows(path, 1);
             disk->Fill();
             return std::static_pointer_cast<void>(disk);
         },
         false, "A tabela %1 não pôde ser aberta: disco cheio; libere espaço e tente de novo."},
        {"full disk at a save",
         [](const QString& folder, const QString& path) {
             // Not filled here: the loop does that after Open(), so that the open succeeds and the
             // save is what fails.
             auto disk = std::make_shared<SmallDisk>(folder);
             createWithRows(path, 1);
             return std::static_pointer_cast<void>(disk);
         },
         true, "Erro na tabela Movtos.DB: disco cheio" + write},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        const QString folder = newFolder(QString::number(++number));
        const QString path = QDir(folder).filePath(kFile);
        // Declared before the table, so it is destroyed after it: the lock, the disk or the change
        // of user lasts until the table is gone.
        const std::shared_ptr<void> cause = c.arrange(folder, path);
        const auto table = tableOn(folder);
        QString said;
        if (c.save) {
            table->Open();
            // The cast from void is valid only because every case with save set returns a
            // SmallDisk. A new one must do the same.
            static_cast<SmallDisk*>(cause.get())->Fill();
            // Post and Commit are both inside, as the full disk may show at either of them.
            said = messageOf([&] {
                table->Append();
                table->FieldByName(QStringLiteral("Historico"))->SetAsString(QString(80, u'x'));
                table->Post();
                table->Commit();
            });
            // Space is given back before the table is destroyed at the end of the pass, so that
            // closing it does not meet the full disk again.
            static_cast<SmallDisk*>(cause.get())->Free();
        } else {
            said = messageOf([&] { table->Open(); });
        }
        // Messages without a marker are compared as they stand, because arg() on such a text
        // prints a warning. Where %1 occurs twice, as in the case of the write-ahead log, one call
        // fills in both.
        EXPECT_EQ(said, c.says.contains(u'%') ? c.says.arg(QDir::toNativeSeparators(path)) : c.says);
        if (!c.save) {
            // A refused open must leave the table closed, not half open.
            EXPECT_FALSE(table->Active());
        }
        // Gives back the right to write in the folder, without which the temporary folder could
        // not be removed by an ordinary user.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
}

} // namespace
