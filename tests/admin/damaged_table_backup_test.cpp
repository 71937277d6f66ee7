// livrocaixa-admin backup of an installation with a damaged table: refused,
// naming the table and what to do, with no archive written and no scratch
// left beside it, whether the damage stops the copy or only the check of
// the copy finds it; a table without its own fields and indexes is refused
// the same way.

#include "admin_home.h"
#include "test_files.h"

#include "data/table_layouts.h"
#include "platform/table/table_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Two tests run backup over real table files spoiled on disk and check the exit code, the text
// printed and what is left where the archive should go. The first test keeps one sound
// installation and damages a fresh copy of it for each case, so no damage carries over. The second
// changes its only installation in place, so its cases depend on their order.
constexpr qint64 kPage = 4096;

// Overwrites `count` bytes of the file from `at` (from the end when negative) with 0x5A.
void overwrite(const QString& path, qint64 at, qint64 count)
{
    QFile file(path);
    // ReadWrite keeps the bytes around the overwritten part; WriteOnly alone would truncate the
    // file first.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // A negative offset counts back from the end: with -4096 on a 40960-byte file, writing starts
    // at 36864, so 4096 bytes replace the last page and the size stays the same.
    ASSERT_TRUE(file.seek(at < 0 ? file.size() + at : at));
    file.write(QByteArray(count, '\x5a'));
}

TEST(DamagedTableBackup, IsRefusedNamingTheTableAndWritesNoArchive)
{
    AdminHome home;
    const QString sound = home.Path("empresa");
    ASSERT_EQ(home.Run({"init", sound}, "primeira\n"), 0) << home.Said().toStdString();
    ASSERT_EQ(home.Run({"demo", sound}), 0) << home.Said().toStdString();
    // The last field tells which stage must refuse: "o arquivo está danificado" when the copy
    // itself stops, "a verificação do arquivo achou" when only the check of the copy notices.
    const struct {
        const char* name;
        QString table;
        std::function<void(const QString& path)> damage;
        QString said; // besides the table's name and "danificada"
    } cases[] = {
        {"the entries' second page overwritten", kMovtosFile, [](const QString& path) { overwrite(path, kPage, 2000); },
         "o arquivo está danificado"},
        {"the entries' last page overwritten", kMovtosFile, [](const QString& path) { overwrite(path, -kPage, kPage); },
         "a verificação do arquivo achou"},
        {"the entries cut inside a page", kMovtosFile,
         [](const QString& path) { QFile::resize(path, QFileInfo(path).size() - 100); },
         "a verificação do arquivo achou"},
        {"the company's second page overwritten", kEmpresaFile,
         [](const QString& path) { overwrite(path, kPage, 2000); }, "o arquivo está danificado"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = home.Path("danificada");
        // QFile::copy refuses to replace an existing file, so tables left by the case before would
        // make the copies below fail.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        for (const TableLayout& layout : InstallationLayouts())
            ASSERT_TRUE(QFile::copy(QDir(sound).filePath(layout.fileName), QDir(folder).filePath(layout.fileName)));
        c.damage(QDir(folder).filePath(c.table));
        // Shows that the damage took hold, so that the refusal below has a cause.
        ASSERT_EQ(home.Run({"check", folder}), 1) << home.Said().toStdString();

        const QString archives = home.Path("copias");
        QDir().mkpath(archives);
        EXPECT_EQ(home.Run({"backup", folder, QDir(archives).filePath("copia.tar")}), 1) << home.Said().toStdString();
        EXPECT_TRUE(home.Said().contains(
            QStringLiteral("a tabela %1 de %2 está danificada").arg(c.table, QDir::toNativeSeparators(folder))))
            << home.Said().toStdString();
        EXPECT_TRUE(home.Said().contains(c.said)) << home.Said().toStdString();
        EXPECT_TRUE(home.Said().contains(QStringLiteral("nenhuma cópia foi gravada. Restaure-a de uma cópia de "
                                                        "segurança anterior; livrocaixa-admin check %1")
                                             .arg(QDir::toNativeSeparators(folder))))
            << home.Said().toStdString();
        EXPECT_FALSE(home.Said().contains("SQL")) << home.Said().toStdString();
        // Hidden entries count too, so a leftover scratch file fails the case. The folder is not
        // emptied between cases.
        EXPECT_EQ(QDir(archives).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }
}

TEST(DamagedTableBackup, ATableWithoutItsLayoutIsRefusedToo)
{
    AdminHome home;
    const QString folder = home.Path("empresa");
    ASSERT_EQ(home.Run({"init", folder}, "primeira\n"), 0) << home.Said().toStdString();
    // The shorter table below is created with the installation's own key, so its fields are what
    // differs and not its password.
    const QString key = home.Keys().value(0);
    const QDir tables(folder);
    const struct {
        const char* name;
        std::function<void()> change;
        QString said;
    } cases[] = {
        {"the entries and the daily totals swapped",
         [&] {
             // The swap goes through a third name because QFile::rename does not overwrite an
             // existing file.
             QFile::rename(tables.filePath(kMovtosFile), tables.filePath("x"));
             QFile::rename(tables.filePath(kTotaisFile), tables.filePath(kMovtosFile));
             QFile::rename(tables.filePath("x"), tables.filePath(kTotaisFile));
         },
         "a tabela Movtos.DB de %1 tem os campos e índices de TabTotais.db, não os seus; nenhuma cópia foi gravada. "
         "O comando livrocaixa-admin check %1 mostra o estado de cada tabela."},
        {"the entries' history shorter",
         [&] {
             // TabTotais.db still holds the entries' table from the swap; only Movtos.DB is made
             // anew, and the refusal must name it.
             QFile::remove(tables.filePath(kMovtosFile));
             TableSchema shorter = MovtosLayout();
             // Field 2 is Historico, 80 long in the layout; the message must quote both 40 and 80.
             shorter.fields[2].size = 40;
             TableFile::create(tables.filePath(kMovtosFile), shorter, key);
         },
         "a tabela Movtos.DB de %1 não tem os campos e índices que devia: o campo 'Historico' tem tamanho 40, "
         "devia ter 80; nenhuma cópia foi gravada."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_EQ(home.Run({"backup", folder, home.Path("copia.tar")}), 1) << home.Said().toStdString();
        // One arg() call fills every %1, so the folder is put in both places of the first case's
        // text.
        EXPECT_TRUE(home.Said().contains(c.said.arg(QDir::toNativeSeparators(folder)))) << home.Said().toStdString();
        EXPECT_FALSE(QFileInfo::exists(home.Path("copia.tar")));
    }
}

} // namespace
