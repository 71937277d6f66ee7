// The copies an installation keeps follow its table password: after
// livrocaixa-admin rekey, its daily backups and the tables replaced before
// open with the new password only (or are gone, or stay as they were, as the
// user answers), and a restore of an archive made under an earlier password
// gives the restored tables the current one.

#include "admin_home.h"
#include "hand_made_archive.h"
#include "test_files.h"

#include "data/table_layouts.h"
#include "platform/errors/errors.h"
#include "platform/table/table_file.h"
#include "platform/table/table_file_pool.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Installations are built by running the admin commands and then judged from outside, by opening
// their tables directly with one key at a time. Installation sets up the demo and records its key
// and row counts before any rekey; makeCopies adds the copies that rekey has to deal with. The
// tests then change the key or restore, and compare rowsUnder and archiveRowsUnder with those
// recorded counts. A table set passes as rekeyed when the new key gives the old counts and the old
// key gives only dashes.
const QString kNewKey = QStringLiteral("chave nova");

// Each table's rows under `key`, "-" where the key does not open it.
QStringList rowsUnder(const QString& dir, const QString& key)
{
    // One entry per table in the order of InstallationLayouts, so two results compare position by
    // position. A single key is offered to each open, so a table still under another key cannot
    // slip through.
    QStringList rows;
    for (const TableLayout& layout : InstallationLayouts()) {
        try {
            rows << QString::number(
                TableFile::open(QDir(dir).filePath(layout.fileName), {key}, TableFile::Access::ReadOnly)->rowCount());
        } catch (const EDatabaseError&) {
            // Any database error ends up here, not only a wrong key. A dash alone therefore proves
            // little, and the tests pair it with a reading under the key that should work.
            rows << QStringLiteral("-");
        }
    }
    // The opens above go through this process's pool; idle files are let go before the admin
    // program, a separate process, works on the same folder.
    ReleaseIdleTableFiles();
    return rows;
}

// The same for the tables of an archive, unpacked into a scratch folder.
QStringList archiveRowsUnder(const QString& archive, const QString& key)
{
    // The scratch folder must outlive the reading: the return expression is evaluated in full
    // before dir is destroyed.
    const std::unique_ptr<QTemporaryDir> dir = newTestDir();
    for (const ArchiveMember& member : UnpackArchive(readBytes(archive)))
        writeBytes(dir->filePath(member.name), member.data);
    return rowsUnder(dir->path(), key);
}

// The demo's installation under the default key, in a home of its own.
struct Installation {
    Installation()
    {
        // EXPECT and not ASSERT, since a fatal assertion returns from its function with a value
        // and cannot be used in a constructor.
        EXPECT_EQ(home.Run({"init", folder()}, "primeira\n"), 0) << home.Said().toStdString();
        EXPECT_EQ(home.Run({"demo", folder()}), 0) << home.Said().toStdString();
        // Read once here, because after a rekey the first key of the setting is no longer the one
        // the copies were made under.
        oldKey = home.Keys().value(0);
        rows = rowsUnder(folder(), oldKey);
    }

    QString folder() const { return home.Path("empresa"); }
    QString backups() const { return QDir(folder()).filePath("backups"); }

    // Two daily backups and a folder of replaced tables, all under the current key.
    void makeCopies()
    {
        QDir().mkpath(backups());
        for (const char* day : {"2024-03-01", "2024-03-02"})
            ASSERT_EQ(
                home.Run({"backup", folder(), QDir(backups()).filePath(QStringLiteral("livrocaixa-%1.tar").arg(day))}),
                0)
                << home.Said().toStdString();
        // Restoring onto the installation itself is what leaves a folder of replaced tables
        // behind. The archive was just made from the same tables, so the row counts stay those in
        // rows.
        ASSERT_EQ(home.Run({"restore", QDir(backups()).filePath("livrocaixa-2024-03-01.tar"), folder()}), 0)
            << home.Said().toStdString();
    }
    // Sorted by name, so with dates in the names the first entry is the 2024-03-01 archive.
    QStringList archives() const { return QDir(backups()).entryList({"*.tar"}, QDir::Files, QDir::Name); }
    QStringList keptFolders() const { return QDir(folder()).entryList({"tabelas-anteriores-*"}, QDir::Dirs); }

    AdminHome home;
    QString oldKey;
    QStringList rows; // of the demo, under the old key
};

