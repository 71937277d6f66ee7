#pragma once
// The server's password for a company on a server, when neither ~/.pgpass
// nor the environment (PGPASSWORD) gives one: asked on the terminal
// (/dev/tty) without echo, never read from standard input, which carries the
// command's own answers (the login passwords of init and passwd). Without a
// terminal nothing is asked and the connection says the server wants a
// password. What is typed goes to the command's connections only, asked once
// for all of them (data/server_password_memory.h).

// Makes the terminal the way every connection of this command asks.
void AskServerPasswordOnTheTerminal();
