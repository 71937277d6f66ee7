// livrocaixa-admin backup and restore run from the shell: a backup taken
// while entries keep being committed holds every row committed before it
// began and restores into a sound installation; a damaged archive is
// refused whole and nothing is replaced; the tables a restore replaces are
// kept in a dated folder; the numbering of the printed sheets goes on from
// the restored record.

#include "test_files.h"

#include "data/sheet_record_file.h"
#include "data/table_layouts.h"
#include "platform/table/table_file.h"
#include "platform/table/table_file_pool.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

struct Member {
    qsizetype data = -1; // where its bytes begin in the archive; -1 when it is not there
    qint64 size = 0;
};

// Finds the member `name` by walking the archive's headers, so that a test
// damages the member itself and never a mention of its name elsewhere (the
// manifest names every table, and its length follows the folder's path).
Member findMember(const QByteArray& tar, const QString& name)
{
    constexpr qsizetype kBlock = 512;
    for (qsizetype at = 0; at + kBlock <= tar.size() && tar[at] != '\0';) {
        const char* header = tar.constData() + at;
        const qint64 size =
            QByteArray(header + 124, qsizetype(qstrnlen(header + 124, 12))).trimmed().toLongLong(nullptr, 8);
        if (QString::fromUtf8(header, qsizetype(qstrnlen(header, 100))) == name)
            return {at + kBlock, size};
        at += kBlock + (size + kBlock - 1) / kBlock * kBlock;
    }
    return {};
}

class BackupRestore : public testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: demo fills the folder that init makes. A fatal failure here keeps the
        // test body from running at all.
        ASSERT_EQ(admin({"init", folder()}, "primeira\n"), 0);
        ASSERT_EQ(admin({"demo", folder()}), 0);
        // Only the first line is the password; a line end left in `key` would make it a different
        // one.
        key = QString::fromUtf8(readBytes(m_home->filePath("config/livrocaixa/table-password"))).section(u'\n', 0, 0);
    }
    // Runs before m_home is destroyed, so the pool lets go of its idle files while the folder
    // still exists.
    void TearDown() override { ReleaseIdleTableFiles(); }

    QProcessEnvironment environment() const
    {
        // The rest of the system environment is kept. The two overrides put the configuration
        // under m_home, so successive runs share one table password and never touch the user's
        // own.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_home->path());
        env.insert("XDG_CONFIG_HOME", m_home->filePath("config"));
        return env;
    }
    int admin(const QStringList& args, const QByteArray& input = {})
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(QStringLiteral(LC_ADMIN), args);
        p.write(input);
        // Ends the input even when none was given, so a command that reads it meets the end
        // instead of waiting for the timeout.
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(120000));
        // Standard output comes first and standard error after it, whatever order they were
        // printed in. In `EXPECT_EQ(admin(...), 0) << said` the message is built after the call,
        // so it shows the run that failed.
        said = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
        return p.exitCode();
    }

    QString folder() const { return m_home->filePath("empresa"); }
    QString path(const QString& name) const { return m_home->filePath(name); }

    qint64 entries(const QString& dir)
    {
        // The pointer returned by open() is a temporary that dies with this statement, which
        // leaves the file idle for the release on the next line.
        const qint64 rows = TableFile::open(QDir(dir).filePath(kMovtosFile), {key})->rowCount();
        ReleaseIdleTableFiles();
        return rows;
    }
    // Every file in the folder with its SHA-256, folders by name.
    QStringList contents(const QString& dir) const
    {
        QStringList found;
        // Hidden entries are listed so that a leftover dot file shows up as a difference, and
        // sorting by name makes two listings comparable. What lies inside a subfolder is not
        // examined.
        for (const QFileInfo& info :
             QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
            found << info.fileName() + u' '
                         + (info.isDir() ? QStringLiteral("pasta")
                                         : QString::fromLatin1(QCryptographicHash::hash(readBytes(info.filePath()),
                                                                                        QCryptographicHash::Sha256)
                                                                   .toHex()));
        return found;
    }

    // Prints last month's book of `dir` as a PDF, from `sheet` or (0) the
    // sheet after the last printed; gives the first and last sheet printed.
    std::pair<int, int> printBook(const QString& dir, int sheet = 0)
    {
        const QDate first = QDate::currentDate().addMonths(-1);
        const QDate from(first.year(), first.month(), 1); // demo's entries end today: last month is full
        QStringList args{"book",        dir,
                         "--de",        from.toString("dd/MM/yyyy"),
                         "--ate",       from.addMonths(1).addDays(-1).toString("dd/MM/yyyy"),
                         "--pdf",       path("livro.pdf"),
                         "--substituir"};
        if (sheet)
            args << "--folha" << QString::number(sheet);
        EXPECT_EQ(admin(args), 0) << said.toStdString();
        const QRegularExpressionMatch sheets = QRegularExpression(R"(\(folhas (\d+) a (\d+)\))").match(said);
        EXPECT_TRUE(sheets.hasMatch()) << said.toStdString();
        return {sheets.captured(1).toInt(), sheets.captured(2).toInt()};
    }

    std::unique_ptr<QTemporaryDir> m_home = newTestDir();
    QString key;
    QString said;
};

