/*
 * Draws a one-page PDF in memory: a frame and three lines of text on a page as large as the stamp.
 * Positions are computed in the writer's dots, ten to a point, from the size of the page it
 * reports. The text is fitted to the page: the height is shared equally among the lines, and a
 * line that is too wide is shortened.
 */
#include "signature_stamp.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {

constexpr int kResolution = 720; // dots per inch of the drawing: lines to a tenth of a point
constexpr double kPointsPerInch = 72.0;

QString momentText(const QDateTime& moment)
{
    const QDateTime local = moment.toLocalTime();
    // In minutes, with the sign written apart from the digits: an offset of -12600 seconds is -210
    // minutes and gives "UTC-03:30".
    const int offset = local.offsetFromUtc() / 60;
    return QStringLiteral("Em %1 às %2 (UTC%3%4:%5)")
        .arg(local.toString(QStringLiteral("dd/MM/yyyy")), local.toString(QStringLiteral("HH:mm:ss")),
             offset < 0 ? QStringLiteral("-") : QStringLiteral("+"))
        .arg(std::abs(offset) / 60, 2, 10, QChar('0'))
        .arg(std::abs(offset) % 60, 2, 10, QChar('0'));
}

} // namespace

QByteArray StampPdf(const StampText& text, const QSizeF& size)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer and painter live in an inner block because the PDF is only finished when they
        // are destroyed, the painter first. `pdf` is complete after that block.
        QPdfWriter writer(&buffer);
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        writer.setResolution(kResolution);
        writer.setCreator(QStringLiteral("Livro Caixa"));
        // ExactMatch keeps Qt from replacing the size by a standard one that is close to it.
        writer.setPageLayout(QPageLayout(QPageSize(size, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                                         QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter painter(&writer);
        const double dotsPerPoint = kResolution / kPointsPerInch;
        const QRectF page(0, 0, writer.width(), writer.height());

        QPen frame(Qt::black);
        frame.setWidthF(0.5 * dotsPerPoint);
        painter.setPen(frame);
        // Inset by a full line width, since the pen draws half its width outside the rectangle and
        // the page edge would cut it.
        painter.drawRect(page.adjusted(frame.widthF(), frame.widthF(), -frame.widthF(), -frame.widthF()));

        const QStringList lines = {QStringLiteral("Assinado digitalmente por %1").arg(text.signer),
                                   QStringLiteral("Certificado emitido por %1").arg(text.issuer),
                                   momentText(text.moment)};
        QFont font(QStringLiteral("Liberation Sans"));
        // Set in pixels, which are the writer's dots here: 8 points are 80 dots.
        font.setPixelSize(qRound(8 * dotsPerPoint));
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QFontMetricsF metrics(font);
        const double margin = 3 * dotsPerPoint;
        const double width = page.width() - 2 * margin;
        // A stamp 13 mm high has about 368 dots; less 60 for the margins, each of the three lines
        // gets about 103, enough for text of 80.
        const double step = (page.height() - 2 * margin) / lines.size();
        for (int i = 0; i < lines.size(); ++i) {
            const QRectF box(margin, margin + i * step, width, step);
            // A long signer or issuer name ends in an ellipsis and does not run over the frame.
            painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                             metrics.elidedText(lines[i], Qt::ElideRight, width));
        }
    }
    return pdf;
}
