#pragma once
// Closing and reopening a period ask for a login password: the same check
// as the login window's, against every row of the password table.

#include "platform/errors/errors.h"

#include <QString>

class TTable;

// A typed password that is no login: the window asks again for it alone.
class EWrongPassword : public Exception {
public:
    using Exception::Exception;
};

// Raises EWrongPassword "Senha incorreta." unless the typed text is one of the
// logins of the open password table ("TabSenha.DB"); its cursor moves.
void RequireLoginPassword(TTable* passwords, const QString& typed);
