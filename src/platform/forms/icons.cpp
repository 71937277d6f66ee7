/*
 * Renders button and window pictures from vector shapes. A picture function hands a drawing
 * routine to drawn, which runs it at once on a transparent pixmap and wraps the result in a QIcon,
 * so nothing is cached and a second call paints again. Shapes are laid one over another, so the
 * order of the calls decides what stays visible, and pen and brush hold until they are set again.
 * Colours that go through onButtons depend on the palette at the moment of the call: an icon
 * already made does not change with the theme. The Qt application object must exist first, because
 * pixmaps and the palette need it.
 */
#include "platform/forms/icons.h"

#include "platform/forms/readable_colour.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace {

// Draws a picture on a 32 x 32 grid, rendered at 64 x 64 pixels so that it
// stays sharp on the larger toolbar buttons.
QIcon drawn(const std::function<void(QPainter&)>& paint)
{
    QPixmap pixmap(64, 64);
    // A new pixmap has undefined contents; without this fill the area around the shapes would show
    // garbage instead of the button.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here one unit is two pixels: a pen of width 5 paints 10 pixels wide, and the point (16,
    // 16) is the centre of the pixmap.
    painter.scale(2.0, 2.0);
    paint(painter);
    // Painting is ended before the pixmap is copied into the icon, so no painter is still active
    // on it.
    painter.end();
    return QIcon(pixmap);
}

// A glyph's own colour, or the nearest of its hue that stands out from the
// theme's buttons: the designed one on a light palette, a lighter one under
// a dark palette (the navy arrows turn light blue).
QColor onButtons(const QColor& designed)
{
    return ReadableOn(designed, QGuiApplication::palette().color(QPalette::Button), kGlyphContrast);
}

// Worked out on each call, not kept in a constant, so that it follows the palette in force when an
// icon is made.
QColor navy()
{
    return onButtons(QColor(0, 0, 128));
}

QPen pen(const QColor& colour, double width)
{
    // Round caps reach half the width past the end points, so shapes need that margin inside the
    // 32 units: the check mark's lowest point at y = 25 with width 5 reaches 27.5.
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A solid triangle pointing left (dx < 0) or right, with its tip at x.
void triangle(QPainter& p, double x, double dx)
{
    QPainterPath path;
    path.moveTo(x, 16);
    path.lineTo(x - dx, 7);
    path.lineTo(x - dx, 25);
    path.closeSubpath();
    p.fillPath(path, navy());
}

// One coin seen from above at a slant: its dark edge, then its bright face.
void coin(QPainter& p, double x, double y)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 120, 0));
    p.drawEllipse(QRectF(x, y + 2.5, 18, 7));
    // Fills the side between the widest lines of the two ellipses, y + 3.5 for the face and y + 6
    // for the lower edge; without it the rim would pinch in at both ends.
    p.drawRect(QRectF(x, y + 3.5, 18, 2.5));
    p.setPen(pen(QColor(130, 90, 0), 1));
    p.setBrush(QColor(250, 205, 40));
    p.drawEllipse(QRectF(x, y, 18, 7));
}

} // namespace

