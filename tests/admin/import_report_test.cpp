/*
 * Formats one report with every optional part filled and one with almost nothing set, and compares
 * each with its whole expected text. A line that is missing, added or out of order therefore
 * fails, as does a wrong plural or number format.
 */
#include "admin/import_report.h"

#include <gtest/gtest.h>

namespace {

TEST(ImportReport, PrintsEveryFactOfTheImport)
{
    LegacyImportReport full;
    full.newDir = "/dados/livro";
    full.backupDir = "/dados/livro/tabelas-anteriores-20240102-030405";
    // Each pair is the count read, then the count written. One record takes the singular, "1
    // registro lido, 1 gravado".
    full.company = {1, 1};
    // As a count this prints with a separator, 12.345, while the entry number 12346 below prints
    // without one.
    full.entries = {12345, 12345};
    full.passwords = {2, 2};
    full.totalsFound = true;
    full.unreadable = {{7, {"Data"}}, {8, {"VrEntrada", "VrSaldo"}}};
    full.renumbered = {12346};
    full.undated = {6, 9};
    full.firstDate = QDate(2001, 1, 2);
    full.lastDate = QDate(2010, 12, 31);
    // Rounded to two decimals in the text, 1.234.567,89; the -0.5 below keeps its leading zero,
    // -0,50.
    full.inBefore = full.inAfter = 1234567.891;
    full.outBefore = full.outAfter = -0.5;
    full.passwordsOfFullWidth = true;

    // Zero counts take the plural, and the sums are printed even at 0,00, but the dates, the
    // lists, the password warning and the backup folder leave no line. With totalsFound unset,
    // TabTotais.db is reported as absent from the old installation.
    LegacyImportReport empty;
    empty.newDir = "/dados/vazio";

    const struct {
        const char* name;
        // Refers to the two reports above, which must outlive the array.
        const LegacyImportReport& report;
        const char* text;
    } cases[] = {
        {"full", full,
         "Importação concluída em /dados/livro\n"
         "  empresa.db: 1 registro lido, 1 gravado\n"
         "  Movtos.DB: 12.345 lançamentos lidos, 12.345 gravados\n"
         "  TabSenha.DB: 2 senhas lidas, 2 gravadas\n"
         "  TabTotais.db: não importada (derivada; o programa a refaz), criada vazia\n"
         "Lançamentos de 02/01/2001 a 31/12/2010\n"
         "Lançamentos sem data (já sem data na tabela antiga): 6, 9\n"
         "Lançamentos com valores ilegíveis na tabela antiga, gravados com o campo vazio:\n"
         "  nº 7: Data\n"
         "  nº 8: VrEntrada, VrSaldo\n"
         "Lançamentos sem número na tabela antiga, numerados agora: 12346\n"
         "Entradas: 1.234.567,89 na tabela antiga, 1.234.567,89 na nova\n"
         "Saídas:   -0,50 na tabela antiga, -0,50 na nova\n"
         "Atenção: a tabela antiga guardava só os 11 primeiros caracteres de cada senha; quem digitava uma "
         "senha mais longa deve digitar agora só os 11 primeiros.\n"
         "As tabelas que estavam na pasta foram guardadas em /dados/livro/tabelas-anteriores-20240102-030405\n"},
        {"empty", empty,
         "Importação concluída em /dados/vazio\n"
         "  empresa.db: 0 registros lidos, 0 gravados\n"
         "  Movtos.DB: 0 lançamentos lidos, 0 gravados\n"
         "  TabSenha.DB: 0 senhas lidas, 0 gravadas\n"
         "  TabTotais.db: não havia na instalação antiga; criada vazia\n"
         "Entradas: 0,00 na tabela antiga, 0,00 na nova\n"
         "Saídas:   0,00 na tabela antiga, 0,00 na nova\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatImportReport(c.report).toStdString(), std::string(c.text));
    }
}

} // namespace
