#pragma once
// The program's command line: livrocaixa [--help] [--version] [--conexao
// NOME] [PASTA | ENDEREÇO], where PASTA may also be a file of the
// installation (a file manager hands over the file that was opened), and
// ENDEREÇO a company on a server (data/company_place.h), typed or saved
// under a name (saved_connections.h).
// Read before the windows exist, so that --help works without a display.

#include <QString>

#include <optional>

// Parses the arguments. Returns the exit code when the program is to end
// now: 0 after --help or --version, 2 for a wrong call (the message on the
// standard error). Otherwise remembers the place given, if any, or why it
// cannot be opened.
std::optional<int> ParseCommandLine(int argc, char** argv);

// Why the name given on the command line opens no installation (a folder
// that does not exist, a file beside no tables, a server address that is not
// a company's, a saved connection that is not there), "" when it does or
// none was given. The program says it in a box, then ends with status 1.
QString CommandLineRefusal();

// The place named on the command line (the folder of a file named there, a
// server address), "" when none was.
QString CommandLineFolder();

// The tables' place of this run: the one named on the command line, else
// the program's own folder when it holds tables, else the user's data folder
// (data_folder.h). The alias and the company's hold both come from it.
QString ProgramDataFolder();