TEST(CopiesKeepTheKey, RekeyRekeysRemovesOrKeepsTheCopiesAsAnswered)
{
    enum class Fate { Rekeyed, Removed, Kept };
    const struct {
        const char* name;
        QStringList options;
        // Empty means the input ends right after the password, as when nobody answers.
        QByteArray input; // after the new password's line
        Fate fate;
    } cases[] = {
        {"no answer: the default", {}, "", Fate::Rekeyed},
        {"r", {}, "r\n", Fate::Rekeyed},
        {"a", {}, "a\n", Fate::Removed},
        {"m", {}, "m\n", Fate::Kept},
        {"--copias apagar", {"--copias", "apagar"}, "", Fate::Removed},
        {"--copias manter", {"--copias", "manter"}, "", Fate::Kept},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh installation for each case, since the rekey changes the tables, the setting and
        // the copies.
        Installation i;
        AdminHome& home = i.home;
        const auto folder = [&] { return i.folder(); };
        const auto backups = [&] { return i.backups(); };
        const auto archives = [&] { return i.archives(); };
        const QStringList& rows = i.rows;
        i.makeCopies();
        // A fatal assertion inside makeCopies leaves only that function, so the failure has to be
        // looked for here to stop the test.
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        ASSERT_EQ(archives().size(), 2);
        ASSERT_EQ(i.keptFolders().size(), 1);
        // The path is taken before the rekey, while the folder is sure to be there.
        const QString kept = QDir(folder()).filePath(i.keptFolders().value(0));
        const QByteArray firstArchive = readBytes(QDir(backups()).filePath(archives().value(0)));

        ASSERT_EQ(home.Run(QStringList{"rekey"} + c.options + QStringList{folder()}, kNewKey.toUtf8() + "\n" + c.input),
                  0)
            << home.Said().toStdString();
        EXPECT_EQ(rowsUnder(folder(), kNewKey), rows);
        switch (c.fate) {
        case Fate::Rekeyed:
            EXPECT_TRUE(home.Said().contains("também têm a nova senha")) << home.Said().toStdString();
            for (const QString& archive : archives()) {
                EXPECT_EQ(archiveRowsUnder(QDir(backups()).filePath(archive), kNewKey), rows) << archive.toStdString();
                // Four dashes, one for each table of the installation: the old key opens none of
                // them.
                EXPECT_EQ(archiveRowsUnder(QDir(backups()).filePath(archive), i.oldKey), QStringList(4, "-"));
            }
            EXPECT_EQ(archives().size(), 2);
            EXPECT_EQ(rowsUnder(kept, kNewKey), rows);
            EXPECT_EQ(rowsUnder(kept, i.oldKey), QStringList(4, "-"));
            // A rekeyed archive is whole: it restores, and under the key it has.
            EXPECT_EQ(home.Run({"restore", QDir(backups()).filePath(archives().value(0)), home.Path("nova")}), 0)
                << home.Said().toStdString();
            // The archive now has the current key, so restore has no earlier password to report.
            EXPECT_FALSE(home.Said().contains("senha anterior")) << home.Said().toStdString();
            EXPECT_EQ(rowsUnder(home.Path("nova"), kNewKey), rows);
            break;
        case Fate::Removed:
            EXPECT_TRUE(home.Said().contains("foram apagadas")) << home.Said().toStdString();
            EXPECT_EQ(archives(), QStringList());
            EXPECT_EQ(i.keptFolders(), QStringList());
            break;
        case Fate::Kept:
            EXPECT_TRUE(home.Said().contains("continuam com a senha anterior, a senha padrão"))
                << home.Said().toStdString();
            // Compared byte for byte, which is stricter than opening it with the old key: the
            // archive was not even rewritten.
            EXPECT_EQ(readBytes(QDir(backups()).filePath(archives().value(0))), firstArchive);
            EXPECT_EQ(rowsUnder(kept, i.oldKey), rows);
            break;
        }
        // Whatever became of the copies, the installation itself must pass the check under its new
        // key.
        EXPECT_EQ(home.Run({"check", folder()}), 0) << home.Said().toStdString();
    }
}

TEST(CopiesKeepTheKey, AnAnswerNotUnderstoodChangesNothing)
{
    Installation i;
    i.makeCopies();
    AdminHome& home = i.home;
    const QString folder = i.folder();
    const QString backups = i.backups();
    const QByteArray archive = readBytes(QDir(backups).filePath("livrocaixa-2024-03-02.tar"));
    const QStringList setting = home.Keys();
    // A bad answer typed at the question ends with 1; the same word given to --copias below is a
    // usage error and ends with 2.
    EXPECT_EQ(home.Run({"rekey", folder}, kNewKey.toUtf8() + "\ntalvez\n"), 1) << home.Said().toStdString();
    EXPECT_TRUE(home.Said().contains("resposta \"talvez\" não entendida")) << home.Said().toStdString();
    EXPECT_EQ(home.Run({"rekey", "--copias", "talvez", folder}, kNewKey.toUtf8() + "\n"), 2)
        << home.Said().toStdString();
    // Looked at after both attempts: tables, key setting and archive must all be as before, so
    // neither got as far as a partial rekey.
    EXPECT_EQ(rowsUnder(folder, i.oldKey), i.rows);
    EXPECT_EQ(home.Keys(), setting);
    EXPECT_EQ(readBytes(QDir(backups).filePath("livrocaixa-2024-03-02.tar")), archive);
}

TEST(CopiesKeepTheKey, RestoreOfAnArchiveUnderAnEarlierKeyGivesTheTablesTheCurrentOne)
{
    Installation i;
    AdminHome& home = i.home;
    const QStringList& rows = i.rows;
    ASSERT_EQ(home.Run({"backup", i.folder(), home.Path("antes.tar")}), 0) << home.Said().toStdString();
    ASSERT_EQ(home.Run({"rekey", i.folder()}, kNewKey.toUtf8() + "\n"), 0) << home.Said().toStdString();
    // Guards the premise: were the archive already under the new key, the restores below would
    // prove nothing.
    ASSERT_EQ(archiveRowsUnder(home.Path("antes.tar"), i.oldKey), rows); // made before: still the old key

    // First over the installation in use, then into a folder that does not exist yet; both must
    // end under the current key.
    for (const QString& target : {i.folder(), home.Path("nova")}) {
        SCOPED_TRACE(target.toStdString());
        ASSERT_EQ(home.Run({"restore", home.Path("antes.tar"), target}), 0) << home.Said().toStdString();
        EXPECT_TRUE(home.Said().contains("A cópia estava cifrada com uma senha anterior das tabelas"))
            << home.Said().toStdString();
        EXPECT_EQ(rowsUnder(target, kNewKey), rows);
        EXPECT_EQ(rowsUnder(target, i.oldKey), QStringList(4, "-"));
        EXPECT_EQ(home.Run({"check", target}), 0) << home.Said().toStdString();
    }
}

} // namespace
