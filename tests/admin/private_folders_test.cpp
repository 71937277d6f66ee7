// The folders the commands make for an installation are their owner's
// only (0700), like the table files in them: the installation's folder and
// the folders above it that init makes, a folder restore or import-paradox
// makes, and the folder that keeps the tables a restore replaced.

#include "old_installation.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The folder's rights, as chmod writes them.
int rightsOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

TEST(PrivateFolders, EveryFolderACommandMakesIsTheOwnersOnly)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const auto admin = [&home](const QStringList& args, const QByteArray& input = {}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(home.path());
        p.start(QStringLiteral(LC_ADMIN), args);
        p.write(input);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0) << args.join(u' ').toStdString() << ": "
                                   << (p.readAllStandardOutput() + p.readAllStandardError()).toStdString();
    };
    QDir(home.path()).mkdir(QStringLiteral("antiga"));
    writeOldInstallation(home.filePath("antiga"));
    admin({"init", home.filePath("a/b/inst")}, "primeira\n");
    QDir(home.path()).mkdir(QStringLiteral("existente"));
    QFile::setPermissions(home.filePath("existente"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                          | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                          | QFile::ExeOther);
    admin({"init", home.filePath("existente")}, "primeira\n");
    admin({"backup", home.filePath("a/b/inst"), home.filePath("copia.tar")});
    admin({"restore", home.filePath("copia.tar"), home.filePath("restaurada")});
    admin({"restore", home.filePath("copia.tar"), home.filePath("a/b/inst")});
    admin({"import-paradox", "--deslocamento", QString::number(kOldShift), home.filePath("antiga"),
           home.filePath("importada")});
    const QStringList kept =
        QDir(home.filePath("a/b/inst")).entryList({QStringLiteral("tabelas-anteriores-*")}, QDir::Dirs);
    ASSERT_EQ(kept.size(), 1);

    for (const QString& made :
         {QStringLiteral("a"), QStringLiteral("a/b"), QStringLiteral("a/b/inst"),
          QStringLiteral("a/b/inst/") + kept.first(), QStringLiteral("restaurada"), QStringLiteral("importada")})
        EXPECT_EQ(rightsOf(home.filePath(made)), 0700) << made.toStdString();
    // A folder that was there keeps the rights its owner gave it.
    EXPECT_EQ(rightsOf(home.filePath("existente")), 0755);
}

} // namespace
