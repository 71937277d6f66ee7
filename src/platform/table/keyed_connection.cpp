#include "platform/table/keyed_connection.h"

#include "platform/table/errors.h"
#include "platform/table/exclusive_folders.h"
#include "platform/table/sql_statement.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Every table file is created with 4 KiB cipher pages (table_file.cpp).
const QByteArray kPageSizePragma = "PRAGMA cipher_page_size = 4096;";

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

bool keyWorks(sqlite3* db, const QString& password, KeyedConnection::Mode mode)
{
    const QByteArray key = password.toUtf8();
    if (sqlite3_key(db, key.constData(), int(key.size())) != SQLITE_OK)
        return false;
    try {
        ExecSql(db, kPageSizePragma);
        if (mode == KeyedConnection::Mode::OpenExisting)
            ExecSql(db, "SELECT count(*) FROM sqlite_master;");
    } catch (const EDatabaseError&) {
        return false;
    }
    return true;
}

} // namespace

KeyedConnection::KeyedConnection(const QString& path, const QStringList& passwords, Mode mode)
{
    const bool create = mode == Mode::CreateNew;
    if (create ? QFileInfo::exists(path) : !QFileInfo(path).isFile())
        throw EDatabaseError(create ? QStringLiteral("A tabela %1 já existe.").arg(native(path))
                                    : QStringLiteral("A tabela %1 não existe.").arg(native(path)));
    const QByteArray name = QFile::encodeName(path);
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    for (const QString& password : create ? passwords.mid(0, 1) : passwords) {
        if (sqlite3_open_v2(name.constData(), &m_db, flags, TableFileLayer(path)) != SQLITE_OK) {
            const QString why = QString::fromUtf8(sqlite3_errmsg(m_db));
            sqlite3_close_v2(m_db);
            throw EDatabaseError(QStringLiteral("A tabela %1 não pôde ser aberta: %2").arg(native(path), why));
        }
        sqlite3_busy_timeout(m_db, 5000);
        if (keyWorks(m_db, password, mode)) {
            m_password = password;
            return;
        }
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    throw EDatabaseError(QStringLiteral("A tabela %1 não pôde ser aberta: a senha das tabelas não confere "
                                        "(ou o arquivo não é uma tabela).")
                             .arg(native(path)));
}

KeyedConnection::~KeyedConnection()
{
    sqlite3_close_v2(m_db);
}
