#include "app/distribution_notice.h"

QString DistributionNotice()
{
    return QStringLiteral(
        "\n\n\n\n"
        "Este programa é \"donation-ware\": você pode copiá-lo, vendê-lo, dá-lo de presente, alugá-lo "
        "ou reproduzi-lo por qualquer outro meio, à vontade.\n"
        "\n"
        "Em troca, pedimos apenas que você faça uma doação a uma instituição de caridade de sua escolha. "
        "Sugerimos as três abaixo, que cuidam de crianças carentes:\n"
        "\n"
        "Lar Infantil Semente do Amanhã\n"
        "Banco do Brasil - Agência 0463-7 - Conta corrente 21.354-6\n"
        "www.sementedoamanha.org.br\n"
        "\n"
        "Associação Casa da Criança Esperança\n"
        "Caixa Econômica Federal - Agência 1729 - Operação 003 - Conta 00.812-4\n"
        "www.casadacriancaesperanca.org.br\n"
        "\n"
        "Creche Comunitária Pequeno Príncipe\n"
        "Banco Itaú - Agência 3157 - Conta corrente 04821-9\n"
        "www.crechepequenoprincipe.org.br\n"
        "\n"
        "A doação pode ser de qualquer valor. Em nome da Alvorenta Sistemas e das crianças atendidas, "
        "muito obrigado!\n"
        "\n"
        "Alvorenta Sistemas Ltda.\n"
        "Rua Coronel Joaquim Roberto, 418 - Centro - Pouso Alegre - MG - CEP 37550-000\n"
        "Fone: (035) 3421-6270   Fax: (035) 3421-6271\n"
        "www.alvorenta.com.br\n"
        "contato@alvorenta.com.br\n");
}
