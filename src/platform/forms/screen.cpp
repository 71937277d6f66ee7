/*
 * Turns the wanted cursor into Qt's override cursor; any value but crDefault shows the wait
 * cursor.
 */
#include "platform/forms/screen.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
TScreen theScreen;
} // namespace

TScreen* Screen = &theScreen;

void TScreen::SetCursor(int cursor)
{
    m_cursor = cursor;
    if (cursor == crDefault) {
        // Pops every level, including ones pushed elsewhere.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    } else if (QGuiApplication::overrideCursor()) {
        // Replaces the top level: pushing would stack.
        QGuiApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
}