namespace Icons {

QIcon CheckMark()
{
    return drawn([](QPainter& p) {
        p.setPen(pen(onButtons(QColor(0, 150, 0)), 5));
        p.drawPolyline(QPolygonF({QPointF(5, 17), QPointF(13, 25), QPointF(27, 7)}));
    });
}

QIcon Cross()
{
    return drawn([](QPainter& p) {
        p.setPen(pen(onButtons(QColor(210, 0, 0)), 5));
        p.drawLine(QPointF(7, 7), QPointF(25, 25));
        p.drawLine(QPointF(25, 7), QPointF(7, 25));
    });
}

QIcon OpenDoor()
{
    return drawn([](QPainter& p) {
        p.setPen(pen(QColor(80, 50, 20), 1.5));
        p.setBrush(QColor(40, 30, 20));
        p.drawRect(QRectF(8, 3, 16, 27)); // the dark doorway
        QPainterPath door;
        // The door hangs on the left side of the doorway at x = 8, and its free edge at x = 18 is
        // shifted down to look swung open. The strip from 18 to 24 stays dark.
        door.moveTo(8, 3);
        door.lineTo(18, 6);
        door.lineTo(18, 31);
        door.lineTo(8, 30);
        door.closeSubpath();
        p.setBrush(onButtons(QColor(180, 110, 50)));
        p.drawPath(door);
        p.setBrush(QColor(240, 200, 60));
        p.drawEllipse(QPointF(16, 18), 1.3, 1.3);
    });
}

QIcon Printer()
{
    return drawn([](QPainter& p) {
        p.setPen(pen(QColor(60, 60, 60), 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 3, 14, 10)); // paper going in
        p.setBrush(QColor(170, 170, 175));
        // The body covers the lower end of the paper (12 to 13), so the paper seems to go in
        // behind it; the printed sheet comes later and lies over the body.
        p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8, 20, 16, 9)); // printed sheet
        p.setPen(pen(QColor(90, 90, 90), 1));
        p.drawLine(QPointF(10, 23), QPointF(22, 23));
        p.drawLine(QPointF(10, 26), QPointF(19, 26));
        p.setBrush(QColor(0, 180, 0));
        p.drawEllipse(QPointF(25, 15.5), 1.2, 1.2);
    });
}

QIcon WrittenPage()
{
    return drawn([](QPainter& p) {
        QPainterPath sheet;
        sheet.moveTo(7, 3);
        sheet.lineTo(19, 3);
        sheet.lineTo(25, 9);
        sheet.lineTo(25, 29);
        sheet.lineTo(7, 29);
        sheet.closeSubpath();
        p.setPen(pen(QColor(60, 60, 60), 1.2));
        p.setBrush(Qt::white);
        p.drawPath(sheet);
        // Both ends meet the ends of the slanted cut from (19, 3) to (25, 9), which closes the
        // small triangle of the fold.
        p.drawPolyline(QPolygonF({QPointF(19, 3), QPointF(19, 9), QPointF(25, 9)})); // folded corner
        p.setPen(pen(QColor(0, 0, 160), 1.2));
        for (double y : {13.0, 17.0, 21.0})
            p.drawLine(QPointF(10, y), QPointF(22, y));
        p.drawLine(QPointF(10, 25), QPointF(17, 25));
    });
}

QIcon Calculator()
{
    return drawn([](QPainter& p) {
        p.setPen(pen(QColor(40, 40, 40), 1.2));
        p.setBrush(QColor(70, 70, 80));
        p.drawRoundedRect(QRectF(6, 2, 20, 28), 2, 2);
        p.setBrush(QColor(170, 210, 160));
        p.drawRect(QRectF(9, 5, 14, 6)); // display
        p.setPen(Qt::NoPen);
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 3; ++col) {
                p.setBrush(row == 3 && col == 2 ? QColor(230, 120, 30) : QColor(220, 220, 220));
                // Keys step by 5 across and 4 down: the last one, coloured orange, starts at (19,
                // 25.5) and ends at (22.5, 28.3), inside the case that ends at (26, 30).
                p.drawRect(QRectF(9 + col * 5, 13.5 + row * 4, 3.5, 2.8));
            }
        }
    });
}

QIcon Computer()
{
    return drawn([](QPainter& p) {
        p.setPen(pen(QColor(60, 60, 60), 1.2));
        p.setBrush(QColor(215, 210, 195));
        p.drawRoundedRect(QRectF(3, 2, 22, 17), 1.5, 1.5); // monitor
        p.setBrush(QColor(20, 70, 140));
        p.drawRect(QRectF(6, 5, 16, 11));
        p.setBrush(QColor(215, 210, 195));
        // The stand fills exactly the gap between the monitor's bottom at 19 and the system unit's
        // top at 22.
        p.drawRect(QRectF(11, 19, 6, 3));
        p.drawRect(QRectF(2, 22, 28, 7)); // system unit
        p.setPen(pen(QColor(90, 90, 90), 1));
        p.drawLine(QPointF(5, 25.5), QPointF(14, 25.5));
        p.setBrush(QColor(0, 180, 0));
        p.drawEllipse(QPointF(26, 25.5), 1, 1);
    });
}

