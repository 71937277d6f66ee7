// What the entries window shows can be read with the desktop's fonts, wider
// than the design's: each grid's columns inside the grid with the amounts
// whole, the title, the status line's longest message, labels clear of
// their boxes.

#include "entries_window_fixture.h"

#include "readable_layout.h"
#include "platform/forms/db_grid.h"
#include "platform/forms/db_text.h"
#include "platform/forms/title_panel.h"

#include <QLabel>
#include <QScrollBar>

namespace {

using Readable = EntriesWindowFixture;

TEST_F(Readable, EveryGridShowsItsLastColumnAndItsAmountsWhole)
{
    // The widest amounts a user can type, either sign, and a balance as wide.
    constexpr double kLargest = 99999999999.99;
    addEntry(QDate(2001, 5, 15), QStringLiteral("Aluguel"), 0, 1850);
    addEntry(QDate(2001, 5, 15), QStringLiteral("Venda"), kLargest + 1850, 0);     // balance 99.999.999.999,99
    addEntry(QDate(2001, 5, 15), QStringLiteral("Fornecedor"), 0, kLargest);       // balance 0,00
    addEntry(QDate(2001, 5, 15), QStringLiteral("Outro fornecedor"), 0, kLargest); // -99.999.999.999,99
    openWindow();
    const struct {
        int tab;
        TDBGrid* grid;
        int firstAmount; // the amount columns run from here to the last
    } grids[] = {{0, FLancamento->DBGrid1, 4}, {1, FLancamento->DBGrid2, 4}, {3, FLancamento->DBGrid3, 4}};
    for (const auto& g : grids) {
        SCOPED_TRACE(g.tab);
        showTab(g.tab);
        const int last = g.grid->model()->columnCount() - 1;
        EXPECT_LE(g.grid->columnViewportPosition(last) + g.grid->columnWidth(last), g.grid->viewport()->width());
        EXPECT_EQ(g.grid->horizontalScrollBar()->maximum(), 0) << "nothing to scroll to";
        QStringList amounts;
        for (int row = 0; row < g.grid->model()->rowCount(); ++row) {
            for (int column = g.firstAmount; column <= last; ++column) {
                const QString text = cell(g.grid, row, column);
                amounts << text;
                EXPECT_LE(g.grid->fontMetrics().horizontalAdvance(text) + 4, g.grid->columnWidth(column))
                    << text.toStdString();
            }
        }
        EXPECT_TRUE(amounts.contains(QStringLiteral("1.850,00")));
        EXPECT_TRUE(amounts.contains(QStringLiteral("99.999.999.999,99")));
        if (g.tab == 1) {
            EXPECT_TRUE(amounts.contains(QStringLiteral("-99.999.999.999,99")));
            // The current entry's balance above the grid, the widest one.
            const QString balance = FLancamento->DBText2->Caption();
            EXPECT_EQ(balance, QStringLiteral("-99.999.999.999,99"));
            EXPECT_LE(FLancamento->DBText2->fontMetrics().horizontalAdvance(balance),
                      FLancamento->DBText2->contentsRect().width());
        }
    }
}

TEST_F(Readable, TitleStatusLineAndLabels)
{
    openWindow();
    EXPECT_TRUE(TitleShowsWhole(FLancamento->Panel1)) << "Manutenção de Lançamento";
    // Compared as joined text rather than as a count, so that a failure prints the labels
    // concerned.
    EXPECT_EQ(HiddenLabels(FLancamento).join(u'|').toStdString(), "");
    const char* const messages[] = {
        "Alvorenta - Controle de Lançamento", "Este é o primeiro Lançamento",
        "Este é o último Lançamento",         "Lançamento cancelado e editado com sucesso",
        "Lançamento salvo com sucesso",       "O Lançamento foi excluido com sucesso",
        "Lançamento inserido com sucesso",    "Saldos calculados com sucesso",
        "Totais realizados com sucesso",
    };
    const QLabel* line = FLancamento->Label7;
    // Each message is measured in the label's font without being shown, which spares bringing the
    // window into every state that produces one. fromUtf8 matters for the accented letters, which
    // take more than one byte each.
    for (const char* message : messages)
        EXPECT_LE(line->fontMetrics().horizontalAdvance(QString::fromUtf8(message)), line->contentsRect().width())
            << message;
}

} // namespace
