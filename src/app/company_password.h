#pragma once
// The login to another company opened from the running program: a small
// modal window that asks for the password of that company's password table
// ("Senha de Alvorenta Ltda :"), with "&Confirma" and "Cance&la". A wrong
// password says so and asks again; the third gives up. The typed text is
// checked and dropped at once; only the stored hash it matched is kept
// (login_record.h).

#include <QString>

// True once the user typed a password of the password table in `folder`;
// false on "Cance&la" or the third wrong password. Errors of the table
// travel on.
bool AskCompanyPassword(const QString& folder, const QString& companyName);
