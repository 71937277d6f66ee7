#pragma once
// The subcommands of livrocaixa-admin. Each lives in its own file and
// registers itself with a static AdminCommandRegistration that declares its
// arguments and options; main parses the command line from that declaration
// (QCommandLineParser), prints the command's --help, and refuses a wrong
// call with exit code 2 before the command runs:
//
//     const AdminCommandRegistration kInit{{
//         "init", "cria as quatro tabelas de uma instalação nova",
//         {{"PASTA", "a pasta da instalação"}},
//         {{"replace", "", "substitui as tabelas que houver"}},
//         runInit}};
//
// The command then gets its positional arguments and options already
// checked: args.At(0), args.IsSet("replace"), args.Value("password-shift").
// It reports a failure by throwing Exception (or EDatabaseError) with a
// Portuguese sentence; main prints it and exits with 1; a wrong value given
// to an option is a UsageError (exit 2). Nothing a command leaves behind
// after a failure may be half written.

#include "platform/table/errors.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <vector>

// A positional argument: its name in the usage line and what it is.
struct AdminArgument {
    const char* name;        // "PASTA"
    const char* description; // "a pasta da instalação"
    bool optional = false;   // only the last arguments may be optional
};

// An option: --name, or --name VALOR when valueName is not empty.
struct AdminOption {
    const char* name;      // "password-shift", without the dashes
    const char* valueName; // "N", or "" for an option without a value
    const char* description;
};

class AdminArguments;

struct AdminCommand {
    const char* name;    // as typed: "init"
    const char* summary; // one line for the list of commands and the --help
    std::vector<AdminArgument> arguments;
    std::vector<AdminOption> options;
    int (*run)(const AdminArguments& args); // returns the exit code
    // Runs the program's own reports, which are widgets: main gives it the
    // program's application object on Qt's offscreen platform.
    bool reports = false;
};

// What the command line gave a command, already checked against its
// declaration.
class AdminArguments {
public:
    AdminArguments(const QCommandLineParser& parser, QStringList positional);

    qsizetype Count() const { return m_positional.size(); }
    // The positional argument at `index`, "" when an optional one was left out.
    QString At(qsizetype index) const;
    bool IsSet(const char* option) const;
    QString Value(const char* option) const;

private:
    const QCommandLineParser& m_parser;
    QStringList m_positional;
};

// A command called the wrong way: main prints the sentence, the usage line
// and the hint to --help, and exits with 2.
class UsageError : public Exception {
public:
    using Exception::Exception;
};

class AdminCommandRegistration {
public:
    explicit AdminCommandRegistration(const AdminCommand& command);
};

// Every registered command, by name.
const std::vector<AdminCommand>& AdminCommands();
