/*
 * Sets the flags, size and place of top-level windows through plain QWidget calls. The two
 * functions that call setWindowFlags replace all the flags and hide a window already showing, so
 * they belong before show().
 */
#include "platform/forms/window_settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void SetSystemMenuAndCloseOnly(QWidget* window)
{
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint);
}

void SetFixedSingleBorder(QWidget* window, int clientWidth, int clientHeight)
{
    window->setFixedSize(clientWidth, clientHeight);
}

void SetNoBorder(QWidget* window)
{
    window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
}

void CentreOnScreen(QWidget* window)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    // The frame counts the title bar and borders, and move() places the frame's corner, so the
    // whole window is centred.
    frame.moveCenter(screen->geometry().center());
    window->move(frame.topLeft());
}

void OpenMaximized(QWidget* window)
{
    if (QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
        window->setGeometry(screen->availableGeometry());
    window->setWindowState(Qt::WindowMaximized);
}
