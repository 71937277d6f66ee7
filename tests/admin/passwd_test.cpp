// livrocaixa-admin passwd run as a user runs it: a fresh configuration
// folder, the password on standard input, the exit code and what it says.

#include "data/table_layouts.h"
#include "passwords/password_hash.h"
#include "platform/table/field.h"
#include "platform/table/session.h"
#include "platform/table/table.h"
#include "platform/table/table_file_pool.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct AdminRun {
    int code;
    // All of standard output comes first, then all of standard error, whatever order they were
    // written in.
    QString said; // standard output and error
};

class Passwd : public testing::Test {
protected:
    // Each test starts from a new installation with one password, "primeira". If init fails, the
    // test body is not run.
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        ASSERT_EQ(admin({"init", folder()}, "primeira\n").code, 0);
    }
    // Runs while home still exists, since the temporary folder is removed only when the fixture is
    // destroyed.
    void TearDown() override { ReleaseIdleTableFiles(); }

    AdminRun admin(const QStringList& args, const QByteArray& input = QByteArray())
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Both variables point into the temporary folder, so the program neither reads nor changes
        // the settings of whoever runs the tests. hashes() later finds the table password below
        // the same config folder.
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(LC_ADMIN), args);
        process.write(input);
        // Ends the program's input. Without it a program waiting for another line would hang until
        // the two minutes below are over, and the cases with too few lines could not be tested.
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(120000));
        return {process.exitCode(),
                QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError())};
    }

    QString folder() const { return home.filePath("inst"); }

    // The stored hashes.
    QStringList hashes()
    {
        // The first line of this setting is the password of the tables. It has to be known to
        // Session before the table is opened; trimming removes the line end.
        QFile secret(home.filePath("config/livrocaixa/table-password"));
        EXPECT_TRUE(secret.open(QIODevice::ReadOnly));
        Session.AddPassword(QString::fromUtf8(secret.readLine()).trimmed());
        TTable table;
        table.SetDatabaseName(folder());
        table.SetTableName(kSenhaFile);
        table.Open();
        QStringList stored;
        for (table.First(); !table.Eof(); table.Next())
            stored << table.FieldByName("Password")->AsString();
        table.Close();
        ReleaseIdleTableFiles();
        return stored;
    }

    // Which of the passwords the stored hashes verify.
    QStringList accepted(const QStringList& candidates)
    {
        // Every candidate is tried against every hash. The result follows the order of the
        // candidates, and a password stored twice would be listed twice, so comparing lists also
        // catches duplicates.
        const QStringList stored = hashes();
        QStringList found;
        for (const QString& candidate : candidates) {
            for (const QString& hash : stored) {
                if (VerifyPassword(candidate, hash))
                    found << candidate;
            }
        }
        return found;
    }

    QTemporaryDir home;
};

TEST_F(Passwd, AddsAndRemovesWholePasswords)
{
    // "segredo-mui" is the first 11 characters of the long password and is never added. It would
    // be accepted only if passwords were cut short, so it must be missing from the lists below.
    const QStringList all{"primeira", "segredo-muito-longo", "segredo-mui", "пароль密码"};
    // Each addition first proves a login that exists: the first line.
    AdminRun run = admin({"passwd", folder()}, "primeira\nsegredo-muito-longo\n");
    ASSERT_EQ(run.code, 0) << run.said.toStdString();
    EXPECT_TRUE(run.said.contains("Senha cadastrada."));
    // The password added just before serves as the current one here, which shows that it works as
    // a login too.
    ASSERT_EQ(admin({"passwd", folder()}, "segredo-muito-longo\nпароль密码\n").code, 0);
    EXPECT_EQ(accepted(all), (QStringList{"primeira", "segredo-muito-longo", "пароль密码"}));

    // The first line proves the login and the second is the password to add, here the same one.
    run = admin({"passwd", folder()}, "primeira\nprimeira\n"); // already there: nothing added
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(run.said.contains("já estava cadastrada")) << run.said.toStdString();
    EXPECT_EQ(hashes().size(), 3);

    // Removal takes a single line, the password to remove, with no other login before it.
    run = admin({"passwd", folder(), "--remove"}, "primeira\n");
    ASSERT_EQ(run.code, 0) << run.said.toStdString();
    EXPECT_EQ(accepted(all), (QStringList{"segredo-muito-longo", "пароль密码"}));
}

// The table files, like the table password setting, are for their owner's
// eyes only, from init on and after a change.
TEST_F(Passwd, TableFilesAreTheOwnersOnly)
{
    ASSERT_EQ(admin({"passwd", folder()}, "primeira\nsegunda\n").code, 0);
    // The six rights that group and others could have; a single one of them set on any table file
    // fails the test.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    for (const QString& file : {kEmpresaFile, kMovtosFile, kTotaisFile, kSenhaFile}) {
        SCOPED_TRACE(file.toStdString());
        const QFileDevice::Permissions rights = QFile::permissions(QDir(folder()).filePath(file));
        EXPECT_TRUE(rights & QFileDevice::ReadOwner);
        EXPECT_FALSE(rights & others);
    }
}

TEST_F(Passwd, RefusesAndChangesNothing)
{
    // An empty second line counts as an empty password, while no second line at all is reported as
    // no password. The lone "nova" gets that same answer and not the one for a wrong current
    // password, so the missing line is reported first.
    const struct {
        const char* what;
        QStringList args;
        QByteArray input;
        const char* says;
    } cases[] = {
        {"empty password", {"passwd", folder()}, "primeira\n\n", "vazia"},
        {"password of blanks only", {"passwd", folder()}, "primeira\n \t \n", "só de espaços"},
        {"no input", {"passwd", folder()}, "", "nenhuma senha"},
        {"no new password after the current one", {"passwd", folder()}, "primeira\n", "nenhuma senha"},
        {"wrong current password", {"passwd", folder()}, "errada\nnova\n", "a senha atual não confere"},
        {"new password given as the current one", {"passwd", folder()}, "nova\n", "nenhuma senha"},
        {"removing an unknown one", {"passwd", folder(), "--remove"}, "outra\n", "nenhuma senha cadastrada confere"},
        {"removing the last one", {"passwd", folder(), "--remove"}, "primeira\n", "última senha cadastrada"},
        {"no folder", {"passwd"}, "x\n", "uso: livrocaixa-admin passwd [OPÇÕES] PASTA"},
        {"not an installation", {"passwd", home.path()}, "x\n", ""},
    };
    // The cases share one installation. Each must leave it as it was, or the next would start from
    // a different state.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const AdminRun run = admin(c.args, c.input);
        EXPECT_NE(run.code, 0);
        EXPECT_TRUE(run.said.contains(QString::fromUtf8(c.says))) << run.said.toStdString();
        EXPECT_EQ(accepted({"primeira"}), QStringList{"primeira"});
        // accepted() would not show an unexpected password that had been added; the count of
        // hashes does.
        EXPECT_EQ(hashes().size(), 1);
    }
}

} // namespace
