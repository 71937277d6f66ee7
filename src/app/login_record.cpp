#include "app/login_record.h"

#include "data/table_layouts.h"
#include "passwords/password_hash.h"
#include "platform/table/field.h"
#include "platform/table/table.h"

#include <functional>

namespace {

QString g_loginHash; // the stored hash of the last login; "" before one

// Runs `match` on each stored hash of the folder's password table until it
// says yes; returns that hash, or "".
QString findStoredHash(const QString& folder, const std::function<bool(const QString&)>& match)
{
    TTable table;
    table.SetDatabaseName(folder);
    table.SetTableName(kSenhaFile);
    table.Open();
    TField* password = table.FieldByName(QStringLiteral("Password"));
    for (table.First(); !table.Eof(); table.Next()) {
        const QString stored = password->AsString();
        if (match(stored))
            return stored;
    }
    return {};
}

} // namespace

void RememberLoginHash(const QString& storedHash)
{
    g_loginHash = storedHash;
}

bool LoginOpensFolder(const QString& folder)
{
    if (g_loginHash.isEmpty())
        return false;
    return !findStoredHash(folder, [](const QString& stored) { return stored == g_loginHash; }).isEmpty();
}

QString MatchingStoredHash(const QString& folder, const QString& typed)
{
    return findStoredHash(folder, [&typed](const QString& stored) { return VerifyPassword(typed, stored); });
}
