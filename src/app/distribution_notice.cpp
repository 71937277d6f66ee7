/*
 * Returns the whole notice, a fixed Portuguese text, as one string.
 */
#include "app/distribution_notice.h"

QString DistributionNotice()
{
    // The compiler joins the adjacent pieces into a single literal, so a line break appears only
    // where \n is written. A paragraph split over several source lines stays one line of text,
    // left for the text box to wrap, and each piece must keep the space at its end or two words
    // run together. The four leading \n put four blank lines above the text.
    return QStringLiteral(
        "\n\n\n\n"
        "Este programa é \"donation-ware\": você pode copiá-lo, vendê-lo, dá-lo de presente, alugá-lo "
        "ou reproduzi-lo por qualquer outro meio, à vontade.\n"
        "\n"
        "Em troca, pedimos apenas que você faça uma doação a uma instituição de caridade de sua escolha. "
        "Sugerimos as três abaixo, que cuidam de crianças carentes:\n"
        "\n"
        "Lar Infantil Semente do Amanhã\n"
        "Banco 000 - Agência 0000-0 - Conta corrente 00.000-0\n"
        "www.sementedoamanha.example.org\n"
        "\n"
        "Associação Casa da Criança Esperança\n"
        "Banco 000 - Agência 0000 - Operação 000 - Conta 00.000-0\n"
        "www.casadacriancaesperanca.example.org\n"
        "\n"
        "Creche Comunitária Pequeno Príncipe\n"
        "Banco 000 - Agência 0000 - Conta corrente 00000-0\n"
        "www.crechepequenoprincipe.example.org\n"
        "\n"
        "A doação pode ser de qualquer valor. Em nome da Alvorenta Sistemas e das crianças atendidas, "
        "muito obrigado!\n"
        "\n"
        "Alvorenta Sistemas Ltda.\n"
        "Rua Coronel Joaquim Roberto, 418 - Centro - Pouso Alegre - MG - CEP 37550-000\n"
        "Fone: (035) 555-0100   Fax: (035) 555-0101\n"
        "www.alvorenta.example.org\n"
        "contato@alvorenta.example.org\n");
}
