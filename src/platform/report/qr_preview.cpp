/*
 * Paints one page of a shared page store into a scrollable viewport. The page's size, its origin
 * and the scroll ranges all derive from the zoom and the store's paper size, so a new zoom, store
 * or viewport size recomputes the ranges. The store's page-count signal only asks for a repaint;
 * paintEvent then finds out whether the wanted page exists yet.
 */
#include "platform/report/qr_preview.h"

#include "platform/report/page_store.h"
#include "platform/report/report_units.h"

#include <QPainter>
#include <QScrollBar>

namespace {

constexpr int kMinZoom = 2;
constexpr int kMaxZoom = 2000;
const QColor kDesk(128, 128, 128); // around the page

} // namespace

TQRPreview::TQRPreview(QWidget* parent) : QAbstractScrollArea(parent)
{
    horizontalScrollBar()->setTracking(true);
    verticalScrollBar()->setTracking(true);
    viewport()->setAutoFillBackground(false);
}

TQRPreview::~TQRPreview()
{
    release();
}

void TQRPreview::SetQRPrinter(TQRPrinter* printer)
{
    // Setting the store already shown keeps its connection and its running build, and only goes
    // back to page 1.
    if (printer != m_printer.get()) {
        release();
        if (printer) {
            // The store must already be owned by a shared_ptr, or shared_from_this throws.
            m_printer = printer->shared_from_this();
            connect(printer, &TQRPrinter::PageCountChanged, viewport(), qOverload<>(&QWidget::update));
        }
    }
    m_pageNumber = 1;
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    updateScrollBars();
    viewport()->update();
}

void TQRPreview::SetPageNumber(int number)
{
    if (!m_printer || number < 1 || number > m_printer->PageCount() || number == m_pageNumber)
        return;
    m_pageNumber = number;
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void TQRPreview::SetZoom(int percent)
{
    if (percent < kMinZoom || percent > kMaxZoom)
        return;
    m_zoom = percent;
    updateScrollBars();
    viewport()->update();
}

QSize TQRPreview::PageSizeOnScreen() const
{
    const QSizeF paper = m_printer ? m_printer->PaperSize() : QSizeF(215.9, 279.4);
    return QSize(qRound(paper.width() * pixelsPerMm()), qRound(paper.height() * pixelsPerMm()));
}

QPoint TQRPreview::PageOrigin() const
{
    const QSize page = PageSizeOnScreen();
    const QSize room = viewport()->size();
    // A page narrower than the viewport is centred, otherwise the scroll value shifts it left: 816
    // pixels wide in 1000 starts at 92, and in 600 scrolled by 50 it starts at -50.
    const int x = page.width() < room.width() ? (room.width() - page.width()) / 2 : -horizontalScrollBar()->value();
    const int y = page.height() < room.height() ? (room.height() - page.height()) / 2 : -verticalScrollBar()->value();
    return QPoint(x, y);
}

void TQRPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), kDesk);
    // Page 1 is selected before the build has delivered it; until then only the desk is painted.
    if (!m_printer || m_pageNumber > m_printer->PageCount())
        return;
    const QRect page(PageOrigin(), PageSizeOnScreen());
    painter.fillRect(page, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(page.topLeft());
    // The shift comes before the scale because the origin is in pixels; from here on the painter
    // works in millimetres from the paper's corner.
    painter.scale(pixelsPerMm(), pixelsPerMm());
    m_printer->PaintPage(painter, m_pageNumber);
}

void TQRPreview::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void TQRPreview::scrollContentsBy(int, int)
{
    viewport()->update();
}

void TQRPreview::release()
{
    if (!m_printer)
        return;
    // The connection was made with the viewport as receiver, so the viewport must be named here
    // too.
    disconnect(m_printer.get(), nullptr, viewport(), nullptr);
    if (m_printer->Building())
        m_printer->Cancel();
    m_printer.reset();
}

void TQRPreview::updateScrollBars()
{
    const QSize page = PageSizeOnScreen();
    const QSize room = viewport()->size();
    // The range is 0 when the page fits, which is when PageOrigin centres it; 816 pixels in 600
    // give 0 to 216.
    horizontalScrollBar()->setRange(0, qMax(0, page.width() - room.width()));
    horizontalScrollBar()->setPageStep(room.width());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, qMax(0, page.height() - room.height()));
    verticalScrollBar()->setPageStep(room.height());
    verticalScrollBar()->setSingleStep(20);
}

double TQRPreview::pixelsPerMm() const
{
    return kScreenPixelsPerMm * m_zoom / 100.0;
}
