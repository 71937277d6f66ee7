/*
 * Builds the server exception: message to the base, the rest kept.
 */
#include "platform/server/server_error.h"

EServerError::EServerError(ServerFault fault, const QString& message, const QString& detail, const QByteArray& sqlState)
    : Exception(message), m_fault(fault), m_detail(detail), m_sqlState(sqlState)
{}