TEST_F(BackupRestore, BackupWhileAWriterCommitsHoldsEveryRowCommittedBeforeIt)
{
    std::shared_ptr<TableFile> movtos = TableFile::open(QDir(folder()).filePath(kMovtosFile), {key});
    const auto post = [&] {
        // The null first field leaves the entry's number to the table.
        Record row{QVariant(), QDate(2001, 5, 15), QStringLiteral("Venda no balcão"), QStringLiteral("NF"), 10.0, 0.0,
                   0.0};
        movtos->insertRow(row);
        movtos->commitNow();
    };
    for (int i = 0; i < 50; ++i)
        post();
    // Lower bound: these rows are committed before the backup process exists, so the archive must
    // hold them all.
    const qint64 committedBefore = movtos->rowCount();

    QProcess backup;
    backup.setProcessEnvironment(environment());
    // Started here and not through admin(), which returns only when the process has ended and
    // would leave no time to post.
    backup.start(QStringLiteral(LC_ADMIN), {"backup", folder(), path("copia.tar")});
    ASSERT_TRUE(backup.waitForStarted());
    int postedDuring = 0;
    // A zero timeout only polls, so one more row is committed on each turn while the backup is
    // running.
    while (!backup.waitForFinished(0)) {
        post();
        ++postedDuring;
    }
    const qint64 committedAfter = movtos->rowCount();
    // `post` captures this pointer by reference and must not be called from here on.
    movtos.reset();
    ASSERT_EQ(backup.exitCode(), 0) << backup.readAllStandardError().toStdString();
    // Without a row posted during the backup, the test would pass without having tried the two
    // together.
    EXPECT_GT(postedDuring, 0);

    ASSERT_EQ(admin({"restore", path("copia.tar"), path("nova")}), 0) << said.toStdString();
    const qint64 restored = entries(path("nova"));
    // With 50 more rows than the demo before and 8 posted during the backup, any count from demo +
    // 50 to demo + 58 is right, since the moment the copy was taken is not known.
    EXPECT_GE(restored, committedBefore);
    EXPECT_LE(restored, committedAfter);
    EXPECT_EQ(admin({"check", path("nova")}), 0) << said.toStdString();
    // The Hidden filter is needed for names that begin with a dot; without it leftovers would go
    // unseen.
    EXPECT_EQ(QDir(path("nova")).entryList({".livrocaixa-*"}, QDir::AllEntries | QDir::Hidden), QStringList());
    for (const TableLayout& layout : InstallationLayouts())
        EXPECT_EQ(QFile(QDir(path("nova")).filePath(layout.fileName)).permissions()
                      & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                  QFileDevice::Permissions())
            << layout.fileName.toStdString() << " can be read by others";
}

TEST_F(BackupRestore, RestoreKeepsTheTablesItReplacesInADatedFolder)
{
    ASSERT_EQ(admin({"backup", folder(), path("copia.tar")}), 0) << said.toStdString();
    const qint64 backedUp = entries(folder());
    // Changing the password after the backup makes the current password table differ from the
    // archived one, so the kept copy can be told from the restored one.
    ASSERT_EQ(admin({"passwd", folder()}, "primeira\nsegunda\n"), 0);
    const QByteArray replaced = readBytes(QDir(folder()).filePath(kSenhaFile));

    ASSERT_EQ(admin({"restore", path("copia.tar"), folder()}), 0) << said.toStdString();
    EXPECT_EQ(entries(folder()), backedUp);
    const QStringList kept = QDir(folder()).entryList({"tabelas-anteriores-*"}, QDir::Dirs);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(readBytes(QDir(QDir(folder()).filePath(kept[0])).filePath(kSenhaFile)), replaced);
    EXPECT_EQ(admin({"check", folder()}), 0) << said.toStdString();
}

