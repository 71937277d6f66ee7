/*
 * Lets the user pick a period and shows its monthly figures as a chart and a table. Both ways of
 * choosing, the year box and the two dates, end in show(), which loads the months into m_months,
 * replaces the chart and refills the grid. m_months is the state everything shares: FormShow tests
 * it to see whether anything was loaded, and saving passes it on with the chart, so the file
 * matches what is on screen. The controls are parented to the window and the signals are connected
 * last, once all of them exist.
 */
#include "charts/charts_window.h"

#include "charts/chart_export.h"
#include "charts/month_chart.h"
#include "platform/errors/errors.h"
#include "platform/forms/accessible_names.h"
#include "platform/forms/application.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/clock.h"
#include "platform/forms/handlers.h"
#include "platform/forms/layout_parts.h"
#include "platform/forms/mask_edit.h"
#include "platform/forms/save_file_dialog.h"
#include "platform/forms/screen.h"
#include "platform/forms/window_settings.h"
#include "platform/table/date_text.h"
#include "window_behaviours/captions.h"
#include "window_behaviours/help_key.h"
#include "window_behaviours/open_window.h"

#include <QChart>
#include <QChartView>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

TFGraficos* FGraficos = nullptr;

namespace {

const QString kError = QStringLiteral("Alvorenta - Erro");
const QString kAmountPattern = QStringLiteral("###,###,##0.00");

// Makes one table cell, with amounts to the right and names to the left. The caller hands it to
// the grid with setItem, which takes ownership.
QTableWidgetItem* cell(const QString& text, bool amount)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignVCenter | (amount ? Qt::AlignRight : Qt::AlignLeft));
    return item;
}

} // namespace

TFGraficos::TFGraficos()
{
    SetCaption(kProgramCaption);
    SetSystemMenuAndCloseOnly(this);
    resize(800, 600);
    CentreOnScreen(this);

    auto* period = new QHBoxLayout();
    Label1 = new QLabel(QStringLiteral("Ano :"), this);
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setRange(1900, 2999);
    // The value is set before valueChanged is connected further down, so building the window does
    // not load any entries; FormShow does that.
    SpinEdit1->setValue(Clock::Today().year());
    Label2 = new QLabel(QStringLiteral("De :"), this);
    MaskEdit1 = NewDateEdit(this, QRect());
    Label3 = new QLabel(QStringLiteral("até :"), this);
    MaskEdit2 = NewDateEdit(this, QRect());
    BitBtn1 = NewBitBtn(this, QRect(), QStringLiteral("&Mostrar"), TBitBtnKind::bkOK);
    BitBtn1->SetDefault(true);
    NameByLabel(Label1, SpinEdit1);
    NameByLabel(Label2, MaskEdit1);
    NameByLabel(Label3, MaskEdit2);
    // The boxes take the width their text needs in the font in use.
    const int dateWidth = MaskEdit1->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12;
    MaskEdit1->setFixedWidth(dateWidth);
    MaskEdit2->setFixedWidth(dateWidth);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, SpinEdit1, Label2, MaskEdit1, Label3, MaskEdit2})
        period->addWidget(w);
    period->addSpacing(12);
    period->addWidget(BitBtn1);
    period->addStretch(1);

    Chart1 = new QChartView(this);
    Chart1->setRenderHint(QPainter::Antialiasing);
    Chart1->setAccessibleName(QStringLiteral("Gráfico de entradas, saídas e saldo por mês"));
    Chart1->setMinimumHeight(260);
    // Only the four columns are fixed here; fillGrid sets the number of rows each time a period is
    // shown.
    Grid1 = new QTableWidget(0, 4, this);
    Grid1->setHorizontalHeaderLabels({QStringLiteral("Mês"), QStringLiteral("Entradas"), QStringLiteral("Saídas"),
                                      QStringLiteral("Saldo no fim do mês")});
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->verticalHeader()->hide();
    Grid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Grid1->setAccessibleName(QStringLiteral("Entradas, saídas e saldo por mês"));

    auto* buttons = new QHBoxLayout();
    BitBtn2 = NewBitBtn(this, QRect(), QStringLiteral("S&alvar..."), TBitBtnKind::bkCustom);
    BitBtn3 = NewBitBtn(this, QRect(), QStringLiteral("&Sair"), TBitBtnKind::bkClose);
    BitBtn3->SetCancel(true);
    buttons->addWidget(BitBtn2);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn3);

    auto* window = new QVBoxLayout(this);
    window->addLayout(period);
    // The stretch factors share spare height 3 to 2 between chart and table.
    window->addWidget(Chart1, 3);
    window->addWidget(Grid1, 2);
    window->addLayout(buttons);

    Connect(SpinEdit1, &QSpinBox::valueChanged, this, &TFGraficos::SpinEdit1Change);
    Connect(BitBtn1, &TBitBtn::clicked, this, &TFGraficos::BitBtn1Click);
    Connect(BitBtn2, &TBitBtn::clicked, this, &TFGraficos::BitBtn2Click);
    Connect(BitBtn3, &TBitBtn::clicked, this, &TFGraficos::BitBtn3Click);
    SetHelpChapter(this, QStringLiteral("graficos.html"));
}

