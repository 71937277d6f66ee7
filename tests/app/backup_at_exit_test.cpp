// The backup made when the program ends: written into the folder's
// backups/, and a failure shown, never silent.

#include "message_box_script.h"

#include "app/backup_at_exit.h"
#include "data/table_layouts.h"
#include "platform/forms/message_box.h"
#include "platform/table/session.h"
#include "platform/table/table_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kKey = QStringLiteral("chave de teste");

class BackupAtExit : public testing::Test {
protected:
    void SetUp() override
    {
        for (const TableLayout& layout : InstallationLayouts())
            TableFile::create(folder.filePath(layout.fileName), layout.schema, kKey);
        Session.AddPassword(kKey);
    }
    QTemporaryDir folder;
};

TEST_F(BackupAtExit, WritesTodaysArchive)
{
    BackUpAtExit(folder.path());
    EXPECT_EQ(QDir(folder.filePath("backups")).entryList(QDir::Files),
              QStringList{QStringLiteral("livrocaixa-2001-05-15.tar")}); // the tests' pinned day
}

TEST_F(BackupAtExit, FailureIsShown)
{
    QFile blocker(folder.filePath("backups")); // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    MessageBoxScript boxes;
    boxes.Expect(QStringLiteral("A cópia de segurança automática não foi feita: não foi possível criar a pasta %1.")
                     .arg(QDir::toNativeSeparators(folder.filePath("backups"))),
                 QStringLiteral("Alvorenta - Erro"), MB_OK | MB_ICONWARNING);
    BackUpAtExit(folder.path());
    boxes.Verify();
}

} // namespace
