// livrocaixa-admin: creates and looks after the table files of an
// installation. The first argument names the command; the rest is parsed
// from the command's declaration (admin_command.h).

#include "admin_command.h"
#include "admin_help.h"
#include "output_file.h"
#include "server_password_prompt.h"

#include "ledger/ledger_tables.h"
#include "platform/forms/application.h"
#include "platform/table/commit_scheduler.h"
#include "platform/errors/errors.h"
#include "statements/statement_origins.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <memory>

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kWrongUse = 2;

void print(std::FILE* out, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), out);
}

QString optionText(const QString& name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// The positional arguments, their number checked against the declaration.
QStringList positionalOf(const AdminCommand& command, const QCommandLineParser& parser)
{
    const QStringList given = parser.positionalArguments();
    qsizetype required = 0;
    for (const AdminArgument& argument : command.arguments)
        required += argument.optional ? 0 : 1;
    if (given.size() < required)
        throw UsageError(
            QStringLiteral("falta o argumento %1.").arg(QString::fromUtf8(command.arguments[given.size()].name)));
    if (given.size() > qsizetype(command.arguments.size()))
        throw UsageError(QStringLiteral("argumento a mais: %1.").arg(given[command.arguments.size()]));
    return given;
}

QCommandLineOption parserOption(const AdminOption& option)
{
    QStringList names{QString::fromUtf8(option.name)};
    if (option.synonym)
        names << QString::fromUtf8(option.synonym);
    return *option.valueName ? QCommandLineOption(names, QString(), QString::fromUtf8(option.valueName))
                             : QCommandLineOption(names);
}

// Every value checked against its declaration before the command runs: the
// wrong calls first (exit 2), then the files that may not be written.
void checkValues(const AdminCommand& command, const AdminArguments& args)
{
    const std::vector<AdminOption> options = OptionsOf(command);
    for (const AdminOption& option : options) {
        if (option.required && !args.IsSet(option.name))
            throw UsageError(QStringLiteral("falta a opção --%1.").arg(QString::fromUtf8(option.name)));
        if (option.value == AdminValue::Date)
            args.Date(option.name);
        else if (option.value == AdminValue::Number && args.IsSet(option.name))
            args.Number(option.name);
    }
    const bool replace = WritesFile(command) && args.IsSet("substituir");
    for (qsizetype i = 0; i < qsizetype(command.arguments.size()); ++i) {
        const AdminValue value = command.arguments[size_t(i)].value;
        if ((value == AdminValue::NewFile || value == AdminValue::Stream) && i < args.Count())
            CheckOutputFile(args.At(i), value, replace);
    }
    for (const AdminOption& option : options)
        if ((option.value == AdminValue::NewFile || option.value == AdminValue::Stream) && args.IsSet(option.name))
            CheckOutputFile(args.Value(option.name), option.value, replace);
}

int runCommand(const AdminCommand& command, const QStringList& rest)
{
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOption(help);
    parser.addOption(version);
    for (const AdminOption& option : OptionsOf(command))
        parser.addOption(parserOption(option));
    try {
        if (!parser.parse(QStringList{QStringLiteral("livrocaixa-admin")} + rest)) {
            if (!parser.unknownOptionNames().isEmpty())
                throw UsageError(
                    QStringLiteral("opção desconhecida: %1.").arg(optionText(parser.unknownOptionNames().first())));
            throw UsageError(parser.errorText());
        }
        if (parser.isSet(help)) {
            print(stdout, AdminCommandHelpText(command));
            return kDone;
        }
        if (parser.isSet(version)) {
            print(stdout, AdminVersionText());
            return kDone;
        }
        const AdminArguments args(command, parser, positionalOf(command, parser));
        checkValues(command, args);
        const int code = command.run(args);
        CommitPendingWrites();
        return code;
    } catch (const UsageError& e) {
        print(stderr, QStringLiteral("livrocaixa-admin %1: %2\n%3\n\"livrocaixa-admin %1 --help\" explica o comando.\n")
                          .arg(QString::fromUtf8(command.name), e.Message(), AdminUsageLine(command)));
        return kWrongUse;
    } catch (const EFieldMismatch& e) {
        print(stderr, QStringLiteral("livrocaixa-admin: %1\n").arg(e.UserText()));
        return kFailed;
    } catch (const Exception& e) {
        print(stderr, QStringLiteral("livrocaixa-admin: %1\n").arg(e.Message()));
        return kFailed;
    }
}

// The application object of the command named first on the command line:
// the program's own for a command that runs its reports, on Qt's offscreen
// platform (no window shows, no display is needed); a plain one otherwise.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv, const AdminCommand* command)
{
    if (!command || !command->reports)
        return std::make_unique<QCoreApplication>(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto program = std::make_unique<TApplication>(argc, argv);
    Application->Initialize();
    return program;
}

} // namespace

int main(int argc, char** argv)
{
    // Looked up before the application object, which depends on it.
    const AdminCommand* command = argc > 1 ? FindAdminCommand(QString::fromLocal8Bit(argv[1])) : nullptr;
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv, command);
    // The extra tables of the entries file, made in it when it is opened to write.
    DeclareStatementTables();
    // The parser's own error sentences, in Portuguese where Qt has them.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);

    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        print(stderr, AdminHelpText());
        return kWrongUse;
    }
    const QString first = args.takeFirst();
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        print(stdout, AdminHelpText());
        return kDone;
    }
    if (first == QLatin1String("--version")) {
        print(stdout, AdminVersionText());
        return kDone;
    }
    // Every write to the entries keeps the closed period's rule and is recorded.
    RegisterLedger();
    AskServerPasswordOnTheTerminal(); // a company on a server whose password ~/.pgpass does not give
    if (command)
        return runCommand(*command, args);
    print(stderr, first.startsWith(u'-') ? QStringLiteral("livrocaixa-admin: opção desconhecida: %1\n").arg(first)
                                         : QStringLiteral("livrocaixa-admin: comando desconhecido: %1\n").arg(first));
    print(stderr, QStringLiteral("\"livrocaixa-admin --help\" lista os comandos.\n"));
    return kWrongUse;
}
