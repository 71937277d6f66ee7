#include "platform/forms/layout_parts.h"

#include <QFrame>
#include <QLabel>

#include <algorithm>

QFrame* NewPanel(QWidget* parent, const QRect& geometry)
{
    auto* panel = new QFrame(parent);
    panel->setGeometry(geometry);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return panel;
}

QLabel* NewLabel(QWidget* parent, const QString& text, int x, int y, int boxX)
{
    auto* label = new QLabel(text, parent);
    label->adjustSize();
    label->move(std::max(2, std::min(x, boxX - 3 - label->width())), y);
    return label;
}

int RightOf(const QLabel* label, int designX)
{
    return std::max(designX, label->geometry().right() + 4);
}
