// livrocaixa-admin import-paradox [--deslocamento N] [--substituir] PASTA_ANTIGA PASTA_NOVA
//
// Brings the Paradox tables of an earlier installation into a new
// installation folder (legacy_import.h) and prints what it did.

#include "admin_command.h"

#include "admin/legacy_import.h"
#include "admin/terminal_progress.h"

#include <cstdio>

namespace {

int runImportParadox(const AdminArguments& args)
{
    LegacyImportOptions options;
    options.replace = args.IsSet("substituir");
    if (args.IsSet("deslocamento"))
        options.passwordShift = args.Number("deslocamento");
    options.oldDir = args.At(0);
    options.newDir = args.At(1);

    LegacyImportReport report;
    {
        TerminalProgress progress;
        report = ImportLegacyInstallation(
            options, [&](const QString& what, qint64 done, qint64 total) { progress.Update(what, done, total); });
    }
    std::fputs(FormatImportReport(report).toLocal8Bit().constData(), stdout);
    return 0;
}

const AdminCommandRegistration kImportParadox{
    {"import-paradox",
     "importa as tabelas Paradox de uma instalação antiga",
     {{"PASTA_ANTIGA", "a pasta das tabelas Paradox"}, {"PASTA_NOVA", "a pasta da nova instalação"}},
     {{"deslocamento", "N", "o deslocamento (0 a 255) com que a instalação antiga guardava as senhas",
       AdminValue::Number, false, "password-shift", 0, 255},
      {"substituir", "", "substitui as tabelas que houver na pasta nova (as atuais ficam guardadas ao lado)",
       AdminValue::Text, false, "replace"}},
     runImportParadox}};

} // namespace
