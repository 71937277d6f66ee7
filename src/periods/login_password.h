#pragma once
// Closing and reopening a period ask for a login password: the same check
// as the login window's, against every row of the password table.

#include <QString>

class TTable;

// Raises Exception "Senha incorreta." unless the typed text is one of the
// logins of the open password table ("TabSenha.DB"); its cursor moves.
void RequireLoginPassword(TTable* passwords, const QString& typed);
