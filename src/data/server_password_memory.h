#pragma once
// The server's password typed once per run, not once per connection: the
// program opens several connections to a company (its hold, its tables, the
// check at start, a new one after the server restarted), and a clerk
// without ~/.pgpass would otherwise type the password for each. What the
// user typed is kept in this process's memory only, for the same question
// (which names the user, the server and the database), never written,
// shown or logged, and wiped when the run ends or the server refuses it.

#include "platform/server/server_connection.h"

// `ask` with the memory in front of it: the first question asks, the same
// question later gets the same answer.
ServerConnection::PasswordPrompt RememberingServerPasswords(ServerConnection::PasswordPrompt ask);

// Wipes what was typed: the server refused it, so the next connection asks again.
void ForgetServerPasswords();
