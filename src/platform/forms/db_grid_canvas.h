#pragma once
// The drawing surface a grid hands to its cell-draw event: the painter of
// the cell, with the font, font colour and brush (background) the grid chose
// for that cell (normal or selected). The event may change the font and its
// colour and draw over the cell the grid has just drawn.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

class TCanvas {
public:
    TCanvas(QPainter* painter, const QFont& font, const QColor& fontColor, const QColor& brushColor);

    const QFont& Font() const { return m_font; }
    void SetFont(const QFont& font) { m_font = font; }
    const QColor& FontColor() const { return m_fontColor; }
    void SetFontColor(const QColor& color) { m_fontColor = color; }
    const QColor& BrushColor() const { return m_brushColor; }

    // Fills the rectangle with the brush colour.
    void FillRect(const QRect& rect);
    // Writes the text in the font and font colour, its top left corner at
    // (x, y).
    void TextOut(int x, int y, const QString& text);

private:
    QPainter* m_painter; // the grid's, valid during the event only
    QFont m_font;
    QColor m_fontColor;
    QColor m_brushColor;
};
