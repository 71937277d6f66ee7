// livrocaixa-admin import-statement PASTA ARQUIVO [--simular] [--conta CONTA]
//
// Imports the lines of a bank statement (OFX or CSV) that the installation
// has not seen, as entries, in one write, and says what it did in one line:
// "3 lançamentos novos, 1 já importado, 1 possível duplicata não importada;
// entradas 1.234,56, saídas 78,90". Lines that look like an entry typed by
// hand are left out: the program's window lets the user decide on them.
// With --simular nothing is written; the line says what the import would do.

#include "admin_command.h"
#include "installation.h"
#include "terminal_progress.h"

#include "data/company_place.h"
#include "data/table_layouts.h"
#include "ledger/closed_period.h"
#include "platform/table/extra_tables.h"
#include "platform/table/session.h"
#include "platform/table/table.h"
#include "statements/classify_lines.h"
#include "statements/import_statement.h"
#include "statements/read_statement.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

// Files of fewer characters than this are read too fast for a progress line.
constexpr qint64 kReadingShown = 4 * 1024 * 1024;

// The account the lines belong to: the file's, or the one named for a file
// that names none (a CSV); a name that contradicts the file's is refused.
void settleAccount(Statement& statement, const AdminArguments& args)
{
    if (!args.IsSet("conta"))
        return;
    const QString named = args.Value("conta").trimmed();
    if (named.isEmpty())
        throw UsageError(QStringLiteral("--conta pede o nome da conta."));
    if (!statement.account.isEmpty() && statement.account != named)
        throw Exception(QStringLiteral("O arquivo %1 é um extrato da conta %2, não da conta %3.")
                            .arg(QDir::toNativeSeparators(statement.path), statement.account, named));
    statement.account = named;
}

int runImportStatement(const AdminArguments& args)
{
    const QString dir = RequirePlace(args.At(0));
    const QString file = QFileInfo(args.At(1)).absoluteFilePath();
    const bool dryRun = args.IsSet("simular");
    // The file is read before the folder is held: a statement that is no
    // statement is refused without touching the installation.
    Statement statement;
    {
        TerminalProgress progress(kReadingShown);
        statement = ReadStatement(
            file, [&](const QString& what, qint64 done, qint64 total) { progress.Update(what, done, total); });
    }
    settleAccount(statement, args);
    if (dryRun)
        SettleBeforeReading(dir);
    else
        HoldInstallation(dir);
    RequireInstallation(dir);
    UseTablePassword();
    const QString entriesPath = PlaceTablePath(dir, kMovtosFile);
    ClassifyLines(entriesPath, Session.Passwords(), statement);
    // Possible duplicates stay out: a command has no one to ask.
    ImportResult result = PlannedImport(statement);
    if (dryRun) {
        ExtraTables file = ExtraTables::ReadOnly(entriesPath, Session.Passwords());
        RequireOpenLines(statement, ClosedThroughOf(file));
    }
    if (!dryRun) {
        TTable entries;
        entries.SetDatabaseName(dir);
        entries.SetTableName(kMovtosFile);
        entries.Open();
        TerminalProgress progress;
        result = ImportStatementLines(&entries, statement, [&](const QString& what, qint64 done, qint64 total) {
            progress.Update(what, done, total);
        });
        entries.Close();
    }
    std::printf("%s\n", ImportSummaryText(result).toLocal8Bit().constData());
    return 0;
}

const AdminCommandRegistration kImportStatement{
    {"import-statement",
     "importa os lançamentos ainda não importados de um extrato bancário (OFX ou CSV)",
     {{"PASTA", "a pasta da instalação ou o endereço da empresa no servidor"},
      {"ARQUIVO", "o extrato: um arquivo OFX ou CSV do banco"}},
     {{"simular", "", "não grava nada: só diz o que a importação faria", AdminValue::Text, false, "dry-run"},
      {"conta", "CONTA", "a conta do extrato, para um arquivo que não a diz (um CSV)"}},
     runImportStatement}};

} // namespace
