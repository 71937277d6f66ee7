// The entries window's other tabs, driven as a person would: the balances
// with their coloured dates, the daily totals, the cash book for a period;
// and what typed text that does not convert does to the current entry.

#include "window_wait.h"
#include "entries_window_fixture.h"

#include "build_wait.h"

#include "entries/daily_totals.h"
#include "message_box_script.h"
#include "platform/forms/application.h"
#include "platform/forms/db_edit.h"
#include "platform/forms/db_grid.h"
#include "platform/forms/db_text.h"
#include "platform/forms/mask_edit.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/speed_button.h"
#include "platform/report/qr_label.h"
#include "platform/report/qr_preview.h"
#include "data/table_layouts.h"
#include "platform/report/page_store.h"
#include "platform/report/quick_rep.h"
#include "platform/table/session.h"
#include "reports/cash_book_report.h"
#include "reports/sheet_record.h"
#include "reports/preview_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QSpinBox>
#include <QTest>

namespace {

enum Tab { kSearchTab = 0, kBalancesTab = 1, kReportTab = 2, kTotalsTab = 3 };

class OtherTabs : public EntriesWindowFixture {
protected:
    static QString status() { return FLancamento->Label7->text(); }
};

// The colour of the text in a cell of a grid: of the cell's pixels, the one
// farthest from the cell's background.
QColor ink(TDBGrid* grid, int row, int column)
{
    const QImage image = grid->viewport()->grab().toImage();
    const QRect rect = grid->visualRect(grid->model()->index(row, column)).adjusted(1, 1, -1, -1);
    const QColor background = image.pixelColor(rect.topLeft());
    QColor farthest = background;
    int best = -1;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int distance = std::abs(c.red() - background.red()) + std::abs(c.green() - background.green())
                                 + std::abs(c.blue() - background.blue());
            if (distance > best) {
                best = distance;
                farthest = c;
            }
        }
    }
    return farthest;
}

bool isRed(const QColor& c)
{
    return c.red() > 180 && c.green() < 90 && c.blue() < 90;
}

bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 40;
}

bool isBlack(const QColor& c)
{
    return c.red() < 90 && c.green() < 90 && c.blue() < 90;
}

TEST_F(OtherTabs, BalancesOfTheTwoEntryExampleWithBlackAndRedDates)
{
    addEntry(QDate(2001, 5, 10), QStringLiteral("Aluguel"), 0, 100); // 1, later
    addEntry(QDate(2001, 5, 2), QStringLiteral("Vendas"), 100, 30);  // 2, earlier
    openWindow();
    showTab(kBalancesTab);
    EXPECT_EQ(status(), QStringLiteral("Saldos calculados com sucesso"));
    EXPECT_FALSE(FLancamento->ProgressBar2->isVisible());
    TDBGrid* grid = FLancamento->DBGrid2;
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(cell(grid, 0, 6), QStringLiteral("70,00"));
    EXPECT_EQ(cell(grid, 1, 6), QStringLiteral("-30,00"));
    EXPECT_EQ(FLancamento->DBText2->Caption(), QStringLiteral("-30,00")) << "the cash at hand";
    EXPECT_EQ(tab2Nav(), QStringLiteral("1100"));
    const QColor earlier = ink(grid, 0, 1);
    const QColor later = ink(grid, 1, 1);
    EXPECT_TRUE(isBlack(earlier)) << earlier.name().toStdString();
    EXPECT_TRUE(isRed(later)) << later.name().toStdString();
    EXPECT_FALSE(isRed(ink(grid, 1, 6))) << "only the date is coloured";
}

