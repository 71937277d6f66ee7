// A program started on a folder while the program before it makes its
// backup at exit: it waits, a window saying so painting meanwhile, and
// takes the folder once the copy ends; a user who gives up ends the start
// with nothing more said; a holder whose mark is not its own is refused as
// a folder in use. The backup at exit marks the folder while it runs.

#include "message_box_script.h"

#include "app/backup_at_exit.h"
#include "app/hold_data_folder.h"
#include "data/exit_backup_mark.h"
#include "data/installation_lock.h"
#include "data/table_layouts.h"
#include "platform/table/session.h"
#include "platform/table/table_file.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QString kKey = QStringLiteral("chave de teste");
const QString kMark = QStringLiteral(".livrocaixa.copia-ao-sair");

class ExitBackupWait : public testing::Test {
protected:
    void SetUp() override
    {
        for (const TableLayout& layout : InstallationLayouts())
            TableFile::create(folder.filePath(layout.fileName), layout.schema, kKey);
        Session.AddPassword(kKey);
    }

    // The waiting window on screen, if any.
    static QProgressDialog* waiting()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QProgressDialog*>(window); dialog && dialog->isVisible())
                return dialog;
        return nullptr;
    }

    QTemporaryDir folder;
};

TEST_F(ExitBackupWait, TheNextProgramWaitsWithAWordOnScreenAndThenTakesTheFolder)
{
    auto before = std::make_unique<InstallationLock>(folder.path());
    ASSERT_TRUE(before->TryLock());
    auto mark = std::make_unique<ExitBackupMark>(folder.path());
    QString seen;
    int ticks = 0;
    QTimer copying;
    QObject::connect(&copying, &QTimer::timeout, [&] {
        if (++ticks < 5)
            return; // half a second of copying
        if (QProgressDialog* dialog = waiting())
            seen = dialog->windowTitle() + u'|' + dialog->labelText() + u'|' + QString::number(dialog->maximum());
        mark.reset(); // the copy ends, then the program
        before.reset();
        copying.stop();
    });
    copying.start(100);
    MessageBoxScript boxes; // none expected
    const std::unique_ptr<PlaceHold> hold = HoldDataFolder(folder.path());
    ASSERT_TRUE(hold);
    EXPECT_EQ(seen, QStringLiteral("Alvorenta - Aguarde|A cópia de segurança da pasta %1, feita ao fechar o programa, "
                                   "está terminando.\nAguarde: o programa abre assim que ela terminar.|0")
                        .arg(QDir::toNativeSeparators(folder.path())));
    EXPECT_EQ(waiting(), nullptr);
}

TEST_F(ExitBackupWait, GivingUpEndsTheStartQuietly)
{
    InstallationLock before(folder.path());
    ASSERT_TRUE(before.TryLock());
    const ExitBackupMark mark(folder.path());
    MessageBoxScript boxes; // none expected
    QTimer::singleShot(300, [] {
        if (QProgressDialog* dialog = waiting())
            dialog->findChild<QPushButton*>()->click(); // "Cancelar"
    });
    EXPECT_EQ(HoldDataFolder(folder.path()), nullptr);
    EXPECT_EQ(boxes.Shown(), QStringList());
}

TEST_F(ExitBackupWait, AMarkOfAnotherProcessIsNoBackupOfTheHolder)
{
    InstallationLock before(folder.path());
    ASSERT_TRUE(before.TryLock());
    QFile stale(QDir(folder.path()).filePath(kMark)); // a killed run's
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write(QByteArray::number(QCoreApplication::applicationPid() + 1));
    stale.close();
    InstallationLock next(folder.path());
    ASSERT_FALSE(next.TryLock());
    EXPECT_FALSE(next.HolderBacksUp());
    MessageBoxScript boxes;
    boxes.Expect(next.BusyMessage(), QStringLiteral("Alvorenta - Erro"), MB_OK | MB_ICONERROR);
    EXPECT_EQ(HoldDataFolder(folder.path()), nullptr);
}

TEST_F(ExitBackupWait, TheBackupAtExitMarksTheFolderWhileItRuns)
{
    bool marked = false;
    QTimer::singleShot(0, [&] { marked = MakingExitBackup(folder.path(), QCoreApplication::applicationPid()); });
    BackUpAtExit(folder.path());
    EXPECT_TRUE(marked);
    EXPECT_FALSE(QFileInfo::exists(QDir(folder.path()).filePath(kMark)));
}

} // namespace
