/*
 * Paints the logo in code instead of loading a picture: a gradient background, stacks of coins
 * built up from drawCoin, then the lettering. It draws on a QPixmap, so the application object
 * must exist before SplashLogo is called.
 */
#include "app/splash_logo.h"

#include "platform/forms/fonts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace {

// One coin lying flat, seen at a slant: its edge, then its face with a rim.
void drawCoin(QPainter& p, QPointF centre, double width)
{
    const double height = width * 0.36;
    const double edge = width * 0.11;
    QRectF face(centre.x() - width / 2, centre.y() - height / 2, width, height);

    p.setPen(QPen(QColor(120, 80, 0), 1.2));
    p.setBrush(QColor(176, 124, 8));
    p.drawRect(QRectF(face.left(), face.center().y(), width, edge));
    p.drawEllipse(face.translated(0, edge));
    p.setPen(Qt::NoPen);
    // Without a pen, this covers the outlines that cross the edge where rectangle and ellipse
    // meet. The inset of 0.6, half the pen's 1.2, spares the side outlines.
    p.drawRect(QRectF(face.left() + 0.6, face.center().y(), width - 1.2, edge));

    QRadialGradient shine(face.center() - QPointF(width * 0.18, height * 0.2), width * 0.6);
    shine.setColorAt(0, QColor(255, 240, 150));
    shine.setColorAt(0.6, QColor(242, 190, 40));
    shine.setColorAt(1, QColor(205, 145, 15));
    p.setPen(QPen(QColor(140, 95, 0), 1.2));
    p.setBrush(shine);
    p.drawEllipse(face);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(185, 130, 10), 1));
    p.drawEllipse(face.adjusted(width * 0.1, height * 0.14, -width * 0.1, -height * 0.14));
}

// `base` is the centre of the lowest coin's face. Coins go from the bottom up, each covering part
// of the one below: at width 74 the step is 9.62, so nine coins put the top face 76.96 higher.
void drawStack(QPainter& p, QPointF base, int coins, double width)
{
    const double step = width * 0.13;
    for (int i = 0; i < coins; ++i)
        drawCoin(p, base - QPointF(0, i * step), width);
}

} // namespace

QPixmap SplashLogo()
{
    QPixmap logo(340, 250);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient sky(0, 0, 0, 250);
    sky.setColorAt(0, QColor(18, 42, 84));
    sky.setColorAt(1, QColor(40, 86, 140));
    p.fillRect(logo.rect(), sky);

    // Nearer coins come later and overlap those behind. All stay above row 200, where the splash
    // cuts the picture: the lowest, at 170 with width 70, ends near 190.
    drawStack(p, QPointF(62, 148), 9, 74);
    drawStack(p, QPointF(118, 156), 6, 64);
    drawStack(p, QPointF(90, 170), 3, 70);
    drawCoin(p, QPointF(40, 174), 50);

    p.setPen(QColor(250, 205, 60));
    p.setFont(ScreenFont(QStringLiteral("Times New Roman"), 26, true, true));
    p.drawText(QRectF(150, 40, 186, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Alvorenta"));
    p.setPen(QColor(225, 232, 245));
    p.setFont(ScreenFont(QStringLiteral("Arial"), 11, true));
    p.drawText(QRectF(154, 86, 182, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Sistemas contábeis"));
    p.setPen(QPen(QColor(250, 205, 60), 2));
    p.drawLine(QPointF(154, 112), QPointF(322, 112));
    p.setPen(QColor(225, 232, 245));
    p.setFont(ScreenFont(QStringLiteral("Arial"), 9));
    p.drawText(QRectF(154, 118, 182, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Escrituração do Livro Caixa\npara pequenas empresas"));
    // Ended here so that no painter is active on the pixmap when it is returned.
    p.end();
    return logo;
}
