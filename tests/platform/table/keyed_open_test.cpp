// The one door to a table file: every use opens a file with the first of
// the passwords that opens it, with the same page size; a file no password
// opens is told apart from one damaged where its key is proved; a file
// another program holds fails as locked once the lock wait is over, not
// before; the passwords are registered once, in order; and the operations
// the program's callers use on whole files (create, check, count, the mark
// of a table's file) give what the file holds.

#include "table_fixture.h"

#include "lock_holder.h"
#include "platform/table/keyed_open.h"
#include "platform/table/session.h"
#include "platform/table/sql_statement.h"
#include "platform/table/table_file.h"
#include "platform/table/table_files.h"
#include "platform/table/table_password.h"

#include <QElapsedTimer>

#include <thread>

namespace {

// Checks how table files are opened with a list of passwords, and the whole-file operations beside
// that. OpenKeyed reports its outcome in a KeyedOpening: on success a connection and the password
// that worked, on failure no connection and a fault naming the cause. The tests use the fixture's
// table file, or make further files in its folder when they need another password or known
// contents.
class KeyedOpen : public TableFixture {};

qint64 pageSizeOf(const KeyedOpening& opening)
{
    SqlStatement pageSize(opening.db.get(), "PRAGMA cipher_page_size");
    return pageSize.step() ? pageSize.columnInt(0) : -1;
}

TEST_F(KeyedOpen, EveryUseOpensWithTheFirstPasswordThatWorksAndOnePageSize)
{
    // Create is left out of the list because it is tried on a file that does not exist yet.
    const struct {
        const char* name;
        KeyedUse use;
    } uses[] = {
        {"read and write", KeyedUse::ReadWrite}, {"read only", KeyedUse::ReadOnly}, {"inspect", KeyedUse::Inspect},
        {"read whole", KeyedUse::ReadWhole},     {"as stored", KeyedUse::AsStored},
    };
    for (const auto& use : uses) {
        SCOPED_TRACE(use.name);
        // The wrong password stands first, so success shows that a failed try does not spoil the
        // next one. The opening ends with each pass, before the next use is tried.
        const KeyedOpening opening = OpenKeyed(path, {QStringLiteral("outra"), kTestPassword}, use.use);
        ASSERT_TRUE(opening.db);
        EXPECT_EQ(opening.password, kTestPassword);
        EXPECT_EQ(pageSizeOf(opening), kCipherPageSize);
    }
    const QString made = dir.filePath(QStringLiteral("Nova.DB"));
    // With no file to test passwords against, the first in the list becomes the key, even though
    // the second is the one the other table uses.
    const KeyedOpening created = OpenKeyed(made, {QStringLiteral("nova"), kTestPassword}, KeyedUse::Create);
    ASSERT_TRUE(created.db);
    EXPECT_EQ(created.password, QStringLiteral("nova"));
    EXPECT_EQ(pageSizeOf(created), kCipherPageSize);
}

TEST_F(KeyedOpen, AFileThatDoesNotOpenIsToldByItsCause)
{
    const QString other = dir.filePath(QStringLiteral("Outra.DB"));
    // This neighbour decides between two faults. The password "da outra" opens it but not the
    // tested file, which is therefore reported as damaged or under another key; "nenhuma" opens
    // neither, so the password itself is blamed.
    CreateTableFile(other, EntriesSchema(), QStringLiteral("da outra"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Pasta.DB")));
    const struct {
        const char* name;
        QString path;
        QStringList passwords;
        StorageFault fault;
    } cases[] = {
        {"no password opens any table", path, {QStringLiteral("nenhuma")}, StorageFault::WrongKey},
        {"one opens the table beside it", path, {QStringLiteral("da outra")}, StorageFault::DamagedOrOtherKey},
        {"missing", dir.filePath(QStringLiteral("Falta.DB")), {kTestPassword}, StorageFault::Missing},
        {"a folder in its place", dir.filePath(QStringLiteral("Pasta.DB")), {kTestPassword}, StorageFault::IsFolder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const KeyedOpening opening = OpenKeyed(c.path, c.passwords, KeyedUse::ReadOnly);
        // Failure to open is returned, not thrown, so callers must test db before using it.
        EXPECT_FALSE(opening.db);
        EXPECT_EQ(opening.fault, c.fault);
    }
}

TEST_F(KeyedOpen, AHeldFileFailsAsLockedAfterTheLockWait)
{
    // Keeps the file locked until the end of the test; the check below makes sure the lock was
    // really obtained, as the timing would mean nothing without it.
    LockHolder other(path, kTestPassword, LockHolder::Mode::Everyone);
    ASSERT_TRUE(other.Holds());
    QElapsedTimer clock;
    clock.start();
    const KeyedOpening opening = OpenKeyed(path, {kTestPassword}, KeyedUse::ReadWrite);
    // Read before any check, so that the time covers the opening alone.
    const qint64 waited = clock.elapsed();
    EXPECT_FALSE(opening.db);
    EXPECT_EQ(opening.fault, StorageFault::Locked);
    // The lower bound shows that the lock was waited for, with 50 ms of slack for timer
    // differences. The upper one leaves a slow machine 3 seconds but fails an opening that goes on
    // waiting.
    EXPECT_GE(waited, kLockWaitMs - 50);
    EXPECT_LT(waited, kLockWaitMs + 3000);
}

TEST_F(KeyedOpen, TheInstallationsPasswordsAreRegisteredOnceTheCurrentOneFirst)
{
    SetTablePassword(QStringLiteral("anterior"));
    // The password set last is the current one; the earlier one stays known so that files made
    // with it can still be opened.
    SetTablePassword(QStringLiteral("atual"));
    RegisterTablePasswords();
    // The repeated call is deliberate: it must add no duplicates.
    RegisterTablePasswords();
    const QStringList known = Session.Passwords();
    // The counts look at these two passwords only, so others in the session do not matter. They
    // also guard the order check below: indexOf gives -1 for a missing entry, which would pass as
    // "first".
    EXPECT_EQ(known.count(QStringLiteral("atual")), 1);
    EXPECT_EQ(known.count(QStringLiteral("anterior")), 1);
    EXPECT_LT(known.indexOf(QStringLiteral("atual")), known.indexOf(QStringLiteral("anterior")));
    // A file registered that way opens with the current password.
    const QString made = dir.filePath(QStringLiteral("Atual.DB"));
    CreateTableFile(made, EntriesSchema(), QStringLiteral("atual"));
    EXPECT_EQ(OpenKeyed(made, known, KeyedUse::ReadOnly).password, QStringLiteral("atual"));
}

TEST_F(KeyedOpen, AConnectionBelongsToTheThreadThatOpenedIt)
{
    const ConnectionThread opener = OpeningThread();
    EXPECT_TRUE(OnOpeningThread(opener));
    // Starts as true so that the final check fails unless the other thread really wrote false.
    bool elsewhere = true;
    // The join comes before the result is read, which keeps the captured references alive and the
    // access free of a race.
    std::thread([&] { elsewhere = OnOpeningThread(opener); }).join();
    EXPECT_FALSE(elsewhere);
}

TEST_F(KeyedOpen, WholeFileOperationsGiveWhatTheFileHolds)
{
    const QString made = dir.filePath(QStringLiteral("Senha.DB"));
    // Three rows of seven empty values: rows are counted even when they hold no data.
    CreateTableFile(made, EntriesSchema(), kTestPassword,
                    {Record(7, QVariant()), Record(7, QVariant()), Record(7, QVariant())});
    EXPECT_EQ(CountTableRows(made, {kTestPassword}), 3);
    // Both ways of reading are combined with both depths, and each combination must find no damage
    // and the same three rows.
    for (const TableFileReading reading : {TableFileReading::Shared, TableFileReading::Untouched}) {
        const TableFileCheck full = CheckTableFile(made, {kTestPassword}, reading, TableFileDepth::Full);
        EXPECT_TRUE(full.damage.isEmpty());
        EXPECT_EQ(full.rows, 3);
        EXPECT_EQ(full.schema.fields.size(), EntriesSchema().fields.size());
        const TableFileCheck quick = CheckTableFile(made, {kTestPassword}, reading, TableFileDepth::Quick);
        EXPECT_TRUE(quick.damage.isEmpty());
        EXPECT_EQ(quick.rows, 3);
    }
    // Creating over an existing file raises instead of replacing the table in it.
    EXPECT_THROW(CreateTableFile(made, EntriesSchema(), kTestPassword), EDatabaseError);
    // These are SQLite's companion files. The write-ahead log can hold committed rows not yet in
    // the main file, so code that copies or moves a table has to consider them. The comparison
    // includes their order.
    EXPECT_EQ(TableSideFileSuffixes(),
              (QStringList{QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}));
}

} // namespace