// A balance of exactly 0 leaves the date in the colour the grid chose, as in
// the other columns; a positive one is black even on the selected row.
// Selecting the tab starts the recomputation, which never returns to the
// event loop; its progress bar must paint all the same.
TEST_F(OtherTabs, TheProgressBarPaintsWhileTheBalancesAreComputed)
{
    for (int i = 0; i < 600; ++i)
        addEntry(QDate(2001, 1, 1).addDays(i % 300), QStringLiteral("e"), 1);
    openWindow();
    struct PaintCounter : QObject {
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
        int paints = 0;
    } counter;
    FLancamento->ProgressBar2->installEventFilter(&counter);
    showTab(kBalancesTab);
    FLancamento->ProgressBar2->removeEventFilter(&counter);
    EXPECT_GE(counter.paints, 10);
    EXPECT_EQ(status(), QStringLiteral("Saldos calculados com sucesso"));
}

TEST_F(OtherTabs, AZeroBalanceKeepsTheGridsColour)
{
    addEntry(QDate(2001, 5, 1), QStringLiteral("Entrada"), 30);
    addEntry(QDate(2001, 5, 2), QStringLiteral("Saída"), 0, 30); // balance 0
    addEntry(QDate(2001, 5, 3), QStringLiteral("Troco"), 5);     // 5,00, current after the recomputation
    openWindow();
    showTab(kBalancesTab);
    TDBGrid* grid = FLancamento->DBGrid2;
    EXPECT_TRUE(isBlack(ink(grid, 2, 1)));
    EXPECT_FALSE(isBlack(ink(grid, 2, 2))) << "the selected row's other cells";
    clickRow(grid, 1);
    EXPECT_TRUE(near(ink(grid, 1, 1), ink(grid, 1, 2)))
        << ink(grid, 1, 1).name().toStdString() << " " << ink(grid, 1, 2).name().toStdString();
    EXPECT_TRUE(isBlack(ink(grid, 2, 1)));
    EXPECT_EQ(tab2Nav(), QStringLiteral("1111"));
}

TEST_F(OtherTabs, AnUnsavedChangeIsSavedBeforeTheBalances)
{
    addEntry(QDate(2001, 5, 1), QStringLiteral("Aluguel"), 0, 100);
    openWindow();
    FLancamento->DBEdit4->selectAll();
    type(FLancamento->DBEdit4, QStringLiteral("250,5"));
    showTab(kBalancesTab);
    EXPECT_EQ(storedEntries(), QStringList{QStringLiteral("1|01/05/2001|Aluguel||250,5|100")});
    EXPECT_EQ(FLancamento->DBText2->Caption(), QStringLiteral("150,50"));
}

TEST_F(OtherTabs, BalancesOfAnEmptyTable)
{
    openWindow();
    showTab(kBalancesTab);
    EXPECT_EQ(status(), QStringLiteral("Saldos calculados com sucesso"));
    EXPECT_EQ(tab2Nav(), QStringLiteral("1100"));
}

TEST_F(OtherTabs, DailyTotalsListTodayAndThePreviousDayEachTimeTheTabShows)
{
    addEntry(QDate(2001, 5, 15), QStringLiteral("Vendas"), 50, 20);
    addEntry(QDate(2001, 5, 14), QStringLiteral("Luz"), 0, 10);
    openWindow();
    showTab(kTotalsTab);
    const auto rows = [] {
        QStringList out;
        TDBGrid* grid = FLancamento->DBGrid3;
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                cells << cell(grid, r, c);
            out << cells.join(u'|');
        }
        return out;
    };
    const QStringList expected = {
        QStringLiteral("1|15/05/2001|Vendas||50,00|20,00|30,00"),
        QStringLiteral("|15/05/2001|") + kCreditLine + QStringLiteral("|TOTAL =>|50,00|20,00|30,00"),
        QStringLiteral("2|14/05/2001|Luz||0,00|10,00|-10,00"),
        QStringLiteral("|14/05/2001|") + kCreditLine + QStringLiteral("|TOTAL =>|0,00|10,00|-10,00"),
    };
    EXPECT_EQ(rows(), expected);
    EXPECT_EQ(FLancamento->ProgressBar1->value(), 100);
    EXPECT_EQ(status(), QStringLiteral("Totais realizados com sucesso"));
    showTab(kSearchTab);
    showTab(kTotalsTab);
    EXPECT_EQ(rows(), expected);
}

