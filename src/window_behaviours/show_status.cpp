#include "window_behaviours/show_status.h"

#include <QLabel>
#include <QTimer>

void ShowStatus(QTimer* timer, QLabel* label, const QString& text)
{
    timer->stop();
    label->setText(text);
    timer->start(); // a full interval from now
}
