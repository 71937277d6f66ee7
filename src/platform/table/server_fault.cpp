/*
 * Turns a server error into the engine's own error in two steps: its kind is mapped to a storage
 * fault, then its message is completed for the user.
 */
#include "platform/table/server_fault.h"

#include "platform/server/server_error.h"

namespace {

// SQL states 40001 (serialization failure) and 40P01 (deadlock) become Locked; another conflict
// leaves the switch and ends as Other.
StorageFault faultOf(const EServerError& error)
{
    switch (error.fault()) {
    case ServerFault::Lost:
    case ServerFault::Unreachable:
        return StorageFault::ServerLost;
    case ServerFault::Conflict:
        // Another transaction stood in the way: as a file another program holds.
        if (error.sqlState() == "40001" || error.sqlState() == "40P01")
            return StorageFault::Locked;
        break;
    case ServerFault::Address:
    case ServerFault::Refused:
    case ServerFault::Query:
        break;
    }
    return StorageFault::Other;
}

} // namespace

EStorageError StorageErrorOf(const EServerError& error, const QString& table)
{
    const StorageFault fault = faultOf(error);
    QString text = error.Message();
    // Only a lost server gets advice, capitalised because it stands as a sentence after the
    // message.
    if (fault == StorageFault::ServerLost)
        text +=
            QLatin1Char(' ') + FaultAdvice(fault).replace(0, 1, FaultAdvice(fault).at(0).toUpper()) + QLatin1Char('.');
    if (!table.isEmpty())
        text = QStringLiteral("Erro na tabela %1. %2").arg(table, text);
    return EStorageError(fault, text);
}
