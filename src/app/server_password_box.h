#pragma once
// The server's password, when a company on a server needs one that neither
// ~/.pgpass nor the environment (PGPASSWORD) gives: asked in a box whose
// field shows no letters ("Senha do servidor ..."), on the program's own
// thread whichever thread connects. The text typed goes to the connection
// and stays in memory only for the run's other connections
// (data/server_password_memory.h), never shown or written anywhere.

#include <QByteArray>
#include <QString>

#include <optional>

// Asks in the box, from any thread; nothing when the user gives up.
std::optional<QByteArray> AskServerPassword(const QString& question);

// Makes the box, once for the run, the way every connection of this program asks.
void AskServerPasswordInABox();
