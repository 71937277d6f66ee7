// The history's model reads the records a page at a time, only those the
// grid shows: ten years of records open and scroll without reading them all.

#include "closing_windows/change_records_model.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A million records made up on demand; counts what it is asked.
struct MadeUpRecords {
    qint64 total = 1000000;
    int counts = 0;
    QList<qint64> pagesRead; // the offsets asked for

    ChangeRecordsModel::CountReader count()
    {
        return [this] {
            ++counts;
            return total;
        };
    }
    ChangeRecordsModel::PageReader page()
    {
        return [this](qint64 offset, int limit) {
            pagesRead << offset;
            QList<ChangeRecord> records;
            for (qint64 id = offset + 1; id <= std::min(total, offset + limit); ++id) {
                ChangeRecord record;
                record.id = id;
                record.moment = QStringLiteral("2025-04-02T10:15:03-03:00");
                record.user = QStringLiteral("ana");
                record.host = QStringLiteral("caixa1");
                record.action = QStringLiteral("alteração");
                record.entry = id % 7 == 0 ? 0 : id;
                record.before = QStringLiteral("antes %1").arg(id);
                record.after = QStringLiteral("depois %1").arg(id);
                record.detail = QString();
                records << record;
            }
            return records;
        };
    }
};

QString shown(const ChangeRecordsModel& model, int row, int column)
{
    return model.data(model.index(row, column), Qt::DisplayRole).toString();
}

TEST(ChangeRecordsModel, CountsFirstAndReadsOnlyThePagesShown)
{
    MadeUpRecords records;
    ChangeRecordsModel model;
    model.SetSource(records.count(), records.page());
    EXPECT_EQ(model.rowCount(), 1000000);
    EXPECT_EQ(records.counts, 1);
    EXPECT_TRUE(records.pagesRead.isEmpty());

    // The last record: one page, the one that holds it.
    EXPECT_EQ(shown(model, 999999, 4), "antes 1000000");
    EXPECT_EQ(records.pagesRead, QList<qint64>{999936});
    // Its neighbours come from the page already read.
    EXPECT_EQ(shown(model, 999998, 5), "depois 999999");
    EXPECT_EQ(records.pagesRead.size(), 1);
}

TEST(ChangeRecordsModel, ShowsEachRecordAsAPersonReadsIt)
{
    MadeUpRecords records;
    records.total = 10;
    ChangeRecordsModel model;
    model.SetSource(records.count(), records.page());
    ASSERT_EQ(model.columnCount(), 7);
    const struct {
        int column;
        const char* header;
        const char* text; // of record 7, which names no entry
    } cases[] = {
        {0, "Momento", "02/04/2025 10:15:03 -03:00"},
        {1, "Usuário", "ana@caixa1"},
        {2, "Ação", "alteração"},
        {3, "Lançamento", ""},
        {4, "Antes", "antes 7"},
        {5, "Depois", "depois 7"},
        {6, "Detalhe", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(model.headerData(c.column, Qt::Horizontal, Qt::DisplayRole).toString(), c.header);
        EXPECT_EQ(shown(model, 6, c.column), c.text) << c.header;
    }
    EXPECT_EQ(shown(model, 5, 3), "6");
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
}

// A few pages are kept: going back to a page seen a moment ago reads
// nothing, a page left long ago is read again.
TEST(ChangeRecordsModel, KeepsTheLastPagesSeen)
{
    MadeUpRecords records;
    ChangeRecordsModel model;
    model.SetSource(records.count(), records.page());
    const int page = ChangeRecordsModel::kPageRows;
    for (int i = 0; i < 20; ++i)
        shown(model, i * page, 0);
    ASSERT_EQ(records.pagesRead.size(), 20);
    shown(model, 19 * page + 1, 0);
    shown(model, 13 * page + 1, 0);
    EXPECT_EQ(records.pagesRead.size(), 20);
    shown(model, 0, 0);
    EXPECT_EQ(records.pagesRead.size(), 21);
    EXPECT_EQ(records.pagesRead.last(), 0);
}

// A filter applied anew forgets what was read and counts again.
TEST(ChangeRecordsModel, ANewSourceReadsAnew)
{
    MadeUpRecords records;
    ChangeRecordsModel model;
    model.SetSource(records.count(), records.page());
    shown(model, 0, 4);
    records.total = 3;
    model.SetSource(records.count(), records.page());
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(shown(model, 2, 4), "antes 3");
    EXPECT_EQ(records.pagesRead, (QList<qint64>{0, 0}));
}

// A grid on a million records shows its first rows and its last ones at
// once, reading a page or two each time.
TEST(ChangeRecordsModel, AGridScrollsAMillionRecordsReadingFewPages)
{
    MadeUpRecords records;
    ChangeRecordsModel model;
    QTableView grid;
    grid.verticalHeader()->hide();
    grid.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid.resize(700, 400);
    QElapsedTimer clock;
    clock.start();
    model.SetSource(records.count(), records.page());
    grid.setModel(&model);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QApplication::processEvents();
    grid.scrollToBottom();
    QApplication::processEvents();
    grid.repaint();
    const qint64 elapsed = clock.elapsed();
    EXPECT_LE(records.pagesRead.size(), 4);
    EXPECT_TRUE(records.pagesRead.contains(0));
    EXPECT_TRUE(records.pagesRead.contains(999936));
    EXPECT_LT(elapsed, 2000);
    RecordProperty("milliseconds", QString::number(elapsed).toStdString());
}

} // namespace
