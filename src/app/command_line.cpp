/*
 * Turns the command line into either an exit code or a place to open. ParseCommandLine runs first
 * and leaves its result in two globals, the folder and the refusal, which the functions at the end
 * read. Wrong options end the program with a code, but a name that opens no installation is kept
 * as a refusal text for the caller to show. ProgramDataFolder joins the folder given, if there is
 * one, with the executable's own to choose where the tables are.
 */
#include "app/command_line.h"
#include "app/saved_connections.h"
#include "data/company_place.h"
#include "data/data_folder.h"
#include "platform/errors/errors.h"
#include "platform/forms/application.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

namespace {

QString g_folder;  // set once, before the windows exist
QString g_refusal; // why the name given opens no installation

// The exit codes promised here are the values returned below: 0 after help or version, 2 from
// wrongUse. Keep the two in step.
const char* const kHelp = "uso: livrocaixa [OPÇÕES] [PASTA | ENDEREÇO]\n"
                          "\n"
                          "O Livro Caixa da empresa: lançamentos, saldos, totais diários, o livro e seus termos.\n"
                          "\n"
                          "Argumentos:\n"
                          "  PASTA           a pasta das tabelas de uma instalação (ou um arquivo dela, como\n"
                          "                  Movtos.DB); sem ela, a pasta do programa quando as tabelas estão\n"
                          "                  lá, senão $XDG_DATA_HOME/livrocaixa (~/.local/share/livrocaixa)\n"
                          "  ENDEREÇO        uma empresa num servidor PostgreSQL:\n"
                          "                  postgresql://[usuário@]servidor[:porta]/banco?empresa=NOME\n"
                          "                  (sem senha: ela vem de ~/.pgpass, de PGPASSWORD ou é pedida)\n"
                          "\n"
                          "Opções:\n"
                          "  -h, --help      mostra esta ajuda e termina\n"
                          "  --version       mostra a versão e termina\n"
                          "  --conexao NOME  abre a empresa do servidor guardada com esse nome\n"
                          "                  em ~/.config/livrocaixa/conexoes.conf (linhas NOME = ENDEREÇO)\n"
                          "  --              o que vem depois é a pasta, mesmo que comece com um traço\n"
                          "\n"
                          "As tabelas de uma pasta nova são criadas com \"livrocaixa-admin init PASTA\";\n"
                          "uma empresa nova no servidor, com \"livrocaixa-admin init ENDEREÇO\".\n"
                          "\n"
                          "Códigos de saída:\n"
                          "  0  o programa terminou normalmente\n"
                          "  1  falhou (a mensagem diz por quê)\n"
                          "  2  uso errado (argumentos ou opções)\n";

// Qt's own options (-platform offscreen, -style fusion...): the application
// object takes them from the command line later, so they are passed over
// here, neither refused nor taken for the folder.
void addToolkitOptions(QCommandLineParser& parser)
{
    // Options followed by a value must stand in this list and not among the flags: were "platform"
    // a flag, the "offscreen" of "-platform offscreen" would be taken for the folder.
    static const char* const withValue[] = {
        "platform", "platformpluginpath", "platformtheme",   "plugin",      "display",     "style", "stylesheet",
        "session",  "geometry",           "qwindowgeometry", "qwindowicon", "qwindowtitle"};
    static const char* const flags[] = {"reverse", "nograb", "dograb", "sync", "widgetcount"};
    for (const char* name : withValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("valor"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : flags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// Returns the exit code for wrong use, so that the parser can report and leave in one statement.
int wrongUse(const QString& why)
{
    std::fprintf(stderr, "livrocaixa: %s\n\"livrocaixa --help\" explica o uso.\n", why.toLocal8Bit().constData());
    return 2;
}

} // namespace

// A value means that the program should end with that code; nullopt means go on. Going on does not
// mean that the place was accepted: CommandLineRefusal tells that.
std::optional<int> ParseCommandLine(int argc, char** argv)
{
    QStringList args;
    // Decoded as file names, since an argument may be a path. The program's own name goes in as
    // well, because the parser skips the first item.
    for (int i = 0; i < argc; ++i)
        args << QFile::decodeName(argv[i]);
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    const QCommandLineOption saved(QStringLiteral("conexao"), QString(), QStringLiteral("NOME"));
    // "-platform" is one option, as Qt spells its own; "-h" stays the help.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(saved);
    addToolkitOptions(parser);
    // parse only reports errors, where process would print its own message and end the program.
    if (!parser.parse(args)) {
        const QStringList unknown = parser.unknownOptionNames();
        // No unknown option means another fault, such as an option without its value; the parser's
        // own text explains that one.
        if (unknown.isEmpty())
            return wrongUse(parser.errorText());
        // Only the first unknown option is named, with the dash that suits its length: "-x", but
        // "--xyz" even when typed with a single dash.
        const QString name = unknown.first();
        return wrongUse(QStringLiteral("opção desconhecida: %1%2.")
                            .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name));
    }
    // Help and version are answered before the places are looked at, so "--help a b" still prints
    // the help and returns 0.
    if (parser.isSet(help)) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("livrocaixa %s\n", LC_VERSION);
        return 0;
    }
    QStringList folders = parser.positionalArguments();
    // One place at most, from either source: two folders are refused, and so is a folder beside a
    // saved connection. The last is the one named: "a b" complains of b.
    if (folders.size() > 1 || (parser.isSet(saved) && !folders.isEmpty()))
        return wrongUse(QStringLiteral("argumento a mais: %1.").arg(folders.last()));
    if (parser.isSet(saved)) {
        const QString address = SavedConnectionAddress(parser.value(saved));
        // An empty address stands for a name that was not found. It is a refusal and not wrong
        // use, so the result is nullopt.
        if (address.isEmpty()) {
            g_refusal = QStringLiteral("Não há conexão chamada \"%1\" em %2.")
                            .arg(parser.value(saved), QDir::toNativeSeparators(SavedConnectionsFile()));
            return std::nullopt;
        }
        // From here a saved address is treated like one typed as the argument.
        folders << address;
    }
    try {
        // With no argument the folder stays empty, which is not a refusal.
        g_folder = folders.isEmpty() ? QString() : PlaceOf(folders[0]);
    } catch (const Exception& e) { // a server address that names no company, or holds a password
        g_refusal = e.Message();
        return std::nullopt;
    }
    // A place was given but nothing came of it: the text depends on whether the path exists at
    // all.
    if (!folders.isEmpty() && g_folder.isEmpty()) {
        g_refusal = QFileInfo::exists(folders[0])
                        ? QStringLiteral("%1 não é uma pasta nem um arquivo de uma instalação (a pasta dele não tem "
                                         "tabelas).")
                              .arg(folders[0])
                        : QStringLiteral("A pasta %1 não existe.").arg(folders[0]);
    }
    return std::nullopt;
}

// Empty when nothing was refused; meaningful once ParseCommandLine has run.
QString CommandLineRefusal()
{
    return g_refusal;
}

// Empty both when no place was given and when it was refused, so look at CommandLineRefusal to
// tell the two apart.
QString CommandLineFolder()
{
    return g_folder;
}

QString ProgramDataFolder()
{
    // The executable's folder: its full name cut after the last separator,
    // the separator kept.
    const QString exeName = Application->ExeName();
    // "/opt/livro/livrocaixa" gives "/opt/livro/". A name without a separator gives an empty text,
    // as lastIndexOf returns -1 and nothing is kept.
    return ChooseDataFolder(CommandLineFolder(), exeName.left(exeName.lastIndexOf(u'/') + 1));
}