TEST_F(BackupRestore, DamagedArchiveIsRefusedAndNothingIsReplaced)
{
    ASSERT_EQ(admin({"backup", folder(), path("copia.tar")}), 0) << said.toStdString();
    const QByteArray whole = readBytes(path("copia.tar"));
    const Member movtos = findMember(whole, kMovtosFile);
    ASSERT_GT(movtos.data, 0);
    ASSERT_GT(movtos.size, 0);
    const qsizetype movtosData = movtos.data + movtos.size / 2; // a page inside the entries' copy
    const struct {
        const char* name;
        std::function<QByteArray()> damage;
    } cases[] = {
        {"a byte changed in a table",
         [&] {
             QByteArray b = whole;
             b[movtosData] = char(b[movtosData] ^ 0x5a);
             return b;
         }},
        {"cut short", [&] { return whole.left(whole.size() / 2); }},
        {"a header's name changed",
         [&] {
             QByteArray b = whole;
             b[0] = 'X';
             return b;
         }},
        {"not an archive", [&] { return QByteArray("isto não é uma cópia\n"); }},
        {"empty", [&] { return QByteArray(); }},
    };
    const QStringList before = contents(folder());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path("estragada.tar"), c.damage());
        EXPECT_EQ(admin({"restore", path("estragada.tar"), folder()}), 1) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("nada foi alterado"))) << said.toStdString();
        EXPECT_EQ(contents(folder()), before);
        EXPECT_EQ(admin({"restore", path("estragada.tar"), path("nova")}), 1);
        EXPECT_FALSE(QFileInfo::exists(path("nova")));
    }
}

TEST_F(BackupRestore, RestoredBookGoesOnFromTheLastSheetPrintedBeforeTheBackup)
{
    ASSERT_EQ(admin({"backup", folder(), path("sem-folhas.tar")}), 0) << said.toStdString();
    const int lastBackedUp = printBook(folder(), 40).second;
    ASSERT_EQ(admin({"backup", folder(), path("copia.tar")}), 0) << said.toStdString();
    const QByteArray record = readBytes(QDir(folder()).filePath("livrocaixa.ini"));

    ASSERT_EQ(admin({"restore", path("copia.tar"), path("nova")}), 0) << said.toStdString();
    EXPECT_EQ(printBook(path("nova")).first, lastBackedUp + 1);

    // Over an installation that printed more since: its record is kept with its tables.
    printBook(folder());
    const QByteArray replaced = readBytes(QDir(folder()).filePath("livrocaixa.ini"));
    ASSERT_EQ(admin({"restore", path("copia.tar"), folder()}), 0) << said.toStdString();
    EXPECT_EQ(readBytes(QDir(folder()).filePath("livrocaixa.ini")), record);
    const QStringList kept = QDir(folder()).entryList({"tabelas-anteriores-*"}, QDir::Dirs);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(readBytes(QDir(QDir(folder()).filePath(kept[0])).filePath("livrocaixa.ini")), replaced);

    // An archive made before any sheet was printed leaves the record in place.
    ASSERT_EQ(admin({"restore", path("sem-folhas.tar"), folder()}), 0) << said.toStdString();
    EXPECT_EQ(readBytes(QDir(folder()).filePath("livrocaixa.ini")), record);

    // A record that does not match the manifest refuses the whole archive.
    QByteArray damaged = readBytes(path("copia.tar"));
    const Member ini = findMember(damaged, kSheetRecordFile);
    ASSERT_GT(ini.data, 0);
    const qsizetype number = damaged.indexOf("UltimaFolha=", ini.data) + qsizetype(qstrlen("UltimaFolha="));
    ASSERT_GT(number, ini.data);
    ASSERT_LT(number, ini.data + ini.size);
    damaged[number] = damaged[number] == '9' ? '8' : '9';
    writeBytes(path("estragada.tar"), damaged);
    EXPECT_EQ(admin({"restore", path("estragada.tar"), path("outra")}), 1) << said.toStdString();
    EXPECT_TRUE(said.contains("livrocaixa.ini não confere com o manifesto")) << said.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("outra")));
}

} // namespace
