/*
 * Draws the chart and its monthly figures as one sheet and writes that sheet to a file. SaveChart
 * picks the format from the path, and both branches end in drawSheet, so the image and the PDF
 * page share one layout measured in image pixels. sheetHeight serves the image size, the white
 * background and the PDF scale alike, so a row added in drawSheet needs its line counted there
 * too. Failures to write are raised as Exception for the caller to show.
 */
#include "charts/chart_export.h"

#include "platform/errors/errors.h"
#include "platform/forms/fonts.h"
#include "platform/report/pdf_file.h"
#include "platform/report/pdf_metadata.h"

#include <QChartView>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace {

// The sheet's size in pixels of the image: the chart above, one line per
// month, a title line and the total below.
constexpr int kWidth = 1200;
constexpr int kChartHeight = 560;
constexpr int kLine = 24;

const QString kAmountPattern = QStringLiteral("###,###,##0.00");

// The three extra lines are the heading, the total and a margin split in half above and below the
// rows. Twelve months give 560 + 24 * 15 = 920: the heading starts at 572, the total at 884,
// ending at 908, which leaves 12 pixels at the bottom.
int sheetHeight(const std::vector<EntriesMonth>& months)
{
    return kChartHeight + kLine * (int(months.size()) + 3);
}

[[noreturn]] void failed(const QString& path)
{
    throw Exception(QStringLiteral("Não foi possível gravar %1: verifique se a pasta existe e aceita gravação.")
                        .arg(QDir::toNativeSeparators(path)));
}

// The sheet on paper or in an image: its own white background and black
// text, whatever the desktop's theme.
void drawSheet(QPainter& painter, QChartView* chart, const std::vector<EntriesMonth>& months)
{
    painter.fillRect(QRect(0, 0, kWidth, sheetHeight(months)), Qt::white);
    chart->render(&painter, QRectF(0, 0, kWidth, kChartHeight), QRect(), Qt::KeepAspectRatio);
    painter.setPen(Qt::black);
    QFont font = MsSansSerif(15);
    const int columns[] = {40, 420, 700, 980, kWidth - 40}; // left edges, and the right edge
    const auto row = [&](int y, const QString& month, const QString& in, const QString& out, const QString& balance) {
        painter.setFont(font);
        painter.drawText(QRect(columns[0], y, columns[1] - columns[0], kLine), Qt::AlignLeft | Qt::AlignVCenter, month);
        const QString amounts[] = {in, out, balance};
        // Each amount is right-aligned to a point 20 pixels before the next column: the first box
        // runs from 420 to 680.
        for (int i = 0; i < 3; ++i)
            painter.drawText(QRect(columns[i + 1], y, columns[i + 2] - columns[i + 1] - 20, kLine),
                             Qt::AlignRight | Qt::AlignVCenter, amounts[i]);
    };
    int y = kChartHeight + kLine / 2;
    font.setBold(true);
    row(y, QStringLiteral("Mês"), QStringLiteral("Entradas"), QStringLiteral("Saídas"),
        QStringLiteral("Saldo no fim do mês"));
    font.setBold(false);
    Money in, out;
    for (const EntriesMonth& m : months) {
        y += kLine;
        row(y, MonthName(m.first), m.in.Format(kAmountPattern), m.out.Format(kAmountPattern),
            m.balance.Format(kAmountPattern));
        in += m.in;
        out += m.out;
    }
    y += kLine;
    font.setBold(true);
    // The balance is a running figure, so the total row repeats the last month's instead of adding
    // them up. Without months the cell stays blank, as back() needs at least one element.
    row(y, QStringLiteral("Total"), in.Format(kAmountPattern), out.Format(kAmountPattern),
        months.empty() ? QString() : months.back().balance.Format(kAmountPattern));
}

// Through the program's PDF file: it appears whole, or an earlier file of
// the name stays as it was, and its document info is the program's.
void savePdf(QChartView* chart, const std::vector<EntriesMonth>& months, const QString& path)
{
    PdfFile file(path);
    if (!file.Begin())
        throw Exception(file.ErrorText());
    ReportDocument document;
    document.title = QStringLiteral("Gráficos");
    document.creator = QStringLiteral("Livro Caixa");
    const PdfMetadata metadata = MetadataOf(document, QDateTime::currentDateTimeUtc());
    {
        // The writer holds a pointer to the file, so this block ends it before Commit finishes the
        // file.
        QPdfWriter pdf(&file);
        pdf.setTitle(metadata.title);
        pdf.setCreator(metadata.creator);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(12, 12, 12, 12),
                                      QPageLayout::Millimeter));
        QPainter painter;
        if (!painter.begin(&pdf)) {
            // Discard comes first because failed() throws and does not return.
            file.Discard();
            failed(path);
        }
        const QRect page = painter.viewport();
        // The smaller ratio makes the sheet fit both ways. A4 inside its margins is 273 by 186 mm,
        // about 1.47 wide to high, and a twelve-month sheet of 1200 by 920 is about 1.30, so there
        // the height decides.
        const double scale = std::min(double(page.width()) / kWidth, double(page.height()) / sheetHeight(months));
        painter.scale(scale, scale);
        drawSheet(painter, chart, months);
        painter.end();
    }
    if (!file.Commit(metadata))
        throw Exception(file.ErrorText());
}

} // namespace

void SaveChart(QChartView* chart, const std::vector<EntriesMonth>& months, const QString& path)
{
    if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        savePdf(chart, months, path);
        return;
    }
    // A new QImage has undefined pixels; the white fill in drawSheet covers them because both take
    // their size from kWidth and sheetHeight.
    QImage image(kWidth, sheetHeight(months), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawSheet(painter, chart, months);
    // Painting has to be finished before the image is saved.
    painter.end();
    if (!image.save(path, "PNG"))
        failed(path);
}
