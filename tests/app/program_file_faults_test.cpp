// The real program started on an installation whose disk is full, or
// mounted read-only: it says so, in Portuguese, on its standard error as in
// its box, with no English text of Qt.

#include "program_process.h"
#include "small_disk.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

namespace {

TEST(ProgramFileFaults, AFullOrReadOnlyDiskIsNamed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a disk of its own needs the superuser";
    const struct {
        const char* name;
        bool readOnly; // remounted read-only, or else filled up
        const char* says;
    } cases[] = {
        {"full disk", false, "disco cheio; libere espaço e tente de novo."},
        {"read-only disk", true, "o disco está montado só para leitura"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramHome home;
        const QString disk = home.Path(QStringLiteral("disco"));
        QDir().mkpath(disk);
        SmallDisk small(disk);
        ASSERT_TRUE(small.Mounted());
        const QString folder = QDir(disk).filePath(QStringLiteral("inst"));
        ASSERT_EQ(home.Admin({"init", folder}, "primeira\n"), 0);
        const QByteArray mountPoint = QFile::encodeName(disk);
        if (c.readOnly)
            ASSERT_EQ(::mount(nullptr, mountPoint.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
        else
            small.Fill();
        std::unique_ptr<QProcess> program = home.StartProgram({folder});
        // Said on the standard error too, before the box that waits for the user.
        const QString says = QStringLiteral("Não foi possível reservar a pasta %1: %2")
                                 .arg(QDir::toNativeSeparators(folder), QString::fromUtf8(c.says));
        QString errors;
        EXPECT_TRUE(WaitForError(*program, says, &errors)) << errors.toStdString();
        Kill(*program);
        EXPECT_FALSE(errors.contains(QRegularExpression(QStringLiteral("\\b(could|error|failed|warning|QLockFile)\\b"),
                                                        QRegularExpression::CaseInsensitiveOption)))
            << errors.toStdString();
        if (c.readOnly)
            ::mount(nullptr, mountPoint.constData(), nullptr, MS_REMOUNT, nullptr);
    }
}

} // namespace
