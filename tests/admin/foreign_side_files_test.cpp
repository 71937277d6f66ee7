// Side files copied beside a table from another installation (a hot
// rollback journal, a write-ahead log) are set aside, never played into
// the table; the table's own ones, left by a run that was killed, are
// played as ever; `check` names the foreign ones and changes nothing.
// The crash images are made as a kill leaves them: the table file and its
// side file copied while a connection is inside its transaction.

#include "test_files.h"

#include "data/foreign_side_files.h"
#include "platform/table/table_file.h"
#include "platform/table/table_file_pool.h"

// SQLCipher's header declares sqlite3_key only when SQLITE_HAS_CODEC is defined, so this must
// stand before the include.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QByteArray kKey = "pombaxil"; // the default table password, which init leaves

class ForeignSideFiles : public testing::Test {
protected:
    QString path(const QString& relative) const { return m_home->filePath(relative); }

    // Both installations made by the fixture share one configuration inside the temporary folder,
    // which keeps the commands away from the user's own settings.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_home->path());
        env.insert("XDG_CONFIG_HOME", path("config"));
        return env;
    }

    struct Run {
        int code = -1;
        QString output;
    };
    // Runs the command to its end and joins its two outputs, standard output first, whatever order
    // the lines were printed in. Closing the write channel after `input` gives the command an end
    // of input, so a read beyond it cannot wait for more. A run longer than two minutes fails the
    // test.
    Run admin(const QStringList& args, const QByteArray& input = {}) const
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(QStringLiteral(LC_ADMIN), args);
        p.write(input);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(120000));
        return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError())};
    }

    void SetUp() override
    {
        for (const char* name : {"nossa", "outra"}) {
            ASSERT_EQ(admin({"init", path(name)}, "primeira\n").code, 0);
            ASSERT_EQ(admin({"demo", path(name)}).code, 0);
        }
    }

    // The Movtos.DB of an installation and its side file as a kill in the
    // middle of `sql` leaves them: copied while the transaction is open.
    struct CrashImage {
        QByteArray table;
        QByteArray side;
    };
    // Works on a copy in "imagem", so the installation itself stays as it was and can be imaged
    // again. Both files must be read before the connection closes: closing rolls an open
    // transaction back and removes its journal, and the last close of a log folds it into the
    // table.
    CrashImage crashImage(const QString& installation, const char* journalMode, const QByteArray& sql,
                          const char* sideSuffix) const
    {
        const QString work = path(QStringLiteral("imagem"));
        // A side file left by the call before would otherwise lie beside the new copy and be
        // played into it.
        QDir(work).removeRecursively();
        QDir().mkpath(work);
        const QString file = QDir(work).filePath("Movtos.DB");
        QFile::copy(QDir(path(installation)).filePath("Movtos.DB"), file);
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_key(db, kKey.constData(), int(kKey.size()));
        // The page size must be set after the key and before the first read. A cache of five pages
        // makes a large transaction write changed pages to the table before any commit, so that
        // the journal is really needed. With automatic checkpoints off, committed changes stay in
        // the log.
        const QByteArray setUp = QByteArray("PRAGMA cipher_page_size = 4096; PRAGMA journal_mode = ") + journalMode
                                 + "; PRAGMA wal_autocheckpoint = 0; PRAGMA cache_size = 5;";
        EXPECT_EQ(sqlite3_exec(db, setUp.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        CrashImage image{readBytes(file), readBytes(file + QString::fromLatin1(sideSuffix))};
        sqlite3_close_v2(db);
        return image;
    }

    std::unique_ptr<QTemporaryDir> m_home = newTestDir();
};

// One number a query gives on the file, read through whatever side file
// is beside it (SQLite plays it as it opens).
qint64 queryNumber(const QString& file, const char* sql)
{
    // Opened for writing even though it only counts, because rolling a hot journal back writes to
    // the table.
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_key(db, kKey.constData(), int(kKey.size()));
    sqlite3_exec(db, "PRAGMA cipher_page_size = 4096;", nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    // Stays -1 when the open, the key or the query fails, a value no count can have.
    qint64 n = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        n = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
    return n;
}

// BEGIN has no COMMIT: the rows double twice, from 2465 to 9860, and the copy is taken with the
// table half changed and the old pages in the journal.
const QByteArray kGrowRows = "BEGIN; INSERT INTO data(Historico) SELECT Historico FROM data;"
                             "INSERT INTO data(Historico) SELECT Historico FROM data;";
// There is no BEGIN here, so the update commits on its own. That matters for the log: SQLite reads
// back only committed frames, and these two rows would be lost without the commit.
const QByteArray kMarkRows = "UPDATE data SET Historico = 'marca' WHERE rowid IN (5, 500);";
const char* const kMarked = "SELECT count(*) FROM data WHERE Historico = 'marca'";

TEST_F(ForeignSideFiles, OnlyTheTablesOwnSideFilesArePlayed)
{
    // The images and `clean` are all taken before the loop, which overwrites the table they are
    // copied from.
    const CrashImage ownJournal = crashImage("nossa", "DELETE", kGrowRows, "-journal");
    const CrashImage otherJournal = crashImage("outra", "DELETE", kGrowRows, "-journal");
    const CrashImage ownLog = crashImage("nossa", "WAL", kMarkRows, "-wal");
    const CrashImage otherLog = crashImage("outra", "WAL", kMarkRows, "-wal");
    const QByteArray clean = readBytes(QDir(path("nossa")).filePath("Movtos.DB"));
    QByteArray damaged = clean;
    // Overwrites bytes 81920 to 83919, the start of page 21, and keeps the file's length. The
    // first page, with the salt the key is derived from, stays whole.
    damaged.replace(20 * 4096, 2000, QByteArray(2000, 0x5A)); // a page the log does not hold

    const struct {
        const char* name;
        QByteArray table;
        const char* suffix;
        QByteArray side;
        bool setAside;
        qint64 rows;   // after the open
        qint64 marked; // rows the log marked, read through it
    } cases[] = {
        {"own journal, played back", ownJournal.table, "-journal", ownJournal.side, false, 2465, 0},
        {"another table's journal", clean, "-journal", otherJournal.side, true, 2465, 0},
        {"own log, its rows kept", ownLog.table, "-wal", ownLog.side, false, 2465, 2},
        {"another table's log", clean, "-wal", otherLog.side, true, 2465, 0},
        {"own log beside a damaged table, not blamed", damaged, "-wal", ownLog.side, false, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = path("nossa");
        const QString file = QDir(folder).filePath("Movtos.DB");
        // Removes the side files and set-aside folders of the case before. A leftover journal
        // would be played into the next table, and a leftover folder would spoil the count of
        // `aside`.
        for (const QString& old : QDir(folder).entryList({"Movtos.DB-*", "arquivos-alheios-*"}))
            QDir(QDir(folder).filePath(old)).exists() ? void(QDir(QDir(folder).filePath(old)).removeRecursively())
                                                      : void(QFile::remove(QDir(folder).filePath(old)));
        writeBytes(file, c.table);
        writeBytes(file + QString::fromLatin1(c.suffix), c.side);

        // Must run before anything opens the table, since the first open would already play the
        // side file.
        const QStringList notices = SetAsideForeignSideFiles(folder, {QString::fromLatin1(kKey)});
        const QStringList aside = QDir(folder).entryList({"arquivos-alheios-*"}, QDir::Dirs);
        if (c.setAside) {
            ASSERT_EQ(notices.size(), 1);
            EXPECT_TRUE(notices[0].contains(QStringLiteral("Movtos.DB") + QString::fromLatin1(c.suffix)));
            ASSERT_EQ(aside.size(), 1);
            EXPECT_EQ(QDir(QDir(folder).filePath(aside[0])).entryList(QDir::Files),
                      QStringList{QStringLiteral("Movtos.DB") + QString::fromLatin1(c.suffix)});
            EXPECT_EQ(QFileInfo(file).size(), clean.size());
        } else {
            EXPECT_EQ(notices, QStringList());
            EXPECT_EQ(aside, QStringList());
            // The table's own side file has to survive: without its journal the half-changed table
            // could not be brought back to 2465 rows, and without its log the two marked rows
            // would be gone.
            EXPECT_TRUE(QFileInfo::exists(file + QString::fromLatin1(c.suffix)));
        }
        // The damaged table has no count to compare, so its -1 skips the reading checks; only the
        // decision about the side file is tested.
        if (c.rows >= 0) {
            // This first open plays the side file. For a log, closing that connection also moves
            // its frames into the table, so the reads below find the same rows there.
            EXPECT_EQ(queryNumber(file, "SELECT count(*) FROM data"), c.rows);
            EXPECT_EQ(queryNumber(file, kMarked), c.marked);
            const auto table = TableFile::open(file, {QString::fromLatin1(kKey)});
            EXPECT_EQ(table->integrityProblems(), QStringList());
        }
        // `table` is out of scope by now, and the next case rewrites the same path, which must not
        // happen under a connection still open.
        ReleaseIdleTableFiles();
    }
}

TEST_F(ForeignSideFiles, CheckNamesAForeignJournalAndTheCommandsSetItAside)
{
    // Another installation's hot journal beside the entries table.
    const QString folder = path("nossa");
    const QString file = QDir(folder).filePath("Movtos.DB");
    const QByteArray before = readBytes(file);
    // Only the journal of the other installation is used; the table it belongs to is dropped.
    writeBytes(file + "-journal", crashImage("outra", "DELETE", kGrowRows, "-journal").side);

    const Run check = admin({"check", folder});
    EXPECT_EQ(check.code, 1);
    EXPECT_TRUE(
        check.output.contains(QStringLiteral("Movtos.DB: o arquivo Movtos.DB-journal ao lado dela não pertence")))
        << check.output.toStdString();
    // The foreign journal must be reported as such, not as a table that cannot be written.
    EXPECT_FALSE(check.output.contains(QStringLiteral("não permite gravação"))) << check.output.toStdString();
    EXPECT_TRUE(QFileInfo::exists(file + "-journal")); // check changes nothing
    // Compared byte for byte, since a journal played back could change pages and leave the size
    // alone.
    EXPECT_EQ(readBytes(file), before);

    // Unlike check, export deals with the journal: it warns, moves it away and still succeeds with
    // all 2465 rows.
    const Run exported = admin({"export", folder, path("lancamentos.csv")});
    EXPECT_EQ(exported.code, 0) << exported.output.toStdString();
    EXPECT_TRUE(exported.output.contains(QStringLiteral("Aviso: O arquivo Movtos.DB-journal")))
        << exported.output.toStdString();
    EXPECT_TRUE(exported.output.contains(QStringLiteral("2.465 lançamentos"))) << exported.output.toStdString();
    EXPECT_EQ(QFileInfo(file).size(), before.size());
    EXPECT_FALSE(QFileInfo::exists(file + "-journal"));
    // The folder that gave 1 above now gives 0, so the journal was the only thing check objected
    // to.
    EXPECT_EQ(admin({"check", folder}).code, 0);
}

} // namespace
