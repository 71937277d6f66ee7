// livrocaixa-admin export PASTA ARQUIVO.csv: the entries of an installation
// (of a period, with --de and --ate) as a CSV file for a spreadsheet, with
// their running balances brought up to date first; "-" writes the file to
// the standard output, for a pipe.

#include "admin_command.h"
#include "installation.h"
#include "report_options.h"

#include "data/table_layouts.h"
#include "entries/entries_csv.h"
#include "platform/errors/errors.h"
#include "platform/table/storage_fault.h"
#include "platform/table/table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

namespace {

int runExport(const AdminArguments& args)
{
    const Period period = PeriodOf(args);
    const QString dir = RequirePlace(args.At(0));
    const bool toStream = args.At(1) == QLatin1String(kStandardStream);
    const CsvText mode = args.IsSet("bruto") ? CsvText::Raw : CsvText::Guarded;
    // The running balances are written before the export reads them.
    HoldInstallation(dir);
    RequireInstallation(dir);
    UseTablePassword();

    TTable entries;
    entries.SetDatabaseName(dir);
    entries.SetTableName(kMovtosFile);
    entries.Open();
    if (toStream) {
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly))
            throw Exception(QStringLiteral("a saída padrão não pôde ser aberta para gravação."));
        const int count = WriteEntriesCsv(&entries, out, period.from, period.to, mode);
        entries.Close();
        if (!out.flush() || out.error() != QFileDevice::NoError)
            throw Exception(
                QStringLiteral("a saída padrão não pôde ser gravada: %1.").arg(DeviceFailureWords(out, errno)));
        // The standard output holds the file: what was done goes to the error stream.
        std::fprintf(stderr, "%s\n", ExportedEntriesText(count, QString()).toLocal8Bit().constData());
        return 0;
    }
    const QString target = QFileInfo(args.At(1)).absoluteFilePath();
    const int count = ExportEntriesCsv(&entries, target, period.from, period.to, mode);
    entries.Close();
    std::printf("%s\n", ExportedEntriesText(count, target).toLocal8Bit().constData());
    return 0;
}

const AdminCommandRegistration kExport{
    {"export",
     "grava os lançamentos, com os saldos em dia, num arquivo CSV para planilhas",
     {{"PASTA", "a pasta da instalação ou o endereço da empresa no servidor"},
      {"ARQUIVO", "o arquivo CSV a gravar; - para a saída padrão", false, AdminValue::Stream}},
     {{"de", "DD/MM/AAAA", "só os lançamentos desta data em diante", AdminValue::Date},
      {"ate", "DD/MM/AAAA", "só os lançamentos até esta data", AdminValue::Date},
      {"bruto", "", "os textos como gravados, sem o ' posto à frente dos que uma planilha tomaria por fórmula"}},
     runExport}};

} // namespace
