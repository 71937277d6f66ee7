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
//         {{"substituir", "", "substitui as tabelas que houver", AdminValue::Text, false, "replace"}},
//         runInit}};
//
// The command then gets its positional arguments and options already
// checked: args.At(0), args.IsSet("substituir"), args.Number("deslocamento-senhas").
// A command that declares a file it writes (NewFile, Stream) gets the
// option --substituir from main: one rule for every file a command writes.
// It reports a failure by throwing Exception (or EDatabaseError) with a
// Portuguese sentence; main prints it and exits with 1; a wrong value given
// to an option is a UsageError (exit 2). Nothing a command leaves behind
// after a failure may be half written.

#include "platform/errors/errors.h"

#include <QCommandLineParser>
#include <QDate>
#include <QString>
#include <QStringList>

#include <limits>
#include <vector>

// What a value must be. main checks every value against its kind before
// the command runs, so that all commands read dates, numbers and the files
// they write by the same rules, with the same messages.
enum class AdminValue {
    Text,    // anything (an option whose valueName is "" takes no value)
    Date,    // DD/MM/AAAA; the day and the month may have one digit
    Number,  // a whole number from `minimum` to `maximum`
    NewFile, // a file the command writes: not a folder, and one that
             // exists only with --substituir; "-" is refused
    Stream,  // the same, where "-" is the standard output
};

// A positional argument: its name in the usage line and what it is.
struct AdminArgument {
    const char* name;        // "PASTA"
    const char* description; // "a pasta da instalação"
    bool optional = false;   // only the last arguments may be optional
    AdminValue value = AdminValue::Text;
    // Accepted but left out of the usage line and the help: a form of
    // call that scripts written for an earlier version still use.
    bool hidden = false;
};

// An option: --name, or --name VALOR when valueName is not empty.
struct AdminOption {
    const char* name;      // "deslocamento-senhas", without the dashes
    const char* valueName; // "N", or "" for an option without a value
    const char* description;
    AdminValue value = AdminValue::Text;
    bool required = false; // the command cannot run without it
    // The earlier English name, still accepted so that scripts keep
    // working, never shown: "password-shift".
    const char* synonym = nullptr;
    int minimum = 0; // for a Number
    int maximum = std::numeric_limits<int>::max();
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
    AdminArguments(const AdminCommand& command, const QCommandLineParser& parser, QStringList positional);

    qsizetype Count() const { return m_positional.size(); }
    // The positional argument at `index`, "" when an optional one was left out.
    QString At(qsizetype index) const;
    bool IsSet(const char* option) const;
    QString Value(const char* option) const;
    // Every value of an option given more than once, in the order typed.
    QStringList Values(const char* option) const;
    // The value of a Date option (null when it was left out), of a Number
    // option, already checked; UsageError when it is not what it must be.
    QDate Date(const char* option) const;
    int Number(const char* option) const;

private:
    const AdminOption& declared(const char* option) const;

    const AdminCommand& m_command;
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
// The options of a command as the command line takes them: the declared
// ones and, for a command that writes a file, --substituir.
std::vector<AdminOption> OptionsOf(const AdminCommand& command);
// Whether the command declares a file it writes (NewFile or Stream).
bool WritesFile(const AdminCommand& command);

// The command of that name; nullptr when there is none.
const AdminCommand* FindAdminCommand(const QString& name);

// The name that stands for the standard output where a Stream is asked for.
inline constexpr char kStandardStream[] = "-";
