// livrocaixa-admin help [COMANDO]: the whole tool's help, or one command's,
// the same texts as --help.

#include "admin_command.h"
#include "admin_help.h"

#include <cstdio>

namespace {

int runHelp(const AdminArguments& args)
{
    if (args.Count() == 0) {
        std::fputs(AdminHelpText().toLocal8Bit().constData(), stdout);
        return 0;
    }
    const AdminCommand* command = FindAdminCommand(args.At(0));
    if (!command)
        throw UsageError(
            QStringLiteral("comando desconhecido: %1; \"livrocaixa-admin help\" lista os comandos.").arg(args.At(0)));
    std::fputs(AdminCommandHelpText(*command).toLocal8Bit().constData(), stdout);
    return 0;
}

const AdminCommandRegistration kHelp{
    {"help", "explica um comando, ou lista os comandos", {{"COMANDO", "o comando a explicar", true}}, {}, runHelp}};

} // namespace
