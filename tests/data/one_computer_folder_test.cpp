// A folder on a file system other computers may reach is refused unless it
// says one computer uses it; then its tables open in exclusive mode, with
// the write-ahead log's index in the program's memory. The file system's
// kind comes from a stand-in probe here (and from the real statfs in the
// admin tool's tests on a FUSE mount).

#include "data/one_computer_folder.h"
#include "data/table_layouts.h"
#include "platform/os/shared_file_systems.h"
#include "platform/errors/errors.h"
#include "platform/table/exclusive_folders.h"
#include "platform/table/table_file.h"
#include "platform/table/table_file_pool.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr qint64 kExt4 = 0xEF53;
constexpr qint64 kTmpfs = 0x01021994;
constexpr qint64 kNfs = 0x6969;
constexpr qint64 kCifs = 0xFF534D42;
constexpr qint64 kSmb3 = 0xFE534D42;
constexpr qint64 kFuse = 0x65735546;

TEST(OneComputerFolder, SharedFileSystemsAreKnownByTheirKind)
{
    const struct {
        qint64 kind;
        const char* name;
    } kinds[] = {
        {kNfs, "NFS"},      {kCifs, "SMB/CIFS"},  {kSmb3, "SMB/CIFS"}, {0x517B, "SMB/CIFS"}, {kFuse, "FUSE"},
        {0x01021997, "9P"}, {0x00C36400, "Ceph"}, {kExt4, ""},         {kTmpfs, ""},         {0x58465342, ""}, // xfs
        {0x9123683E, ""},                                                                                      // btrfs
        {-1, ""}, // statfs failed: nothing known against the folder
    };
    for (const auto& k : kinds)
        EXPECT_EQ(SharedFileSystemName(k.kind), QString::fromLatin1(k.name)) << std::hex << k.kind;
    EXPECT_EQ(SharedFileSystemName(FileSystemKindOf(QStringLiteral("/dev/shm"))), QString()); // a tmpfs
}

TEST(OneComputerFolder, ASharedFolderIsRefusedUnlessItSaysOneComputerUsesIt)
{
    const struct {
        const char* name;
        qint64 kind;
        bool oneComputer; // the folder holds the user's word
        bool refused;
        const char* layer; // of its tables afterwards
    } cases[] = {
        {"local disk", kExt4, false, false, nullptr},
        {"local disk, word given", kExt4, true, false, nullptr},
        {"NFS", kNfs, false, true, nullptr},
        {"SMB", kCifs, false, true, nullptr},
        {"FUSE", kFuse, false, true, nullptr},
        {"NFS, one computer", kNfs, true, false, "unix-excl"},
        {"SMB 3, one computer", kSmb3, true, false, "unix-excl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        if (c.oneComputer) {
            QFile word(folder.filePath(kOneComputerFile));
            ASSERT_TRUE(word.open(QIODevice::WriteOnly));
        }
        const auto probe = [&](const QString& asked) {
            EXPECT_EQ(asked, folder.path());
            return c.kind;
        };
        if (c.refused) {
            try {
                RequireOneComputerFolder(folder.path(), probe);
                ADD_FAILURE() << "not refused";
            } catch (const Exception& e) {
                const QString said = e.Message();
                EXPECT_TRUE(said.contains(SharedFileSystemName(c.kind))) << said.toStdString();
                EXPECT_TRUE(said.contains(QStringLiteral("dois computadores"))) << said.toStdString();
                EXPECT_TRUE(said.contains(QStringLiteral("modo escritório"))) << said.toStdString();
                EXPECT_TRUE(said.contains(kOneComputerFile)) << said.toStdString();
            }
        } else {
            EXPECT_NO_THROW(RequireOneComputerFolder(folder.path(), probe));
        }
        EXPECT_STREQ(TableFileLayer(folder.filePath(kMovtosFile)), c.layer);
    }
}

TEST(OneComputerFolder, TablesOfAnExclusiveFolderKeepTheLogIndexInMemory)
{
    QTemporaryDir folder;
    const QString key = QStringLiteral("chave de teste");
    const QString exclusive = folder.filePath(QStringLiteral("exclusiva"));
    const QString shared = folder.filePath(QStringLiteral("comum"));
    QDir().mkpath(exclusive);
    QDir().mkpath(shared);
    OpenTablesExclusivelyIn(exclusive);
    for (const QString& dir : {exclusive, shared}) {
        SCOPED_TRACE(dir.toStdString());
        const QString path = QDir(dir).filePath(kSenhaFile);
        TableFile::create(path, SenhaLayout(), key);
        {
            const auto file = TableFile::open(path, {key});
            const auto reader = TableFile::openReader(path, {key}); // a second connection of this program
            Record row{QStringLiteral("x")};
            file->insertRow(row);
            file->commit();
            EXPECT_EQ(reader->rowCount(), 1);
            EXPECT_TRUE(QFile::exists(path + QStringLiteral("-wal")));
            EXPECT_EQ(QFile::exists(path + QStringLiteral("-shm")), dir == shared);
        }
        ReleaseIdleTableFiles();
    }
}

} // namespace
