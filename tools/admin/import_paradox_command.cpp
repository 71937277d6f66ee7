// livrocaixa-admin import-paradox [--deslocamento N] [--substituir] PASTA_ANTIGA PASTA_NOVA
//
// Brings the Paradox tables of an earlier installation into a new
// installation folder (legacy_import.h) and prints what it did.

#include "admin_command.h"
#include "installation.h"
#include "server_company.h"

#include "admin/legacy_import.h"
#include "admin/terminal_progress.h"

#include "data/company_place.h"
#include "platform/errors/errors.h"
#include "platform/table/table_password.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace {

LegacyImportReport importInto(const LegacyImportOptions& options)
{
    TerminalProgress progress;
    return ImportLegacyInstallation(
        options, [&](const QString& what, qint64 done, qint64 total) { progress.Update(what, done, total); });
}

// A company on a server: the import made in a private scratch folder, read
// back and checked there as for a folder, then its tables moved to the
// server whole (server_company.h), under the company's hold.
LegacyImportReport importOntoServer(LegacyImportOptions options)
{
    const QString place = RequirePlace(options.newDir);
    if (options.replace)
        throw UsageError(QStringLiteral("--substituir vale para uma pasta; no servidor a importação cria uma empresa "
                                        "nova."));
    HoldInstallation(place);
    ReadyNewServerCompany(place);
    // Made readable by its owner only, as every scratch folder.
    const QTemporaryDir scratch(QDir::temp().filePath(QStringLiteral("livrocaixa-importacao-XXXXXX")));
    if (!scratch.isValid())
        throw Exception(QStringLiteral("não foi possível criar uma pasta temporária para a importação."));
    options.newDir = scratch.filePath(QStringLiteral("tabelas"));
    LegacyImportReport report = importInto(options);
    PlaceFolderTablesOnServer(options.newDir, TablePasswordsKnown(), place);
    report.newDir = place;
    return report;
}

int runImportParadox(const AdminArguments& args)
{
    LegacyImportOptions options;
    options.replace = args.IsSet("substituir");
    if (args.IsSet("deslocamento"))
        options.passwordShift = args.Number("deslocamento");
    options.oldDir = args.At(0);
    options.newDir = args.At(1);

    const LegacyImportReport report = IsServerPlace(options.newDir) ? importOntoServer(options) : importInto(options);
    std::fputs(FormatImportReport(report).toLocal8Bit().constData(), stdout);
    return 0;
}

const AdminCommandRegistration kImportParadox{
    {"import-paradox",
     "importa as tabelas Paradox de uma instalação antiga",
     {{"PASTA_ANTIGA", "a pasta das tabelas Paradox"},
      {"PASTA_NOVA", "a pasta da nova instalação ou o endereço de uma empresa nova no servidor"}},
     {{"deslocamento", "N", "o deslocamento (0 a 255) com que a instalação antiga guardava as senhas",
       AdminValue::Number, false, "password-shift", 0, 255},
      {"substituir", "", "substitui as tabelas que houver na pasta nova (as atuais ficam guardadas ao lado)",
       AdminValue::Text, false, "replace"}},
     runImportParadox}};

} // namespace
