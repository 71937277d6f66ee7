/*
 * Keeps each message twice: as UTF-8 for what(), as QString for Message().
 */
#include "platform/table/errors.h"

Exception::Exception(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}

EAbort::EAbort() : Exception(QStringLiteral("Operation aborted")) {}
