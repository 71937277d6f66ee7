/*
 * Gives the painter a fixed object name under its window.
 */
#include "platform/forms/office_caption.h"

#include <QWidget>

TMSOfficeCaption::TMSOfficeCaption(QWidget* window) : QObject(window)
{
    setObjectName(QStringLiteral("MSOfficeCaption1"));
}
