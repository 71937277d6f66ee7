/*
 * Reads Paradox tables through ParadoxTable and compares what comes back with what is known to be
 * in them. Some tables are written moments earlier by writeParadoxFile from raw code page 1252
 * bytes, others are fixture files. A further test damages a good table one way at a time, and
 * another names paths that hold no file; both expect a ParadoxError whose message starts with the
 * path. ParadoxTable is given the path alone, even where the table was written with a password.
 */
#include "admin/paradox_error.h"
#include "admin/paradox_table.h"
#include "paradox_writer.h"
#include "test_files.h"

#include <QDateTime>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Puts a row into one text that keeps the type name of each value, so an integer 1 and a double 1
// come out different. A null gives "<nulo>" whatever its type: qint64(1) followed by a null reads
// "qlonglong:1 | <nulo>".
QString show(const QVariantList& values)
{
    QStringList parts;
    for (const QVariant& v : values)
        parts << (v.isNull() ? QStringLiteral("<nulo>") : QStringLiteral("%1:%2").arg(v.typeName(), v.toString()));
    return parts.join(QStringLiteral(" | "));
}

// The number of expected values varies with the table, hence the variadic arguments. A missing or
// extra column changes the joined text, so the column count is compared as well.
#define EXPECT_ROW(table, index, ...)                                                                                  \
    EXPECT_EQ(show((table).row(index).values).toStdString(), show(QVariantList{__VA_ARGS__}).toStdString())

// A default QVariant is null and has no type. Since show() drops the type of a null, this one
// constant can stand for an empty value in any column.
const QVariant kNull;

// Entries as an earlier installation kept them: accented texts in code page
// 1252 (including letters Latin-1 lacks), an empty and a zero amount, an
// entry without a date, a gap where entries 3 and 4 were deleted, and a
// history filled with accented letters to its full width.
QList<WriterRow> sampleEntries()
{
    // A hex escape takes in every hex digit after it, so the literals are split before "amento"
    // and "Caf"; otherwise the a and the C would become part of the escape. The balances follow
    // from the amounts: 1000.0 - 12.34 = 987.66, and 987.66 - 20.5 = 967.16.
    return {
        {qint64(1), QDate(2001, 1, 2), QByteArray("Saldo inicial"), WriterValue(), 1000.0, WriterValue(), 1000.0},
        {qint64(2), QDate(2001, 1, 3),
         QByteArray("Lan\xE7"
                    "amento n\xBA 2 \x96 p\xE3o"),
         QByteArray("NF 12"), WriterValue(), 12.34, 987.66},
        {qint64(5), QDate(2001, 1, 31),
         QByteArray("\x93"
                    "Caf\xE9\x94 \x80 5"),
         WriterValue(), 0.0, -20.5, 967.16},
        {qint64(6), WriterValue(), QByteArray(80, '\xE7'), QByteArray("12345678"), WriterValue(), WriterValue(),
         WriterValue()},
    };
}

// A wrong record count leaves this function before it asks for rows that may not exist, but the
// calling test still runs on.
void expectSampleEntries(const ParadoxTable& t)
{
    ASSERT_EQ(t.recordCount(), 4);
    EXPECT_EQ(t.codePage(), 1252);
    EXPECT_ROW(t, 0, qint64(1), QDate(2001, 1, 2), QString("Saldo inicial"), kNull, 1000.0, kNull, 1000.0);
    EXPECT_ROW(t, 1, qint64(2), QDate(2001, 1, 3), QString::fromUtf8("Lançamento nº 2 – pão"), QString("NF 12"), kNull,
               12.34, 987.66);
    EXPECT_ROW(t, 2, qint64(5), QDate(2001, 1, 31), QString::fromUtf8("“Café” € 5"), kNull, 0.0, -20.5, 967.16);
    // Byte 0xE7 has the same number in Unicode, so 80 bytes must give 80 characters. The text
    // fills its field and has no zero byte after it, so only the field width can end it.
    EXPECT_ROW(t, 3, qint64(6), kNull, QString(80, QChar(0xE7)), QString("12345678"), kNull, kNull, kNull);
    for (int i = 0; i < t.recordCount(); ++i)
        EXPECT_TRUE(t.row(i).unreadable.isEmpty()) << i;
}

