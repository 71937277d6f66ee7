// The CSV form of fields and amounts, the period an export keeps, and an
// export that cannot write its file.

#include "entries/entries_csv.h"

#include "entries_fixture.h"
#include "platform/errors/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(CsvField, QuotedOnlyWhenItMustBe)
{
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"", ""},
        {"Venda à vista", "Venda à vista"},
        {"1.234,50", "1.234,50"}, // a comma is no separator here
        {"Venda; à vista", "\"Venda; à vista\""},
        {"Recibo \"12\"", "\"Recibo \"\"12\"\"\""},
        {"\"", "\"\"\"\""},
        {"um\ndois", "\"um\ndois\""},
        {"um\r\ndois", "\"um\r\ndois\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CsvField(QString::fromUtf8(c.text)), QString::fromUtf8(c.field)) << c.text;
}

// A text a spreadsheet would run as a formula gets a "'" in front, unless
// the file is to be raw; then it is quoted as any other text.
TEST(CsvField, FormulaStartsAreGuardedUnlessRaw)
{
    const struct {
        const char* text;
        const char* guarded;
        const char* raw;
    } cases[] = {
        {"=HYPERLINK(\"http://x\";\"a\")", "\"'=HYPERLINK(\"\"http://x\"\";\"\"a\"\")\"",
         "\"=HYPERLINK(\"\"http://x\"\";\"\"a\"\")\""},
        {"=1+1", "'=1+1", "=1+1"},
        {"+55 11 5555", "'+55 11 5555", "+55 11 5555"},
        {"-2+3", "'-2+3", "-2+3"},
        {"@SUM(A1)", "'@SUM(A1)", "@SUM(A1)"},
        {"\tcmd", "'\tcmd", "\tcmd"},
        {"\rcmd", "\"'\rcmd\"", "\"\rcmd\""},
        {"Venda = 2", "Venda = 2", "Venda = 2"}, // only the first character counts
        {"'já com apóstrofo", "'já com apóstrofo", "'já com apóstrofo"},
        {" =espaço antes", " =espaço antes", " =espaço antes"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CsvField(QString::fromUtf8(c.text)), QString::fromUtf8(c.guarded)) << c.text;
        EXPECT_EQ(CsvField(QString::fromUtf8(c.text), CsvText::Raw), QString::fromUtf8(c.raw)) << c.text;
    }
}

TEST(CsvAmount, TwoDecimalsACommaNoGrouping)
{
    const struct {
        QVariant amount;
        const char* text;
    } cases[] = {
        {QVariant(), ""},    {0.0, "0,00"},       {-0.0, "0,00"},      {-0.004, "0,00"},
        {0.1 + 0.2, "0,30"}, {1234.5, "1234,50"}, {-80.255, "-80,26"}, {-100165411.23, "-100165411,23"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CsvAmount(c.amount), QString::fromUtf8(c.text)) << c.amount.toDouble();
}

class EntriesCsv : public EntriesFixture {
protected:
    void SetUp() override
    {
        EntriesFixture::SetUp();
        openTables();
        addEntry(QDate(2001, 3, 1), QStringLiteral("março"), 10);
        addEntry(QDate(), QStringLiteral("sem data"), 1);
        addEntry(QDate(2001, 2, 28), QStringLiteral("fevereiro"), 0, 5);
        addEntry(QDate(2001, 3, 31), QStringLiteral("fim de março"), 2);
    }

    // The histories of the lines written, the header left out.
    QStringList histories(const QDate& from, const QDate& to)
    {
        const QString file = dir.filePath(QStringLiteral("saida.csv"));
        const int count = ExportEntriesCsv(FTabelas->LancamentoTbl, file, from, to);
        QFile read(file);
        EXPECT_TRUE(read.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(read.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        lines.removeFirst();
        QStringList result;
        for (const QString& line : lines)
            result << line.section(u';', 2, 2);
        EXPECT_EQ(count, result.size());
        return result;
    }
};

// Either end of the period may stay open; an undated entry belongs to no
// period, only to the whole book.
TEST_F(EntriesCsv, ThePeriodKeepsItsEntriesInDateOrder)
{
    const QDate march1(2001, 3, 1), march31(2001, 3, 31);
    EXPECT_EQ(histories({}, {}), (QStringList{"sem data", "fevereiro", "março", "fim de março"}));
    EXPECT_EQ(histories(march1, march31), (QStringList{"março", "fim de março"}));
    EXPECT_EQ(histories(march1, {}), (QStringList{"março", "fim de março"}));
    EXPECT_EQ(histories({}, march1), (QStringList{"fevereiro", "março"}));
    EXPECT_EQ(histories(march31, march1), QStringList());
}

// A file that cannot be written raises with the reason, and nothing is
// left behind (here its folder is a file).
TEST_F(EntriesCsv, AFileThatCannotBeWrittenRaisesAndLeavesNothing)
{
    const QString notAFolder = dir.filePath(QStringLiteral("arquivo"));
    QFile plain(notAFolder);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    try {
        ExportEntriesCsv(FTabelas->LancamentoTbl, notAFolder + QStringLiteral("/saida.csv"), {}, {});
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("O arquivo "))) << e.Message().toStdString();
    }
    EXPECT_TRUE(QFileInfo(notAFolder).isFile());
    EXPECT_EQ(QDir(dir.path()).entryList({"*saida*"}), QStringList());
}

} // namespace
