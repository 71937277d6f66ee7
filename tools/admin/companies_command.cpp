// livrocaixa-admin companies ENDEREÇO: the companies on a PostgreSQL server
// (the schemas that hold the four tables of the program), one a line, each
// with the program that holds it, if any: "padaria  em uso por
// ana@estacao2", "mercado  livre". Reads the server without writing to it.

#include "admin_command.h"

#include "data/place_hold.h"
#include "platform/server/server_address.h"
#include "platform/server/server_companies.h"

#include <algorithm>
#include <cstdio>

namespace {

int runCompanies(const AdminArguments& args)
{
    const std::vector<ServerCompany> companies =
        ListServerCompanies(ParseServerAddress(args.At(0), CompanyParameter::Optional), CompanyTableNames());
    if (companies.empty()) {
        std::printf("Nenhuma empresa do Livro Caixa neste servidor.\n");
        return 0;
    }
    qsizetype width = 0;
    for (const ServerCompany& company : companies)
        width = std::max(width, company.name.size());
    for (const ServerCompany& company : companies) {
        const QString state =
            company.heldBy ? QStringLiteral("em uso por %1").arg(*company.heldBy) : QStringLiteral("livre");
        std::printf("%s  %s\n", company.name.leftJustified(width).toLocal8Bit().constData(),
                    state.toLocal8Bit().constData());
    }
    return 0;
}

const AdminCommandRegistration kCompanies{
    {"companies",
     "lista as empresas de um servidor PostgreSQL e quem está com cada uma",
     {{"ENDEREÇO", "o endereço do servidor: postgresql://[usuário@]servidor[:porta]/banco (empresa= é dispensável)"}},
     {},
     runCompanies}};

} // namespace
