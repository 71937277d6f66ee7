/*
 * Gives one whole-file operation its own keyed connection, or raises an error worded for the user.
 * The constructor looks at the path first, hands all the passwords to OpenKeyed in one call and
 * turns a returned fault into an EStorageError, so an object that exists holds an open connection.
 */
#include "platform/table/keyed_connection.h"

#include "platform/errors/errors.h"
#include "platform/table/keyed_open.h"
#include "platform/table/storage_fault.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

KeyedUse keyedUse(KeyedConnection::Mode mode)
{
    switch (mode) {
    case KeyedConnection::Mode::OpenExisting:
        return KeyedUse::ReadWrite;
    case KeyedConnection::Mode::ReadExisting:
        return KeyedUse::ReadWhole;
    case KeyedConnection::Mode::CreateNew:
        break;
    }
    return KeyedUse::Create;
}

} // namespace

KeyedConnection::KeyedConnection(const QString& path, const QStringList& passwords, Mode mode)
{
    const bool create = mode == Mode::CreateNew;
    // Create mode opens with SQLITE_OPEN_CREATE, which also accepts a file already there, so an
    // existing path is refused before OpenKeyed can touch it.
    if (create && QFileInfo::exists(path))
        throw EDatabaseError(QStringLiteral("A tabela %1 já existe.").arg(native(path)));
    if (!create) {
        // Other means the look at the path found nothing wrong, so the opening goes on.
        if (const StorageFault kind = FileKindFaultOf(path); kind != StorageFault::Other)
            throw EStorageError(kind, OpenFailureText(path, kind));
    }
    KeyedOpening opening = OpenKeyed(path, passwords, keyedUse(mode));
    if (!opening.db)
        throw EStorageError(
            opening.fault,
            create ? FailureText(QStringLiteral("A tabela %1 não pôde ser criada").arg(native(path)), opening.fault)
                   : OpenFailureText(path, opening.fault));
    m_db = std::move(opening.db);
    m_password = opening.password;
}
