/*
 * Builds a chart with two bar sets for the amounts and a line for the balance, each kind on its
 * own vertical scale. One loop over the months fills the series and collects the extremes, from
 * which fitAxis then sets the two ranges. Bars and line share the month axis, and a month's index
 * in the vector is its position there. The same index comes back from the hover signals, where it
 * picks the month whose text FigureText puts in the tooltip.
 */
#include "charts/month_chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCursor>
#include <QLineSeries>
#include <QPalette>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

const QString kAmountPattern = QStringLiteral("###,###,##0.00");

// Fills with a meaning of their own, told apart on a light or a dark
// background alike; every text takes the palette's colours.
const QColor kInColour(46, 139, 87);
const QColor kOutColour(192, 57, 43);
const QColor kBalanceColour(41, 98, 255);

void colourAxis(QValueAxis* axis, const QPalette& palette)
{
    axis->setLabelsBrush(palette.text());
    axis->setTitleBrush(palette.text());
    axis->setGridLineColor(palette.color(QPalette::Mid));
    axis->setLinePenColor(palette.color(QPalette::Text));
    axis->setLabelFormat(QStringLiteral("%.0f"));
}

// Room above and below the figures, so that no bar or point touches the
// frame; zero always shows.
void fitAxis(QValueAxis* axis, double low, double high)
{
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
    // At least ten units tall: whole-number labels that differ.
    const double margin = std::max((high - low) * 0.08, 10.0);
    // The lower end gets a margin only when something is negative; otherwise the axis starts
    // exactly at zero and the bars stand on it. Figures from 0 to 1000 give 0 to 1080, and from
    // -500 to 1000 the margin is 120, giving -620 to 1120. With all figures zero the range is 0 to
    // 10.
    axis->setRange(low < 0 ? low - margin : 0, high + margin);
    // Works on the range just set, widening it to round tick values, so it has to come after
    // setRange.
    axis->applyNiceNumbers();
}

} // namespace

QString FigureText(const EntriesMonth& month, MonthFigure figure)
{
    switch (figure) {
    case MonthFigure::In:
        return QStringLiteral("Entradas de %1: %2").arg(MonthName(month.first), month.in.Format(kAmountPattern));
    case MonthFigure::Out:
        return QStringLiteral("Saídas de %1: %2").arg(MonthName(month.first), month.out.Format(kAmountPattern));
    case MonthFigure::Balance:
        return QStringLiteral("Saldo no fim de %1: %2")
            .arg(MonthName(month.first), month.balance.Format(kAmountPattern));
    }
    // Reached only with a value outside the enumeration.
    return {};
}

QChart* NewMonthChart(const std::vector<EntriesMonth>& months, const QPalette& palette)
{
    auto* chart = new QChart();
    chart->setBackgroundBrush(palette.base());
    chart->setBackgroundPen(QPen(palette.color(QPalette::Mid)));
    chart->setTitleBrush(palette.text());
    chart->legend()->setLabelBrush(palette.text());
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setLocalizeNumbers(true);
    chart->setAnimationOptions(QChart::NoAnimation);

    auto* in = new QBarSet(QStringLiteral("Entradas"));
    auto* out = new QBarSet(QStringLiteral("Saídas"));
    in->setColor(kInColour);
    out->setColor(kOutColour);
    in->setBorderColor(kInColour);
    out->setBorderColor(kOutColour);
    auto* balance = new QLineSeries();
    balance->setName(QStringLiteral("Saldo no fim do mês"));
    balance->setPen(QPen(kBalanceColour, 2));
    balance->setPointsVisible(true);
    QStringList names;
    // Starting from zero keeps zero in both ranges and gives usable limits when there are no
    // months. Only the balance tracks a low, as the amounts' axis is fitted from zero.
    double barsHigh = 0, balanceLow = 0, balanceHigh = 0;
    for (size_t i = 0; i < months.size(); ++i) {
        const EntriesMonth& m = months[i];
        in->append(m.in.AsFloat());
        out->append(m.out.AsFloat());
        // A category axis centres its categories on whole numbers, so x = i puts the point in the
        // middle of that month's pair of bars.
        balance->append(double(i), m.balance.AsFloat());
        names << AxisMonthName(m.first);
        barsHigh = std::max({barsHigh, m.in.AsFloat(), m.out.AsFloat()});
        balanceLow = std::min(balanceLow, m.balance.AsFloat());
        balanceHigh = std::max(balanceHigh, m.balance.AsFloat());
    }
    auto* bars = new QBarSeries();
    bars->append(in);
    bars->append(out);
    chart->addSeries(bars);
    chart->addSeries(balance);

    auto* monthsAxis = new QBarCategoryAxis();
    monthsAxis->append(names);
    monthsAxis->setLabelsBrush(palette.text());
    monthsAxis->setLinePenColor(palette.color(QPalette::Text));
    monthsAxis->setGridLineVisible(false);
    // From the thirteenth month on the labels are turned upright to save width.
    if (months.size() > 12)
        monthsAxis->setLabelsAngle(-90);
    chart->addAxis(monthsAxis, Qt::AlignBottom);
    auto* amountsAxis = new QValueAxis();
    amountsAxis->setTitleText(QStringLiteral("Entradas e saídas"));
    colourAxis(amountsAxis, palette);
    fitAxis(amountsAxis, 0, barsHigh);
    chart->addAxis(amountsAxis, Qt::AlignLeft);
    auto* balanceAxis = new QValueAxis();
    balanceAxis->setTitleText(QStringLiteral("Saldo"));
    colourAxis(balanceAxis, palette);
    // The two vertical scales differ, so their grid lines would not coincide; only the left axis
    // draws them.
    balanceAxis->setGridLineVisible(false);
    fitAxis(balanceAxis, balanceLow, balanceHigh);
    chart->addAxis(balanceAxis, Qt::AlignRight);
    // attachAxis works only once both the series and the axis belong to the chart, hence after the
    // addSeries and addAxis calls. Both series share monthsAxis, which keeps the points over their
    // bars.
    bars->attachAxis(monthsAxis);
    bars->attachAxis(amountsAxis);
    balance->attachAxis(monthsAxis);
    balance->attachAxis(balanceAxis);

    // Captures a copy of the months, because the chart outlives this call and the caller may
    // replace its vector. An index outside the months hides the tooltip, just as the pointer
    // leaving does.
    const auto tip = [months](MonthFigure figure, int index, bool on) {
        if (!on || index < 0 || size_t(index) >= months.size()) {
            QToolTip::hideText();
            return;
        }
        QToolTip::showText(QCursor::pos(), FigureText(months[size_t(index)], figure));
    };
    // With the chart as context object, the connections end when the chart is deleted.
    QObject::connect(in, &QBarSet::hovered, chart, [tip](bool on, int i) { tip(MonthFigure::In, i, on); });
    QObject::connect(out, &QBarSet::hovered, chart, [tip](bool on, int i) { tip(MonthFigure::Out, i, on); });
    QObject::connect(balance, &QLineSeries::hovered, chart, [tip](const QPointF& point, bool on) {
        // The hover may fall between two points, so x is rounded to the nearest month: 2.4 gives
        // index 2 and 2.6 gives 3.
        tip(MonthFigure::Balance, int(std::lround(point.x())), on);
    });
    return chart;
}
