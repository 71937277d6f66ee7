// The start-up check for damaged tables: a page the start never reads is
// named at once, a sound installation hears nothing, and a file that cannot
// be opened is left to the program's own open.

#include "data/damage_check.h"
#include "data/table_layouts.h"
#include "platform/errors/errors.h"
#include "platform/table/table_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kKey = QStringLiteral("chave de teste");

class DamageCheck : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        for (const TableLayout& layout : InstallationLayouts())
            TableFile::create(folder.filePath(layout.fileName), layout.schema, kKey);
        const auto entries = TableFile::open(folder.filePath(kMovtosFile), {kKey});
        for (int i = 0; i < 2000; ++i) {
            Record row(size_t(entries->schema().fields.size()));
            row[1] = QDate(2001, 1, 1).addDays(i);
            row[2] = QStringLiteral("Lançamento de número %1").arg(i);
            entries->insertRow(row);
        }
        entries->commit();
    }

    // The messages of a whole check, told once when it has ended.
    QStringList messages() const
    {
        QStringList said;
        int told = 0;
        bool found = false;
        {
            StartUpDamageCheck check(folder.path(), {kKey}, [&](const QStringList& damaged) {
                said = damaged;
                ++told;
            });
            found = check.FoundDamage();
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(told, 1);
        EXPECT_EQ(found, !said.isEmpty());
        return said;
    }

    QTemporaryDir folder;
};

TEST_F(DamageCheck, NamesADamagedPageTheStartNeverReads)
{
    EXPECT_EQ(messages(), QStringList());

    const QString path = folder.filePath(kMovtosFile);
    // The start opens the file and reads the order of its rows: that works.
    EXPECT_NO_THROW(TableFile::open(path, {kKey}, TableFile::Access::ReadOnly));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(file.size() / 2 / 4096 * 4096 + 2000);
    file.write(QByteArray(64, 'Z'));
    file.close();

    const QStringList said = messages();
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(
        said[0].startsWith(QStringLiteral("A tabela Movtos.DB está danificada: a verificação do arquivo achou ")))
        << said[0].toStdString();
}

// A table whose first page is gone, or whose end is, does not open at all:
// each is named, all of them in the one telling.
TEST_F(DamageCheck, NamesTablesThatNoLongerOpenTogether)
{
    QFile first(folder.filePath(kEmpresaFile));
    ASSERT_TRUE(first.open(QIODevice::ReadWrite));
    first.write(QByteArray(2000, 'Z'));
    first.close();
    QFile cut(folder.filePath(kTotaisFile));
    ASSERT_TRUE(cut.resize(cut.size() - 100));

    EXPECT_EQ(messages(), QStringList({
                              QStringLiteral("A tabela empresa.db não abre: o arquivo está danificado ou cifrado com "
                                             "outra senha (a mesma senha abre as outras tabelas)."),
                              QStringLiteral("A tabela TabTotais.db não abre: o arquivo está incompleto (truncado)."),
                          }));
}

TEST_F(DamageCheck, LeavesFilesItCannotOpenToTheProgram)
{
    QFile::remove(folder.filePath(kTotaisFile));
    EXPECT_EQ(messages(), QStringList());
}

} // namespace
