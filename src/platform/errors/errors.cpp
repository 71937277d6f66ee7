/*
 * Builds the error objects: what() gets the message as UTF-8, Message() the original QString.
 */
#include "platform/errors/errors.h"

Exception::Exception(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}

EFieldMismatch::EFieldMismatch(const QString& message, const QString& userText)
    : EDatabaseError(message), m_userText(userText)
{}

EAbort::EAbort() : Exception(QStringLiteral("Operation aborted")) {}
