// A large unfiltered order is read a screenful first and the rest later (in
// idle slices or when needed). Whatever is done to the table before the rest
// is read, it must show exactly the rows, the order and the current row that
// reading the whole order at once gives. The reference is a table with a
// filter every row passes, whose order is always read whole.

#include "platform/table/idle_work.h"
#include "platform/table/storage_fault.h"
#include "small_disk.h"
#include "table_fixture.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <functional>
#include <vector>

namespace {

const QString kAll = QStringLiteral("Nlancto >= 0");

// The order by row number, read position by position as a grid does.
std::vector<qint64> byPosition(TTable& t)
{
    std::vector<qint64> numbers;
    TField* number = t.FieldByName(QStringLiteral("Nlancto"));
    for (int p = 0; p < t.RowCount(); ++p) {
        const TTable::RowScope row(t, p);
        numbers.push_back(number->AsInteger());
    }
    return numbers;
}

// The order by row number, walked with Next from the first row.
std::vector<qint64> byMoves(TTable& t)
{
    std::vector<qint64> numbers;
    TField* number = t.FieldByName(QStringLiteral("Nlancto"));
    for (t.First(); !t.Eof(); t.Next())
        numbers.push_back(number->AsInteger());
    return numbers;
}

class OrderInPartsTest : public TableFixture {
protected:
    static constexpr int kRows = 20000; // more than the first screenful and one slice

    // Rows with repeated histories in mixed case and accents, some without
    // history and some undated (empty first keys, more than a screenful of
    // undated ones), so that every order has ties and empty parts.
    void fill(const QString& file)
    {
        const std::shared_ptr<TableFile> f = TableFile::open(file, {kTestPassword});
        f->beginBulkLoad();
        const QStringList words{QStringLiteral("Água"),  QStringLiteral("agua"),  QStringLiteral("Zinco"),
                                QStringLiteral("frete"), QStringLiteral("Frete"), QString()};
        for (int i = 0; i < kRows; ++i) {
            const QVariant date = i % 50 < 3 ? QVariant() : QVariant(QDate(2020, 1, 1).addDays((i * 7919) % 900));
            const QString history = words[i % words.size()].isEmpty()
                                        ? QString()
                                        : words[i % words.size()] + u' ' + QString::number((i * 104729) % 613);
            Record row{QVariant(),
                       date,
                       history.isEmpty() ? QVariant() : QVariant(history),
                       QVariant(),
                       QVariant(double(i % 97)),
                       QVariant(),
                       QVariant()};
            f->insertRow(row);
        }
        f->endBulkLoad();
    }

    // A new folder with a copy of one filled entries file (closed: the
    // copy holds every row).
    QString filledFolder()
    {
        const QString filled = dir.filePath(QStringLiteral("filled.DB"));
        if (!QFile::exists(filled)) {
            TableFile::create(filled, EntriesSchema(), kTestPassword);
            fill(filled);
        }
        const QString folder = dir.filePath(QString::number(++m_folders));
        EXPECT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(QFile::copy(filled, QDir(folder).filePath(QStringLiteral("Movtos.DB"))));
        return folder;
    }

