/*
 * Collects the commands that register themselves during static initialization into one sorted
 * list, and answers a running command's questions about its arguments from the parsed command
 * line.
 */
#include "admin_command.h"

#include <algorithm>
#include <cstring>

namespace {

std::vector<AdminCommand>& registry()
{
    // Built on first call, because registrations in other files may run before this file's own
    // globals are initialized.
    static std::vector<AdminCommand> commands;
    return commands;
}

} // namespace

AdminArguments::AdminArguments(const QCommandLineParser& parser, QStringList positional)
    : m_parser(parser), m_positional(std::move(positional))
{}

QString AdminArguments::At(qsizetype index) const
{
    return m_positional.value(index);
}

bool AdminArguments::IsSet(const char* option) const
{
    return m_parser.isSet(QString::fromUtf8(option));
}

QString AdminArguments::Value(const char* option) const
{
    return m_parser.value(QString::fromUtf8(option));
}

AdminCommandRegistration::AdminCommandRegistration(const AdminCommand& command)
{
    auto& commands = registry();
    commands.push_back(command);
    // Sorted after each insertion, since the order in which files register is not fixed.
    std::sort(commands.begin(), commands.end(),
              [](const AdminCommand& a, const AdminCommand& b) { return std::strcmp(a.name, b.name) < 0; });
}

const std::vector<AdminCommand>& AdminCommands()
{
    return registry();
}
