/*
 * Tries the typed password against each stored hash until one verifies.
 */
#include "periods/login_password.h"

#include "passwords/password_hash.h"
#include "platform/table/field.h"
#include "platform/table/table.h"

// Returns at the first match; an empty table raises as well.
void RequireLoginPassword(TTable* passwords, const QString& typed)
{
    TField* field = passwords->FieldByName(QStringLiteral("Password"));
    for (passwords->First(); !passwords->Eof(); passwords->Next())
        if (VerifyPassword(typed, field->AsString()))
            return;
    throw EWrongPassword(QStringLiteral("Senha incorreta."));
}
