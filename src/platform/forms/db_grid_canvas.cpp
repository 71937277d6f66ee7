/*
 * Draws for a cell-draw event with the canvas's own font and colours, applied to the painter only
 * when something is drawn.
 */
#include "platform/forms/db_grid_canvas.h"

#include <QFontMetrics>
#include <QPainter>

TCanvas::TCanvas(QPainter* painter, const QFont& font, const QColor& fontColor, const QColor& brushColor)
    : m_painter(painter), m_font(font), m_fontColor(fontColor), m_brushColor(brushColor)
{}

void TCanvas::FillRect(const QRect& rect)
{
    m_painter->fillRect(rect, m_brushColor);
}

void TCanvas::TextOut(int x, int y, const QString& text)
{
    m_painter->setFont(m_font);
    m_painter->setPen(m_fontColor);
    // drawText() takes the baseline, not the top: y 20 with an ascent of 11 draws at 31.
    m_painter->drawText(QPoint(x, y + QFontMetrics(m_font).ascent()), text);
}