// "Visualiza" of the report tab runs the cash book for the period typed and
// leaves the window open; its period filter stays on the search tab's grid
// until the tab is selected again, whatever the window's activations do.
TEST_F(OtherTabs, VisualizaShowsTheCashBookOfThePeriod)
{
    Application->CreateForm(FRelLancamento);
    addEntry(QDate(2001, 3, 5), QStringLiteral("Março"), 10);
    addEntry(QDate(2001, 4, 5), QStringLiteral("Abril"), 20);
    openWindow();
    showTab(kReportTab);
    type(FLancamento->MaskEdit1, QStringLiteral("01042001"));
    type(FLancamento->MaskEdit2, QStringLiteral("30042001"));
    FLancamento->BitBtn1->click();
    ASSERT_NE(FVisualiza, nullptr);
    ASSERT_TRUE(WaitForBuild(*FVisualiza->QRPreview1->QRPrinter()));
    EXPECT_EQ(FRelLancamento->QRLabel9->Caption(), QStringLiteral("01/04/2001"));
    EXPECT_EQ(FRelLancamento->QRLabel10->Caption(), QStringLiteral("30/04/2001"));
    EXPECT_TRUE(FLancamento->isVisible());
    EXPECT_EQ(FTabelas->LancamentoTbl->RecordCount(), 1);

    FVisualiza->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FVisualiza = nullptr;
    FLancamento->activateWindow();
    ASSERT_TRUE(WaitForActiveWindow(FLancamento));
    settle();
    EXPECT_TRUE(FTabelas->LancamentoTbl->Filtered());
    showTab(kSearchTab);
    EXPECT_FALSE(FTabelas->LancamentoTbl->Filtered());
    EXPECT_EQ(FLancamento->DBGrid1->model()->rowCount(), 2);
    FRelLancamento = nullptr;
}

// The report tab proposes the sheet after the last one printed, numbers the
// book from the sheet in its box, and proposes again once a print of the
// book has gone through.
TEST_F(OtherTabs, ReportTabNumbersTheBookFromTheNextSheet)
{
    Application->CreateForm(FRelLancamento);
    addEntry(QDate(2001, 4, 5), QStringLiteral("Abril"), 20);
    RecordLastPrintedSheet(Session.AliasPath(kTablesAlias), 12);
    openWindow();
    showTab(kReportTab);
    EXPECT_EQ(FLancamento->SpinEdit1->value(), 13);

    FLancamento->SpinEdit1->setValue(20);
    type(FLancamento->MaskEdit1, QStringLiteral("01042001"));
    type(FLancamento->MaskEdit2, QStringLiteral("30042001"));
    FLancamento->BitBtn1->click();
    ASSERT_NE(FVisualiza, nullptr);
    TQRPrinter* store = FVisualiza->QRPreview1->QRPrinter();
    ASSERT_TRUE(WaitForBuild(*store));
    EXPECT_EQ(store->Texts(1).front().text, QStringLiteral("Página 20"));
    EXPECT_EQ(FLancamento->SpinEdit1->value(), 20) << "a preview prints nothing";

    {
        MessageBoxScript boxes; // the offer to close the period printed, declined
        boxes.Expect(
            QStringLiteral("O livro caixa até 30/04/2001 foi impresso. Deseja fechar o período até 30/04/2001, "
                           "para que os lançamentos fiquem como impressos?"),
            QStringLiteral("Alvorenta - Confirmação"), MB_YESNO | MB_ICONQUESTION, IDNO);
        FRelLancamento->QuickRep1->DoAfterPrint(store); // as a print that went through does
    }
    EXPECT_EQ(FLancamento->SpinEdit1->value(), 21);
    FVisualiza->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FVisualiza = nullptr;
    FRelLancamento = nullptr;
}