class EntriesFile : public testing::TestWithParam<QByteArray> {}; // the table password, or none

TEST_P(EntriesFile, ReadsEveryValueAsWritten)
{
    const auto dir = newTestDir();
    const QString path = dir->filePath("Movtos.DB");
    writeParadoxFile(path, entriesFields(), sampleEntries(), {GetParam(), 1});

    const ParadoxTable t(path);
    EXPECT_EQ(t.isProtected(), !GetParam().isEmpty());
    ASSERT_EQ(t.fields().size(), 7);
    EXPECT_EQ(t.fields()[2].name, "Historico");
    EXPECT_EQ(t.fields()[2].type, ParadoxType::Alpha);
    EXPECT_EQ(t.fields()[2].size, 80);
    EXPECT_EQ(t.fields()[0].type, ParadoxType::AutoInc);
    // The lookup ignores case but wants the whole name: "vrsaldo" finds VrSaldo, the last of seven
    // fields, while "Saldo" finds nothing and gives -1.
    EXPECT_EQ(t.fieldIndex("vrsaldo"), 6);
    EXPECT_EQ(t.fieldIndex("Saldo"), -1);
    expectSampleEntries(t);
}

INSTANTIATE_TEST_SUITE_P(PlainAndProtected, EntriesFile, testing::Values(QByteArray(), QByteArray("pombaxil")));

TEST(ParadoxTable, ReadsRowsAcrossManyBlocksInAnyOrder)
{
    const auto dir = newTestDir();
    const QString path = dir->filePath("Movtos.DB");
    QList<WriterRow> rows;
    // The entry number is 2 * i + 1, so it differs from the row index and the two cannot be mixed
    // up unnoticed: row 1500 holds 3001.
    for (int i = 0; i < 3000; ++i)
        rows.append({qint64(2 * i + 1), QDate(2000, 1, 1).addDays(i), QByteArray::number(i), WriterValue(), double(i),
                     WriterValue(), WriterValue()});
    writeParadoxFile(path, entriesFields(), rows, {"senha", 1});

    const ParadoxTable t(path);
    ASSERT_EQ(t.recordCount(), 3000);
    // Goes from the last row to the first and back again, so a row must not depend on the one read
    // before it. Rows 135 to 137 lie around the end of a first block of 16 KB: less a 6-byte block
    // header it has room for 136 whole records of 120 bytes.
    for (int i : {2999, 0, 1500, 136, 135, 137, 1}) {
        const ParadoxRow row = t.row(i);
        EXPECT_EQ(row.values[0].toLongLong(), 2 * i + 1) << i;
        EXPECT_EQ(row.values[1].toDate(), QDate(2000, 1, 1).addDays(i)) << i;
        EXPECT_EQ(row.values[2].toString(), QString::number(i)) << i;
    }
}