// The first showing shows the year: the one proposed, or the one picked.
void TFGraficos::FormShow()
{
    Screen->SetCursor(crDefault);
    // Months already loaded are kept, so opening the window again shows the last period without a
    // new query.
    if (m_months.empty())
        SpinEdit1Change();
    SpinEdit1->setFocus();
}

void TFGraficos::SpinEdit1Change()
{
    // The date boxes follow the year, so pressing BitBtn1 straight afterwards repeats the same
    // period. It does not work the other way: dates typed by hand leave the year box as it is.
    const int year = SpinEdit1->value();
    MaskEdit1->SetText(DateToStr(QDate(year, 1, 1)));
    MaskEdit2->SetText(DateToStr(QDate(year, 12, 31)));
    show(QDate(year, 1, 1), QDate(year, 12, 31));
}

// Checks the typed dates in two steps: text that cannot be converted raises EConvertError, and
// dates that convert may still be invalid or in the wrong order. Either way the chart, the table
// and m_months stay untouched. Equal dates pass, which gives a period of one day.
void TFGraficos::BitBtn1Click()
{
    QDate from, to;
    try {
        from = StrToDate(MaskEdit1->Text());
        to = StrToDate(MaskEdit2->Text());
    } catch (const EConvertError&) {
        Application->MessageBox(QStringLiteral("Informe as duas datas do período, como 01/01/2024."), kError,
                                MB_OK | MB_ICONERROR);
        return;
    }
    if (!from.isValid() || !to.isValid() || from > to) {
        Application->MessageBox(QStringLiteral("Informe as duas datas do período, a primeira antes da segunda."),
                                kError, MB_OK | MB_ICONERROR);
        return;
    }
    show(from, to);
}

void TFGraficos::show(const QDate& from, const QDate& to)
{
    const BusyCursor busy;
    // If loading raises an exception, the assignment does not happen and the earlier months stay
    // together with the earlier chart and table. The new chart is built only after this line.
    m_months = EntriesByMonth(from, to);
    QChart* chart = NewMonthChart(m_months, palette());
    chart->setTitle(QStringLiteral("Entradas, saídas e saldo de %1 a %2").arg(DateToStr(from), DateToStr(to)));
    // setChart hands ownership of the old chart back to the caller, so it must be deleted here or
    // each new period would leak one. It is deleted only after the view has let go of it. On the
    // first call this is the empty chart that QChartView made for itself.
    QChart* previous = Chart1->chart();
    Chart1->setChart(chart);
    delete previous;
    fillGrid();
}

void TFGraficos::fillGrid()
{
    // One row per month plus the total. Going from a year to three months shrinks the grid from 13
    // rows to 4; the rows cut off lose their items, and setItem replaces those in the rows that
    // remain.
    Grid1->setRowCount(int(m_months.size()) + 1);
    Money in, out;
    for (size_t i = 0; i < m_months.size(); ++i) {
        const EntriesMonth& m = m_months[i];
        Grid1->setItem(int(i), 0, cell(MonthName(m.first), false));
        Grid1->setItem(int(i), 1, cell(m.in.Format(kAmountPattern), true));
        Grid1->setItem(int(i), 2, cell(m.out.Format(kAmountPattern), true));
        Grid1->setItem(int(i), 3, cell(m.balance.Format(kAmountPattern), true));
        in += m.in;
        out += m.out;
    }
    // Rows count from zero, so the number of months is also the index of the total row: 12 months
    // fill rows 0 to 11 and the total goes in row 12.
    const int total = int(m_months.size());
    Grid1->setItem(total, 0, cell(QStringLiteral("Total"), false));
    Grid1->setItem(total, 1, cell(in.Format(kAmountPattern), true));
    Grid1->setItem(total, 2, cell(out.Format(kAmountPattern), true));
    // The last month's balance stands for the whole period, since running balances cannot be added
    // up; it is blank when there are no months.
    Grid1->setItem(total, 3, cell(m_months.empty() ? QString() : m_months.back().balance.Format(kAmountPattern), true));
}

// Saves what was shown last, not the dates typed since. The ending of the chosen name decides the
// format inside SaveChart, so the dialog's filter is not passed on. An empty path means there is
// nothing to save.
void TFGraficos::BitBtn2Click()
{
    const QString path =
        AskSaveFileName({QStringLiteral("Salvar o gráfico"), QDir::home().filePath(QStringLiteral("grafico.png")),
                         QStringLiteral("Imagem PNG (*.png);;Documento PDF (*.pdf)"), QStringLiteral("png")});
    if (path.isEmpty())
        return;
    try {
        SaveChart(Chart1, m_months, path);
    } catch (const Exception& e) {
        // A failed save is only reported: the window stays open with its chart, and the user can
        // try another folder.
        Application->MessageBox(e.Message(), kError, MB_OK | MB_ICONERROR);
    }
}

void TFGraficos::BitBtn3Click()
{
    Close();
}