// Text that does not convert, typed or pasted into the current entry and
// saved: the field's own message, the entry still in edit, nothing stored.
TEST_F(OtherTabs, BadInputIsRefusedWithTheFieldsMessage)
{
    addEntry(QDate(2001, 5, 1), QStringLiteral("Aluguel"), 0, 300);
    openWindow();
    const QStringList stored = storedEntries();
    const QString title = QFileInfo(Application->ExeName()).completeBaseName();
    const struct {
        TDBEdit* TFLancamento::*box;
        const char* text;
        bool paste;
        const char* message;
    } cases[] = {
        {&TFLancamento::DBEdit2, "31022024", false, "'31/02/2024' não é uma data válida"},
        {&TFLancamento::DBEdit2, "99999999", false, "'99/99/9999' não é uma data válida"},
        {&TFLancamento::DBEdit4, "12,3,4", false, "'12,3,4' não é um número válido"},
        {&TFLancamento::DBEdit6, "abc", true, "'abc' não é um número válido"},
        // Past the limit a double loses the cents: refused, with the limit named.
        {&TFLancamento::DBEdit4, "123456789012345,678", false,
         "'123456789012345,678' não pode ser guardado até o centavo: o valor deve ficar entre "
         "-999.999.999.999,99 e 999.999.999.999,99"},
        {&TFLancamento::DBEdit6, "-1000000000000", false,
         "'-1000000000000' não pode ser guardado até o centavo: o valor deve ficar entre "
         "-999.999.999.999,99 e 999.999.999.999,99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        click(FLancamento->SpeedButton5); // cancel and edit: the last case's text goes
        ASSERT_FALSE(FLancamento->DBEdit2->Modified());
        TDBEdit* box = FLancamento->*c.box;
        box->setFocus();
        box->selectAll();
        if (c.paste) {
            QApplication::clipboard()->setText(QString::fromUtf8(c.text));
            box->paste(); // what Ctrl+V and the box's menu do
        } else {
            QTest::keyClicks(box, QString::fromUtf8(c.text));
        }
        MessageBoxScript boxes;
        boxes.Expect(QString::fromUtf8(c.message), title, MB_OK | MB_ICONERROR);
        click(FLancamento->SpeedButton6);
        boxes.Verify();
        EXPECT_EQ(FTabelas->LancamentoTbl->State(), TDataSetState::dsEdit);
        EXPECT_EQ(storedEntries(), stored);
    }
}

// Letters cannot be typed into an amount, and a history longer than the
// field is cut to its 80 characters as it is pasted.
TEST_F(OtherTabs, AmountsRefuseLettersAndHistoriesStopAtEightyCharacters)
{
    addEntry(QDate(2001, 5, 1), QStringLiteral("Aluguel"), 0, 300);
    openWindow();
    type(FLancamento->DBEdit4, QStringLiteral("abc"));
    EXPECT_EQ(FLancamento->DBEdit4->Text(), QString());
    EXPECT_EQ(FTabelas->LancamentoTbl->State(), TDataSetState::dsBrowse) << "nothing was typed";

    const QString longHistory = QString(40, u'a') + QString(41, u'b');
    FLancamento->DBEdit3->setFocus();
    FLancamento->DBEdit3->selectAll();
    QApplication::clipboard()->setText(longHistory);
    QTest::keyClick(FLancamento->DBEdit3, Qt::Key_V, Qt::ControlModifier);
    click(FLancamento->SpeedButton6);
    EXPECT_EQ(status(), QStringLiteral("Lançamento salvo com sucesso"));
    EXPECT_EQ(storedEntries(),
              QStringList{QStringLiteral("1|01/05/2001|") + longHistory.left(80) + QStringLiteral("|||300")});
}

} // namespace