// Sample files written by other programs.
TEST(ParadoxTable, ReadsSampleFilesOfOtherPrograms)
{
    {
        const ParadoxTable t(fixturePath("paradoxdriver/date7.db"));
        EXPECT_FALSE(t.isProtected());
        ASSERT_EQ(t.recordCount(), 5);
        EXPECT_ROW(t, 0, QDate(2018, 1, 1), QTime(10, 0));
        EXPECT_ROW(t, 2, QDate(2018, 1, 2), QTime(9, 25, 25));
        EXPECT_ROW(t, 3, kNull, QTime(10, 0));
        EXPECT_ROW(t, 4, QDate(2018, 1, 1), kNull);
    }
    {
        const ParadoxTable t(fixturePath("paradoxdriver/encrypted.db"));
        EXPECT_TRUE(t.isProtected());
        EXPECT_EQ(t.codePage(), 850);
        ASSERT_EQ(t.recordCount(), 4);
        EXPECT_EQ(t.fields()[0].type, ParadoxType::AutoInc);
        EXPECT_ROW(t, 0, qint64(1), QString("Value 1"));
        EXPECT_ROW(t, 3, qint64(4), QString("Last one"));
    }
    {
        // The header leaves the code page at 0.
        const ParadoxTable t(fixturePath("paradoxdriver/encrypted35.db"));
        EXPECT_TRUE(t.isProtected());
        EXPECT_EQ(t.codePage(), 1252);
        ASSERT_EQ(t.recordCount(), 2);
        EXPECT_ROW(t, 0, 1.0, QString("Test 1"));
        EXPECT_ROW(t, 1, 2.0, QString("Test2"));
    }
    {
        // Every field type, accented field names, a memo field whose .MB file is never opened.
        const ParadoxTable t(fixturePath("pxlib-typsammlung/TypSammlung.DB"));
        ASSERT_EQ(t.fields().size(), 14);
        EXPECT_EQ(t.fields()[2].name, QString::fromUtf8("Währung"));
        EXPECT_EQ(t.fields()[2].type, ParadoxType::Currency);
        EXPECT_EQ(t.fields()[11].name, QString::fromUtf8("Zähler"));
        EXPECT_EQ(t.fields()[9].type, ParadoxType::Memo);
        ASSERT_EQ(t.recordCount(), 5);
        const ParadoxRow last = t.row(4);
        EXPECT_EQ(last.values[0].toString(), "Zweite Zeile");
        EXPECT_EQ(last.values[6].toDate(), QDate(1999, 9, 9));
        EXPECT_EQ(last.values[7].toTime(), QTime(11, 11, 11));
        // QDateTime compares moments in time, so a value read as local time would fail here
        // wherever the zone is not UTC.
        EXPECT_EQ(last.values[8].toDateTime(), QDateTime(QDate(2003, 6, 10), QTime(11, 11, 11), Qt::UTC));
        EXPECT_EQ(last.values[10].toBool(), true);
        EXPECT_TRUE(last.values[9].isNull());
        EXPECT_EQ(t.row(2).values[0].toString(), QString::fromUtf8("Fünfter Datensatz"));
        // Its third record holds a date before year 1: reported, not invented.
        EXPECT_TRUE(t.row(2).unreadable.contains(6));
        // The value is null just like an empty one; only the field index listed in unreadable
        // tells the two apart.
        EXPECT_TRUE(t.row(2).values[6].isNull());
    }
}

// Reads a 16-bit number stored low byte first: bytes 0x34 0x12 give 0x1234. The casts to quint8
// keep a byte above 0x7F from being sign-extended where char is signed.
quint16 u16(const QByteArray& b, int at)
{
    return quint16(quint8(b[at]) | (quint8(b[at + 1]) << 8));
}

// The counterpart of u16(): 30000 is 0x7530 and goes in as 0x30, 0x75. Bits above the sixteenth
// are dropped.
void putU16(QByteArray& b, int at, int value)
{
    b[at] = char(value & 0xFF);
    b[at + 1] = char((value >> 8) & 0xFF);
}

// A damaged copy of a written entries table.
struct Damage {
    const char* name;
    // Works in place on a copy of the good file, and may replace its contents altogether.
    std::function<void(QByteArray&)> apply;
    QString message; // part of the expected error after the file name
};

