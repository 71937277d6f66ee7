#include "admin_help.h"

#include <QStringList>

namespace {

const QString kProgram = QStringLiteral("livrocaixa-admin");

const QString kExitCodes = QStringLiteral("Códigos de saída:\n"
                                          "  0  feito\n"
                                          "  1  falhou (a mensagem diz por quê; nada fica pela metade)\n"
                                          "  2  uso errado (argumentos ou opções)\n");

// "  NAME        description", the descriptions lined up after the widest name.
QString table(const QList<QPair<QString, QString>>& rows)
{
    // The widest name sets the column: with "-h, --help" (10 characters) and "--version" (9), the
    // second gets one space of padding. No rows give an empty text.
    qsizetype width = 0;
    for (const auto& row : rows)
        width = qMax(width, row.first.size());
    QString text;
    for (const auto& row : rows)
        text += QStringLiteral("  %1  %2\n").arg(row.first.leftJustified(width), row.second);
    return text;
}

QString optionName(const AdminOption& option)
{
    QString name = QStringLiteral("--") + QString::fromUtf8(option.name);
    // Reads the first character, so valueName must be "" and not null for an option without a
    // value.
    if (*option.valueName)
        name += u' ' + QString::fromUtf8(option.valueName);
    return name;
}

QList<QPair<QString, QString>> standardOptions()
{
    return {{QStringLiteral("-h, --help"), QStringLiteral("mostra esta ajuda e termina")},
            {QStringLiteral("--version"), QStringLiteral("mostra a versão e termina")}};
}

} // namespace

QString AdminVersionText()
{
    return kProgram + u' ' + QStringLiteral(LC_VERSION) + u'\n';
}

QString AdminHelpText()
{
    QList<QPair<QString, QString>> commands;
    for (const AdminCommand& command : AdminCommands())
        commands.append({QString::fromUtf8(command.name), QString::fromUtf8(command.summary)});
    return QStringLiteral("uso: %1 COMANDO [OPÇÕES] [ARGUMENTOS]\n\n"
                          "Cria e cuida das tabelas de uma instalação do Livro Caixa.\n\n"
                          "Comandos:\n%2\n"
                          "Opções:\n%3\n"
                          "\"%1 help COMANDO\" (ou \"%1 COMANDO --help\") explica um comando.\n"
                          "Depois de \"--\", nada mais é tomado por opção (uma pasta cujo nome começa por \"-\").\n\n"
                          "%4")
        .arg(kProgram, table(commands), table(standardOptions()), kExitCodes);
}

QString AdminUsageLine(const AdminCommand& command)
{
    QString line = QStringLiteral("uso: %1 %2 [OPÇÕES]").arg(kProgram, QString::fromUtf8(command.name));
    for (const AdminArgument& argument : command.arguments)
        if (!argument.hidden)
            line += argument.optional ? QStringLiteral(" [%1]").arg(QString::fromUtf8(argument.name))
                                      : u' ' + QString::fromUtf8(argument.name);
    for (const AdminOption& option : command.options)
        if (option.required)
            line += u' ' + optionName(option);
    return line;
}

QString AdminCommandHelpText(const AdminCommand& command)
{
    QList<QPair<QString, QString>> arguments;
    for (const AdminArgument& argument : command.arguments)
        if (!argument.hidden)
            arguments.append({QString::fromUtf8(argument.name), QString::fromUtf8(argument.description)});
    QList<QPair<QString, QString>> options;
    for (const AdminOption& option : OptionsOf(command))
        options.append({optionName(option), QString::fromUtf8(option.description)
                                                + (option.required ? QStringLiteral(" (obrigatória)") : QString())});
    options += standardOptions();
    QString summary = QString::fromUtf8(command.summary);
    summary[0] = summary[0].toUpper();
    QString text = AdminUsageLine(command) + QStringLiteral("\n\n") + summary + QStringLiteral(".\n\n");
    if (!arguments.isEmpty())
        text += QStringLiteral("Argumentos:\n") + table(arguments) + u'\n';
    text += QStringLiteral("Opções:\n") + table(options) + u'\n';
    return text + kExitCodes;
}
