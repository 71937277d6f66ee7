#pragma once
// The subcommands of livrocaixa-admin. Each lives in its own file and
// registers itself with a static AdminCommandRegistration:
//
//     static const AdminCommandRegistration kInit{
//         {"init", "init PASTA", "cria as quatro tabelas de uma instalação nova", runInit}};
//
// A command reports a failure by throwing Exception (or EDatabaseError)
// with a Portuguese sentence; main prints it and exits with 1. Nothing a
// command leaves behind after a failure may be half written.

#include <QString>
#include <QStringList>

#include <vector>

struct AdminCommand {
    const char* name;    // as typed: "init"
    const char* usage;   // arguments after the program name: "init PASTA"
    const char* summary; // one line for the list of commands
    int (*run)(const QStringList& args); // the arguments after the name; returns the exit code
};

class AdminCommandRegistration {
public:
    explicit AdminCommandRegistration(const AdminCommand& command);
};

// Every registered command, by name.
const std::vector<AdminCommand>& AdminCommands();

// Raises the usage error of a command called with the wrong arguments.
[[noreturn]] void ThrowUsage(const char* usage);
