// The program started on an installation with one real fault in a table
// file: the start-up ends with one box that says the cause in Portuguese,
// in the same words as the commands, and with no English text of Qt or of
// the database library in it.

#include "start_up_road.h"

#include "app/splash.h"
#include "data/table_layouts.h"
#include "platform/forms/application.h"
#include "platform/table/table_file_pool.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <functional>
#include <sys/stat.h>

namespace {

// Runs the start-up once for each entry of kFaults, every time on a fresh installation whose
// password table has been spoiled by that entry's arrange function. The splash timer sets the
// start going, a message box handler collects what is shown, and the test then checks the exit
// status and the single text against the entry's words.
struct Fault {
    const char* name;
    // Puts the fault on the table file at path.
    std::function<void(const QString& path)> arrange;
    const char* says;
};

const Fault kFaults[] = {
    {"pipe",
     [](const QString& path) {
         // mkfifo fails with EEXIST on a name already taken, so the table goes first.
         QFile::remove(path);
         ::mkfifo(QFile::encodeName(path).constData(), 0600);
     },
     "no lugar do arquivo há um dispositivo, um pipe ou um soquete"},
    {"link to /dev/zero",
     [](const QString& path) {
         QFile::remove(path);
         QFile::link(QStringLiteral("/dev/zero"), path);
     },
     "no lugar do arquivo há um dispositivo, um pipe ou um soquete"},
    {"links in a circle",
     [](const QString& path) {
         QFile::remove(path);
         // The first argument is the target: path points to path.outro and path.outro back to
         // path, so resolving either one never reaches a file.
         QFile::link(path + QStringLiteral(".outro"), path);
         QFile::link(path, path + QStringLiteral(".outro"));
     },
     "o arquivo é um link simbólico que volta para si mesmo"},
    {"folder in place of the log", [](const QString& path) { QDir().mkdir(path + QStringLiteral("-wal")); },
     "-wal ao lado dela não é um arquivo comum"},
    {"damaged first page",
     [](const QString& path) {
         QFile file(path);
         file.open(QIODevice::ReadWrite);
         // ReadWrite does not truncate: only bytes 2000 to 2063 change, and the start of the file
         // stays as it was.
         file.seek(2000);
         file.write(QByteArray(64, 'Z'));
     },
     "o arquivo está danificado ou cifrado com outra senha"},
};

// Words of Qt's or SQLite's own messages.
const QRegularExpression
    kEnglish(QStringLiteral("\\b(error|failed|cannot|could|not found|mismatch|database|disk|permission|denied|unable|"
                            "warning|logic|missing|file is|SQL)\\b"),
             QRegularExpression::CaseInsensitiveOption);

class FileFaultsAtStart : public StartUpRoad, public testing::WithParamInterface<Fault> {};

TEST_P(FileFaultsAtStart, OneBoxSaysTheCause)
{
    makeInstallation({QStringLiteral("segredo")});
    // An open descriptor still reaches a removed file, so idle table files are let go before the
    // fault replaces the one on disk.
    ReleaseIdleTableFiles();
    GetParam().arrange(dir.filePath(kSenhaFile));
    QStringList boxes;
    const MessageBoxHandler previous =
        Application->SetMessageBoxHandler([&boxes](const QString& text, const QString&, int) {
            boxes << text;
            return IDOK;
        });
    FSplash->Timer1->start(1);
    // Waiting runs the event loop, without which the timer would not fire; the 5000 ms limit
    // cannot interrupt a call that blocks inside it.
    const bool ended = QTest::qWaitFor([] { return Application->Terminated(); }, 5000);
    // Put back before the first ASSERT, which returns on failure and would leave a handler holding
    // a reference to the dead local list.
    Application->SetMessageBoxHandler(previous);
    ASSERT_TRUE(ended);
    EXPECT_EQ(Application->ExitStatus(), 1);
    // ASSERT rather than EXPECT, because first() below needs a list that is not empty.
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u'\n').toStdString();
    EXPECT_TRUE(boxes.first().contains(QString::fromUtf8(GetParam().says))) << boxes.first().toStdString();
    EXPECT_TRUE(boxes.first().contains(dir.filePath(kSenhaFile))) << boxes.first().toStdString();
    EXPECT_FALSE(boxes.first().contains(kEnglish)) << boxes.first().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Faults, FileFaultsAtStart, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<Fault>& info) {
                             QString name = QString::fromUtf8(info.param.name);
                             // gtest takes only letters, digits and underscores in these names:
                             // "link to /dev/zero" becomes "link_to__dev_zero".
                             name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
                             return name.toStdString();
                         });

} // namespace