    // With the filter, the order is always read whole.
    static std::unique_ptr<TTable> tableOn(const QString& folder, const QString& index, const QString& filter)
    {
        auto t = std::make_unique<TTable>();
        t->SetDatabaseName(folder);
        t->SetTableName(QStringLiteral("Movtos.DB"));
        t->SetIndexName(index);
        t->SetFilter(filter);
        t->SetFiltered(!filter.isEmpty());
        t->Open();
        return t;
    }

private:
    int m_folders = 0;
};

// A key to search for in the table's order, beyond its first screenful.
QString keyText(const TTable& t, int which)
{
    if (t.IndexName() == QLatin1String("Hstorico"))
        return which == 0 ? QStringLiteral("Zin") : QStringLiteral("frete 5");
    if (t.IndexName() == QLatin1String("MovData"))
        return which == 0 ? QStringLiteral("15/06/2021") : QStringLiteral("03/03/2020");
    return which == 0 ? QStringLiteral("15000") : QStringLiteral("777");
}

struct Case {
    const char* what;
    std::function<void(TTable&)> act;            // done to the partial table right after it opened
    std::function<void(TTable&)> reference = {}; // done to the reference; empty: the same
};

TEST_F(OrderInPartsTest, GivesTheRowsAndCurrentRowOfTheWholeRead)
{
    const std::vector<Case> cases{
        {"nothing", [](TTable&) {}},
        {"move to the end", [](TTable& t) { t.Last(); }},
        {"move to the end, then back",
         [](TTable& t) {
             t.Last();
             t.Prior();
             t.Prior();
         }},
        {"a row far beyond the first screen", [](TTable& t) { t.MoveTo(t.RecordCount() - 7); }},
        {"next past the first screen",
         [](TTable& t) {
             for (int i = 0; i < 300; ++i)
                 t.Next();
         }},
        {"locate a key beyond the first screen", [](TTable& t) { t.FindNearest(keyText(t, 0)); }},
        {"find a key", [](TTable& t) { t.FindKey(keyText(t, 1)); }},
        {"insert before the rest is read", [](TTable& t) { addEntry(t, "05/05/2021", "mmm inserido"); }},
        {"delete before the rest is read",
         [](TTable& t) {
             t.MoveTo(10);
             t.Delete();
         }},
        {"edit a key before the rest is read",
         [](TTable& t) {
             t.MoveTo(3);
             t.Edit();
             t.FieldByName(QStringLiteral("Historico"))->SetAsString(QStringLiteral("zzz"));
             t.FieldByName(QStringLiteral("Data"))->SetAsString(QStringLiteral("01/01/2030"));
             t.Post();
         }},
        {"another index, the current row kept",
         [](TTable& t) {
             t.MoveTo(200);
             t.SetIndexName(QStringLiteral("MovData"));
         }},
        {"back to the first index",
         [](TTable& t) {
             t.SetIndexName(QStringLiteral("MovData"));
             t.SetIndexName(QStringLiteral("Hstorico"));
         }},
        {"a filter on and off",
         [](TTable& t) {
             t.MoveTo(100);
             t.SetFilter(QStringLiteral("VrEntrada > 50"));
             t.SetFiltered(true);
             t.Next();
             t.SetFiltered(false);
         },
         [](TTable& t) {
             t.MoveTo(100);
             t.SetFilter(QStringLiteral("VrEntrada > 50"));
             t.Next();
             t.SetFilter(kAll);
         }},
        {"the rest read while idle", [](TTable&) { FinishIdleWork(); }},
        {"close and open",
         [](TTable& t) {
             t.Close();
             t.Open();
         }},
    };
    for (const QString& index : {QStringLiteral("Hstorico"), QStringLiteral("MovData"), QString()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (index.isEmpty() ? "row numbers" : qPrintable(index)) << ": " << c.what);
            // Two files alike, one for each table, new for each case.
            auto whole = tableOn(filledFolder(), index, kAll);
            auto parts = tableOn(filledFolder(), index, QString());
            ASSERT_EQ(parts->RecordCount(), whole->RecordCount());
            c.act(*parts);
            (c.reference ? c.reference : c.act)(*whole);
            EXPECT_EQ(parts->RecNo(), whole->RecNo());
            EXPECT_EQ(number(*parts), number(*whole));
            EXPECT_EQ(parts->Bof(), whole->Bof());
            EXPECT_EQ(parts->Eof(), whole->Eof());
            ASSERT_EQ(parts->RecordCount(), whole->RecordCount());
            EXPECT_EQ(byPosition(*parts), byPosition(*whole));
            EXPECT_EQ(byMoves(*parts), byMoves(*whole));
        }
    }
}

// A write through another table while this one has read its first rows only:
// this one keeps the rows it would have read whole before the write, as a
// table does until it is refreshed.
TEST_F(OrderInPartsTest, AnotherTablesWriteFindsTheOrderAsItWas)
{
    const QString folder = filledFolder();
    auto whole = tableOn(folder, QStringLiteral("Hstorico"), kAll);
    auto parts = tableOn(folder, QStringLiteral("Hstorico"), QString());
    auto other = tableOn(folder, QStringLiteral("Hstorico"), QString());
    addEntry(*other, "01/02/2021", "aaa primeiro");
    other->MoveTo(5000);
    other->Edit();
    other->FieldByName(QStringLiteral("Historico"))->SetAsString(QStringLiteral("aab movido"));
    other->Post();
    EXPECT_EQ(byPosition(*parts), byPosition(*whole));
    EXPECT_EQ(byMoves(*parts), byMoves(*whole));
    parts->Refresh();
    whole->Refresh();
    EXPECT_EQ(byMoves(*parts), byMoves(*whole));
}

// Rows another table posted in a batch that never reached the disk: the
// roll-back leaves the partly read order as the whole read of the file gives.
TEST_F(OrderInPartsTest, RollBackOfAnotherTablesRows)
{
    const QString folder = dir.filePath(QStringLiteral("small"));
    ASSERT_TRUE(QDir().mkpath(folder));
    SmallDisk disk(folder);
    const QString file = QDir(folder).filePath(QStringLiteral("Movtos.DB"));
    TableFile::create(file, EntriesSchema(), kTestPassword);
    fill(file);
    const auto on = [&](const QString& filter) { return tableOn(folder, QStringLiteral("Hstorico"), filter); };
    auto writer = on(QString());
    addEntry(*writer, "01/02/2021", "aaa nunca gravado");
    auto parts = on(QString()); // sees the row not yet committed
    disk.Fill();
    EXPECT_THROW(writer->Commit(), EStorageError);
    disk.Free();
    auto whole = on(kAll);
    EXPECT_EQ(parts->RecordCount(), whole->RecordCount());
    EXPECT_EQ(byPosition(*parts), byPosition(*whole));
    EXPECT_EQ(byMoves(*parts), byMoves(*whole));
}

} // namespace
