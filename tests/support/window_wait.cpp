/*
 * Polls, while events run, until the widget's own top-level window is active.
 */
#include "window_wait.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

bool WaitForActiveWindow(QWidget* window, int timeoutMs)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window->window(); }, timeoutMs);
}
