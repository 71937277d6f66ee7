// A statement of 100,000 lines: the bar shows how far the reading has come
// while the worker reads, "Cancela" stops a reading under way at once and
// writes nothing, and the list asks only for the lines it shows, also when
// scrolled to the end.

#include "statement_window_fixture.h"

#include "app/main_window.h"
#include "statement_window/statement_grid.h"
#include "statement_window/statement_lines_model.h"

#include <QAction>
#include <QElapsedTimer>
#include <QIdentityProxyModel>
#include <QProgressBar>
#include <QSet>
#include <QTest>

namespace {

constexpr int kLines = 100'000;

// The rows a view asks for, as it asks.
class RowsAsked final : public QIdentityProxyModel {
public:
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (index.isValid())
            rows.insert(index.row());
        return QIdentityProxyModel::data(index, role);
    }
    // Mutable because data() is const; a set, so a row asked for many times counts once.
    mutable QSet<int> rows;
};

class BigStatement : public StatementWindowFixture {
protected:
    QString bigFile() const
    {
        QByteArray content = "Data;Descrição;Valor;Identificador\n";
        // The longest line takes 43 bytes, so 48 a line holds the whole file without growing the
        // buffer.
        content.reserve(kLines * 48);
        const QDate first(2001, 1, 1);
        for (int i = 0; i < kLines; ++i)
            content += first.addDays(i / 300).toString(QStringLiteral("dd/MM/yyyy")).toLatin1() + ";PAGAMENTO "
                       + QByteArray::number(i) + ";-" + QByteArray::number(1 + i % 997) + ",25;ID"
                       + QByteArray::number(i) + '\n';
        return writeStatement(QStringLiteral("grande.csv"), content);
    }
};

TEST_F(BigStatement, TheBarShowsTheReadingAndTheListAsksOnlyForTheLinesItShows)
{
    const QString path = bigFile();
    QList<int> values;
    picked = path;
    FPrin->ImportarExtrato1->trigger();
    ASSERT_FALSE(FExtrato.isNull());
    // Connected before the wait, so the values set while the worker reads are collected; those set
    // while the bar is hidden do not count.
    QObject::connect(FExtrato->ProgressBar1, &QProgressBar::valueChanged, [&](int value) {
        if (FExtrato->ProgressBar1->isVisible())
            values << value;
    });
    QElapsedTimer clock;
    clock.start();
    waitForReading();
    std::printf("statement of %d lines read and compared in %lld ms\n", kLines, qint64(clock.elapsed()));
    ASSERT_EQ(FExtrato->Lines1->rowCount(), kLines);
    EXPECT_TRUE(std::any_of(values.begin(), values.end(), [](int v) { return v > 0 && v < 1000; }))
        << "the bar went from the start to the end with nothing between";

    StatementGrid* grid = FExtrato->Grid1;
    // The proxy stands between the grid and the real model, so the grid's requests for data pass
    // through it and leave their row numbers behind.
    RowsAsked asked;
    asked.setSourceModel(FExtrato->Lines1);
    grid->setModel(&asked);
    grid->setFocus();
    grid->setCurrentIndex(asked.index(0, 0));
    settle();
    press(Qt::Key_End, Qt::ControlModifier);
    QTest::qWait(50);
    settle();
    EXPECT_EQ(grid->currentIndex().row(), kLines - 1);
    // The count takes in the first screen, the jump and the last screen together, so a grid that
    // walked through the rows between would go far over 200.
    EXPECT_LT(asked.rows.size(), 200) << "the list read lines it does not show";
    // `asked` is a local and goes at the end of the test, so the grid gets the window's own model
    // back first.
    grid->setModel(FExtrato->Lines1);
}

TEST_F(BigStatement, CancelaStopsAReadingUnderWayAndWritesNothing)
{
    picked = bigFile();
    FPrin->ImportarExtrato1->trigger();
    ASSERT_FALSE(FExtrato.isNull());
    // Without this the test could pass on a reading already finished, where Esc has nothing to
    // stop.
    ASSERT_TRUE(FExtrato->ProgressBar1->isVisible()) << "the reading is under way";
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(FExtrato, Qt::Key_Escape);
    EXPECT_LT(clock.elapsed(), 2000) << "the worker gives up at its next line";
    settle();
    EXPECT_TRUE(FExtrato.isNull());
    EXPECT_TRUE(storedEntries().isEmpty());
    EXPECT_TRUE(FPrin->isEnabled());
}

} // namespace
