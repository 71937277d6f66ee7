// "Gráficos..." as a person uses it: the menu item opens the chart of this
// year; each month's amounts in and out and its closing balance in the
// table below, the balances those of the book (brought up to date first);
// another year, or any period typed in the dates; each figure on hover;
// the chart saved as an image and as a PDF, a file that cannot be written
// said in a box.

#include "entries_fixture.h"

#include "app/main_window.h"
#include "charts/charts_window.h"
#include "charts/month_chart.h"
#include "message_box_script.h"
#include "window_wait.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/clock.h"
#include "platform/forms/mask_edit.h"
#include "platform/forms/save_file_dialog.h"
#include "platform/report/pdf_file.h"

#include <QAction>
#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QImage>
#include <QLineSeries>
#include <QProcess>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>

#include <functional>

namespace {

const QString kError = QStringLiteral("Alvorenta - Erro");

// The book holds eight entries around a today fixed in mid-2024. The running balance they give is
// what the tests check: 500,00 from the undated entry, 1.500,00 at the end of 2023, 884,56 after
// January, 884,86 after March, -12.342.944,04 after December, and 7,00 more in January 2025.
class Charts : public EntriesFixture {
protected:
    void SetUp() override
    {
        EntriesFixture::SetUp();
        openTables();
        // Pinned before a window opens, so that "this year" is 2024 whatever day the tests run.
        Clock::Pin(QDateTime(QDate(2024, 6, 15), QTime(10, 0)));
        addEntry(QDate(), QStringLiteral("Saldo trazido"), 500); // undated: first in date order
        addEntry(QDate(2023, 12, 20), QStringLiteral("Venda"), 1000);
        addEntry(QDate(2024, 1, 10), QStringLiteral("Venda"), 1234.56);
        addEntry(QDate(2024, 1, 31), QStringLiteral("Aluguel"), 0, 1850);
        // 0.10 + 0.20 is not exactly 0.30 in binary floating point; March must still read 0,30.
        addEntry(QDate(2024, 3, 2), QStringLiteral("Venda"), 0.10);
        addEntry(QDate(2024, 3, 2), QStringLiteral("Venda"), 0.20);
        addEntry(QDate(2024, 12, 31), QStringLiteral("Fornecedor"), 0, 12343828.90); // balance -12.342.944,04
        addEntry(QDate(2025, 1, 2), QStringLiteral("Venda"), 7);
    }
    void TearDown() override
    {
        // openCharts takes a non-null FGraficos as proof that the menu made the window, so a
        // pointer left over from an earlier test would satisfy that check wrongly.
        delete FGraficos;
        FGraficos = nullptr;
        delete FPrin;
        FPrin = nullptr;
        // The handler of the saving test captures a local of that test by reference, so it must
        // not stay installed once the test has ended.
        SetSaveFileHandler({});
        EntriesFixture::TearDown();
    }
    static void settle()
    {
        // Several passes, because handling one event may post others that are only due in a later
        // pass.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    void openCharts()
    {
        FPrin = MakeForm<TFPrin>();
        FPrin->Show();
        ASSERT_TRUE(WaitForActiveWindow(FPrin));
        // Opened by the menu action rather than made directly, so the action's connection is
        // tested as well.
        FPrin->Graficos1->trigger();
        ASSERT_NE(FGraficos, nullptr);
        ASSERT_TRUE(WaitForActiveWindow(FGraficos));
        settle();
    }
    // The table's rows as "mês|entradas|saídas|saldo".
    static QStringList rows()
    {
        // The Total row comes last, after the months, so a whole year gives 13 lines. item()
        // returns null for a cell that was never filled, so the table has to fill every cell, even
        // for a month without entries.
        QStringList lines;
        for (int r = 0; r < FGraficos->Grid1->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < FGraficos->Grid1->columnCount(); ++c)
                cells << FGraficos->Grid1->item(r, c)->text();
            lines << cells.join(u'|');
        }
        return lines;
    }
};

TEST_F(Charts, TheMenuShowsThisYearMonthByMonthWithTheBooksBalances)
{
    openCharts();
    EXPECT_EQ(FGraficos->SpinEdit1->value(), 2024);
    EXPECT_EQ(FGraficos->MaskEdit1->Text(), QStringLiteral("01/01/2024"));
    EXPECT_EQ(FGraficos->MaskEdit2->Text(), QStringLiteral("31/12/2024"));
    const QStringList shown = rows();
    // Twelve months and the Total.
    ASSERT_EQ(shown.size(), 13);
    EXPECT_EQ(shown[0], QStringLiteral("jan/2024|1.234,56|1.850,00|884,56"));
    EXPECT_EQ(shown[1], QStringLiteral("fev/2024|0,00|0,00|884,56")) << "a month without entries carries the balance";
    EXPECT_EQ(shown[2], QStringLiteral("mar/2024|0,30|0,00|884,86")) << "to the cent";
    EXPECT_EQ(shown[10], QStringLiteral("nov/2024|0,00|0,00|884,86"));
    EXPECT_EQ(shown[11], QStringLiteral("dez/2024|0,00|12.343.828,90|-12.342.944,04"));
    // Entradas and Saídas are sums over the months (1.234,56 + 0,30 and 1.850,00 + 12.343.828,90),
    // but the balance is the closing one of the last month, not a sum of balances.
    EXPECT_EQ(shown[12], QStringLiteral("Total|1.234,86|12.345.678,90|-12.342.944,04"));
    // The balances were brought up to date, as for the book.
    EXPECT_TRUE(balances().contains(QStringLiteral("7:-12.342.944,04")));

    // The chart: two bars a month, a line of the balances.
    const QList<QAbstractSeries*> series = FGraficos->Chart1->chart()->series();
    ASSERT_EQ(series.size(), 2);
    // The order is part of what is checked: bars first, balances second. A series of another type
    // makes qobject_cast give null, and the ASSERT below stops before it is used.
    const auto* bars = qobject_cast<QBarSeries*>(series[0]);
    const auto* line = qobject_cast<QLineSeries*>(series[1]);
    ASSERT_TRUE(bars && line);
    ASSERT_EQ(bars->barSets().size(), 2);
    EXPECT_EQ(bars->barSets()[0]->label(), QStringLiteral("Entradas"));
    // Set 0 is what came in, set 1 what went out; the index is the month counted from 0, so 11 is
    // December.
    EXPECT_DOUBLE_EQ(bars->barSets()[0]->at(0), 1234.56);
    EXPECT_DOUBLE_EQ(bars->barSets()[1]->at(11), 12343828.90);
    // One point a month: the Total row is not plotted.
    ASSERT_EQ(line->count(), 12);
    EXPECT_DOUBLE_EQ(line->at(0).y(), 884.56);
}

TEST_F(Charts, AnotherYearOrAnyPeriod)
{
    openCharts();
    FGraficos->SpinEdit1->setFocus();
    // The key alone changes the year; no button is pressed, so the table has to follow the spin
    // box by itself.
    QTest::keyClick(FGraficos->SpinEdit1, Qt::Key_Down); // 2023
    settle();
    ASSERT_EQ(rows().size(), 13);
    // 500,00 undated plus the 1.000,00 of 20/12/2023. The undated amount belongs to no month's
    // Entradas, yet January already closes with it.
    EXPECT_EQ(rows()[11], QStringLiteral("dez/2023|1.000,00|0,00|1.500,00")) << "the undated entry comes first";
    EXPECT_EQ(rows()[0], QStringLiteral("jan/2023|0,00|0,00|500,00"));

    FGraficos->MaskEdit1->SetText(QStringLiteral("15/01/2024"));
    FGraficos->MaskEdit2->SetText(QStringLiteral("02/01/2025"));
    QTest::mouseClick(FGraficos->BitBtn1, Qt::LeftButton);
    settle();
    const QStringList shown = rows();
    // The period touches thirteen months, January 2024 to January 2025, and the Total follows.
    ASSERT_EQ(shown.size(), 14);
    // The sale of 10/01 falls before the first day, so Entradas is 0,00; the balance still counts
    // it: 1.500,00 + 1.234,56 - 1.850,00 = 884,56.
    EXPECT_EQ(shown[0], QStringLiteral("jan/2024|0,00|1.850,00|884,56")) << "only what is dated in the period";
    EXPECT_EQ(shown[12], QStringLiteral("jan/2025|7,00|0,00|-12.342.937,04"));
}

TEST_F(Charts, DatesThatDoNotMakeAPeriodAreSaid)
{
    openCharts();
    const QString unread = QStringLiteral("Informe as duas datas do período, como 01/01/2024.");
    const QString reversed = QStringLiteral("Informe as duas datas do período, a primeira antes da segunda.");
    // Each case refers to one of the two messages above by reference, so those strings have to
    // outlive the table.
    const struct {
        const char* from;
        const char* to;
        const QString& said;
    } cases[] = {
        {"31/02/2024", "31/03/2024", unread}, {"", "01/02/2024", unread}, {"01/03/2024", "01/02/2024", reversed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        FGraficos->MaskEdit1->SetText(QString::fromUtf8(c.from));
        FGraficos->MaskEdit2->SetText(QString::fromUtf8(c.to));
        MessageBoxScript boxes;
        // The answer is set up before the click, since the box opens while the click is being
        // handled.
        boxes.Expect(c.said, kError, MB_OK | MB_ICONERROR);
        QTest::mouseClick(FGraficos->BitBtn1, Qt::LeftButton);
        boxes.Verify();
    }
    EXPECT_EQ(rows().size(), 13) << "the year shown stays";
}

// Qt Charts tells of the pointer over a bar or a point by the series'
// hovered signals; the window answers with the figure's tooltip. (The
// offscreen platform delivers no hover to a chart's items, so the signals
// stand for the pointer here.)
TEST_F(Charts, EachFigureShowsUnderThePointer)
{
    openCharts();
    QChart* chart = FGraficos->Chart1->chart();
    auto* bars = qobject_cast<QBarSeries*>(chart->series()[0]);
    auto* line = qobject_cast<QLineSeries*>(chart->series()[1]);
    // A bar is named by its set and the month's index, from 0. A point comes as a position on the
    // axis, which need not be a whole number: 2.1 has to be taken as 2, March, and 10.2 as 10,
    // November.
    const struct {
        std::function<void()> hover;
        const char* tip;
    } cases[] = {
        {[&] { emit bars->barSets()[1]->hovered(true, 0); }, "Saídas de jan/2024: 1.850,00"},
        {[&] { emit bars->barSets()[0]->hovered(true, 2); }, "Entradas de mar/2024: 0,30"},
        {[&] { emit line->hovered(QPointF(2.1, 884.86), true); }, "Saldo no fim de mar/2024: 884,86"},
        {[&] { emit line->hovered(QPointF(10.2, 884.86), true); }, "Saldo no fim de nov/2024: 884,86"},
        {[&] { emit bars->barSets()[1]->hovered(true, 11); }, "Saídas de dez/2024: 12.343.828,90"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip);
        c.hover();
        settle();
        EXPECT_EQ(QToolTip::text(), QString::fromUtf8(c.tip));
    }
    emit line->hovered(QPointF(2, 884.86), false);
    // Qt hides a tooltip a moment after being told to, so its going is polled every 20 ms, for
    // about 2 seconds at most.
    for (int waited = 0; QToolTip::isVisible() && waited < 2000; waited += 20)
        QTest::qWait(20);
    EXPECT_FALSE(QToolTip::isVisible()) << "the pointer left the point";
}

TEST_F(Charts, SavedAsAnImageOrAPdf)
{
    openCharts();
    QString asked;
    // The handler reads `asked` when it is called, so setting that variable before a click chooses
    // the file for that click. The same button then writes an image or a PDF according to the name
    // given.
    SetSaveFileHandler([&](const SaveFileRequest&) { return asked; });
    asked = dir.filePath(QStringLiteral("grafico.png"));
    QTest::mouseClick(FGraficos->BitBtn2, Qt::LeftButton);
    const QImage image(asked);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 1200);
    // 13 rows are the twelve months and the Total: the image must be taller than 560 + 312 = 872
    // pixels.
    EXPECT_GT(image.height(), 560 + 13 * 24) << "the chart and every month below it";

    asked = dir.filePath(QStringLiteral("grafico.pdf"));
    QTest::mouseClick(FGraficos->BitBtn2, Qt::LeftButton);
    QProcess text;
    // "-" sends the text to standard output. pdftotext has to be installed: if it cannot start,
    // waitForFinished returns false and the test stops here.
    text.start(QStringLiteral("pdftotext"), {asked, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(words.contains(QStringLiteral("dez/2024"))) << words.toStdString();
    EXPECT_TRUE(words.contains(QStringLiteral("-12.342.944,04"))) << words.toStdString();

    // Into a folder that is not there: said in a box, as the program's PDF
    // files say it, and nothing written.
    MessageBoxScript boxes;
    asked = dir.filePath(QStringLiteral("não existe/grafico.png"));
    boxes.Expect(QStringLiteral("Não foi possível gravar %1: verifique se a pasta existe e aceita gravação.")
                     .arg(QDir::toNativeSeparators(asked)),
                 kError, MB_OK | MB_ICONERROR);
    QTest::mouseClick(FGraficos->BitBtn2, Qt::LeftButton);
    asked = dir.filePath(QStringLiteral("não existe/grafico.pdf"));
    // A PdfFile that fails on the same path supplies the expected wording, so the window must show
    // the very error that class reports.
    PdfFile probe(asked);
    ASSERT_FALSE(probe.Begin());
    boxes.Expect(probe.ErrorText(), kError, MB_OK | MB_ICONERROR);
    QTest::mouseClick(FGraficos->BitBtn2, Qt::LeftButton);
    // Checked once for both failures, the image's and the PDF's.
    boxes.Verify();
    EXPECT_FALSE(QFile::exists(asked));
}

} // namespace