TEST(ParadoxTable, RefusesDamagedAndForeignFilesWithAClearMessage)
{
    const auto dir = newTestDir();
    const QString good = dir->filePath("good.DB");
    QList<WriterRow> rows;
    for (int i = 0; i < 300; ++i) // three data blocks
        rows.append({qint64(i + 1), QDate(2001, 1, 1), QByteArray("x"), WriterValue(), 1.0, 0.0, 1.0});
    writeParadoxFile(good, entriesFields(), rows);
    const QByteArray bytes = readBytes(good);
    // These header fields give the layout the damage cases rely on: block n starts at headerSize +
    // (n - 1) * blockSize, and its first two bytes hold the number of the next block.
    const int headerSize = u16(bytes, 2);
    const int blockSize = quint8(bytes[5]) * 1024;
    const int fileBlocks = u16(bytes, 0x0C);
    // The chain cases overwrite links in the first and second blocks, which must therefore exist.
    ASSERT_GE(fileBlocks, 3);
    // Two bytes per field start here, the type and then the size. Field index 2 thus has its size
    // at 0x78 + 5; raising it from 80 to 81 makes the sum 121 against a record of 120.
    constexpr int kFieldInfo = 0x78; // after the data header of a version 7 file

    const Damage cases[] = {
        {"empty", [](QByteArray& b) { b.clear(); }, "não é um arquivo de tabela Paradox"},
        {"text", [](QByteArray& b) { b = QByteArray("Nome;Endereco\nAlvorenta;Rua 1\n").repeated(20); },
         "não é um arquivo de tabela Paradox"},
        {"index_file", [](QByteArray& b) { b = readBytes(fixturePath("pxlib-typsammlung/TypSammlung.PX")); },
         "é um arquivo de índice Paradox"},
        {"memo_file", [](QByteArray& b) { b = readBytes(fixturePath("pxlib-typsammlung/TypSammlung.MB")); },
         "não é um arquivo de tabela Paradox"},
        {"cut_in_header", [](QByteArray& b) { b.truncate(200); }, "arquivo Paradox truncado (200 de"},
        {"cut_in_last_block", [](QByteArray& b) { b.chop(1); }, "arquivo Paradox truncado"},
        {"field_sizes_disagree", [](QByteArray& b) { b[kFieldInfo + 2 * 2 + 1] = char(81); },
         "os campos somam 121 bytes, o registro tem 120"},
        {"unknown_field_type", [](QByteArray& b) { b[kFieldInfo + 2 * 3] = char(0x30); },
         "descrição inválida do campo 4"},
        {"date_of_eight_bytes", [](QByteArray& b) { b[kFieldInfo + 2 * 1 + 1] = char(8); },
         "descrição inválida do campo 2"},
        {"no_fields", [](QByteArray& b) { putU16(b, 0x21, 0); }, "número de campos 0"},
        {"field_names_unterminated",
         [headerSize](QByteArray& b) {
             // Overwrites everything from the first field name to the end of the header, so that
             // no zero byte is left to end the name.
             const int names = b.indexOf("Nlancto");
             for (int i = names; i < headerSize; ++i)
                 b[i] = 'A';
         },
         "nome do campo 1 ilegível"},
        {"more_records_than_blocks", [](QByteArray& b) { putU16(b, 6, 30000); },
         QStringLiteral("30000 registros declarados em %1 blocos").arg(fileBlocks)},
        {"fewer_records_than_blocks", [](QByteArray& b) { putU16(b, 6, 299); },
         "o cabeçalho declara 299 registros, os blocos têm 300"},
        {"block_chain_loops", [headerSize, blockSize](QByteArray& b) { putU16(b, headerSize + blockSize, 1); },
         "cadeia de blocos inválida"},
        {"block_beyond_file", [=](QByteArray& b) { putU16(b, headerSize, fileBlocks + 1); },
         "cadeia de blocos inválida"},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir->filePath(QString::fromLatin1(c.name) + ".DB");
        QByteArray damaged = bytes;
        c.apply(damaged);
        writeBytes(path, damaged);
        try {
            const ParadoxTable t(path);
            // Rows are read as well because an error may come either from the constructor or from
            // row(); the test accepts both.
            for (int i = 0; i < t.recordCount(); ++i)
                t.row(i);
            ADD_FAILURE() << "no error";
        } catch (const ParadoxError& e) {
            EXPECT_TRUE(e.Message().startsWith(path + ": ")) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(c.message)) << e.Message().toStdString();
        }
    }
}

TEST(ParadoxTable, MissingFileOrFolderIsAnError)
{
    const auto dir = newTestDir();
    const struct {
        QString path;
        const char* message;
    } cases[] = {
        {dir->filePath("Movtos.DB"), "arquivo não encontrado"},
        {dir->path(), "não é um arquivo"},
    };
    for (const auto& c : cases) {
        try {
            ParadoxTable t(c.path);
            ADD_FAILURE() << c.path.toStdString();
        } catch (const ParadoxError& e) {
            // The whole message is compared here, with its final period, not just a part of it as
            // for the damaged files.
            EXPECT_EQ(e.Message(), c.path + ": " + QString::fromUtf8(c.message) + ".");
        }
    }
}

} // namespace