QIcon GoldCoins()
{
    return drawn([](QPainter& p) {
        // Drawn from the bottom up, at y = 22, 17.5, 13 and 8.5. A coin is 9.5 high, so each
        // covers most of the one below and leaves its rim showing. The second stack overlaps this
        // one from x = 12 to 20 and must come later to stand in front.
        for (int i = 0; i < 4; ++i)
            coin(p, 2, 22 - i * 4.5);
        for (int i = 0; i < 3; ++i)
            coin(p, 12, 23 - i * 4.5);
    });
}

QIcon First()
{
    return drawn([](QPainter& p) {
        // The bar ends at x = 9 and the tip is at 10, a gap of one unit; Last mirrors these
        // positions around x = 16.
        p.fillRect(QRectF(6, 7, 3, 18), navy());
        triangle(p, 10, -14);
    });
}

QIcon Prior()
{
    return drawn([](QPainter& p) { triangle(p, 9, -14); });
}

QIcon Next()
{
    return drawn([](QPainter& p) { triangle(p, 23, 14); });
}

QIcon Last()
{
    return drawn([](QPainter& p) {
        triangle(p, 22, 14);
        p.fillRect(QRectF(23, 7, 3, 18), navy());
    });
}

QIcon Save()
{
    return drawn([](QPainter& p) {
        p.setPen(pen(QColor(20, 20, 60), 1.2));
        p.setBrush(QColor(40, 70, 160));
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8, 4, 16, 10)); // label
        p.setBrush(QColor(190, 190, 190));
        p.drawRect(QRectF(10, 19, 12, 9)); // shutter
        p.setBrush(QColor(40, 70, 160));
        p.drawRect(QRectF(18, 21, 2.5, 5));
    });
}

QIcon CancelEdit()
{
    return drawn([](QPainter& p) {
        p.setPen(pen(navy(), 3));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. This
        // one starts at the top and runs 270 degrees clockwise to nine o'clock, leaving the upper
        // left quarter open.
        p.drawArc(QRectF(7, 7, 18, 18), 90 * 16, -270 * 16);
        QPainterPath head;
        head.moveTo(16, 2);
        head.lineTo(22, 7);
        head.lineTo(16, 12);
        head.closeSubpath();
        p.fillPath(head, navy());
    });
}

QIcon DeleteRow()
{
    return drawn([](QPainter& p) {
        p.setPen(pen(QColor(60, 60, 60), 1.2));
        p.setBrush(QColor(200, 200, 205));
        p.drawRect(QRectF(9, 9, 14, 19)); // bin
        p.drawRect(QRectF(6, 6, 20, 3));  // lid
        p.drawRect(QRectF(13, 3, 6, 3));
        p.setPen(pen(QColor(120, 120, 120), 1.2));
        for (double x : {13.0, 16.0, 19.0})
            p.drawLine(QPointF(x, 12), QPointF(x, 25));
    });
}

QIcon Add()
{
    return drawn([](QPainter& p) {
        p.setPen(pen(QColor(60, 60, 60), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5, 3, 17, 23)); // a fresh sheet
        p.setPen(pen(QColor(0, 140, 0), 4));
        // The plus is centred on (23, 23), over the sheet's lower right corner, so it has to
        // follow the sheet.
        p.drawLine(QPointF(23, 17), QPointF(23, 29));
        p.drawLine(QPointF(17, 23), QPointF(29, 23));
    });
}

} // namespace Icons
