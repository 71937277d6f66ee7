#include "admin_command.h"

#include <QRegularExpression>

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

const AdminOption kReplaceFile{"substituir",     "",    "substitui o arquivo a gravar se ele já existir",
                               AdminValue::Text, false, "replace"};

bool isFile(AdminValue value)
{
    return value == AdminValue::NewFile || value == AdminValue::Stream;
}

QString optionText(const AdminOption& option)
{
    return QStringLiteral("--") + QString::fromUtf8(option.name);
}

} // namespace

AdminArguments::AdminArguments(const AdminCommand& command, const QCommandLineParser& parser, QStringList positional)
    : m_command(command), m_parser(parser), m_positional(std::move(positional))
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

QStringList AdminArguments::Values(const char* option) const
{
    return m_parser.values(QString::fromUtf8(option));
}

const AdminOption& AdminArguments::declared(const char* option) const
{
    for (const AdminOption& declaration : m_command.options)
        if (std::strcmp(declaration.name, option) == 0)
            return declaration;
    Q_ASSERT(std::strcmp(option, kReplaceFile.name) == 0);
    return kReplaceFile;
}

// One rule for every date a command is given: day/month/year, the day and
// the month of one or two digits, the year of four, and a day the calendar has.
QDate AdminArguments::Date(const char* option) const
{
    if (!IsSet(option))
        return {};
    const QString text = Value(option);
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,2})/([0-9]{1,2})/([0-9]{4})\\z"));
    const QRegularExpressionMatch parts = form.match(text);
    const QDate date = parts.hasMatch()
                           ? QDate(parts.captured(3).toInt(), parts.captured(2).toInt(), parts.captured(1).toInt())
                           : QDate();
    if (!date.isValid())
        throw UsageError(
            QStringLiteral("%1 pede uma data DD/MM/AAAA, não \"%2\".").arg(optionText(declared(option)), text));
    return date;
}

// Digits only: no sign, no blanks, no fraction, within the option's range.
int AdminArguments::Number(const char* option) const
{
    const AdminOption& declaration = declared(option);
    const QString text = Value(option);
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}\\z"));
    const int number = digits.match(text).hasMatch() ? text.toInt() : -1;
    if (number < declaration.minimum || number > declaration.maximum) {
        const QString range = declaration.maximum == std::numeric_limits<int>::max()
                                  ? QStringLiteral("de %1 em diante").arg(declaration.minimum)
                                  : QStringLiteral("de %1 a %2").arg(declaration.minimum).arg(declaration.maximum);
        throw UsageError(
            QStringLiteral("%1 pede um número inteiro %2, não \"%3\".").arg(optionText(declaration), range, text));
    }
    return number;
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

std::vector<AdminOption> OptionsOf(const AdminCommand& command)
{
    std::vector<AdminOption> options = command.options;
    if (WritesFile(command))
        options.push_back(kReplaceFile);
    return options;
}

bool WritesFile(const AdminCommand& command)
{
    return std::any_of(command.arguments.begin(), command.arguments.end(),
                       [](const AdminArgument& a) { return isFile(a.value); })
           || std::any_of(command.options.begin(), command.options.end(),
                          [](const AdminOption& o) { return isFile(o.value); });
}

const AdminCommand* FindAdminCommand(const QString& name)
{
    for (const AdminCommand& command : AdminCommands())
        if (name == QLatin1String(command.name))
            return &command;
    return nullptr;
}
