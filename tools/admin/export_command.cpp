// livrocaixa-admin export PASTA ARQUIVO.csv: the entries of an installation
// (of a period, with --de and --ate) as a CSV file for a spreadsheet, with
// their running balances brought up to date first.

#include "admin_command.h"
#include "installation.h"

#include "data/table_layouts.h"
#include "entries/entries_csv.h"
#include "platform/table/date_text.h"
#include "platform/table/errors.h"
#include "platform/table/table.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

// The date given to an option, or a null date when the option is left out.
QDate optionDate(const AdminArguments& args, const char* option)
{
    if (!args.IsSet(option))
        return {};
    const QString text = args.Value(option);
    try {
        const QDate date = StrToDate(text);
        if (!date.isNull())
            return date;
    } catch (const EConvertError&) {
    }
    throw UsageError(QStringLiteral("--%1 pede uma data DD/MM/AAAA, não \"%2\".").arg(QString::fromUtf8(option), text));
}

int runExport(const AdminArguments& args)
{
    const QDate from = optionDate(args, "de");
    const QDate to = optionDate(args, "ate");
    if (!from.isNull() && !to.isNull() && from > to)
        throw UsageError(QStringLiteral("a data de --de vem depois da de --ate."));
    const QString dir = RequireFolder(args.At(0));
    const QString target = QFileInfo(args.At(1)).absoluteFilePath();
    if (QFileInfo::exists(target) && !args.IsSet("replace"))
        throw Exception(
            QStringLiteral("o arquivo %1 já existe; --replace o substitui.").arg(QDir::toNativeSeparators(target)));
    // The running balances are written before the export reads them.
    HoldInstallation(dir);
    RequireInstallation(dir);
    UseTablePassword();

    TTable entries;
    entries.SetDatabaseName(dir);
    entries.SetTableName(kMovtosFile);
    entries.Open();
    const int count = ExportEntriesCsv(&entries, target, from, to);
    entries.Close();
    std::printf("%s\n", ExportedEntriesText(count, target).toLocal8Bit().constData());
    return 0;
}

const AdminCommandRegistration kExport{{"export",
                                        "grava os lançamentos, com os saldos em dia, num arquivo CSV para planilhas",
                                        {{"PASTA", "a pasta da instalação"}, {"ARQUIVO", "o arquivo CSV a gravar"}},
                                        {{"de", "DD/MM/AAAA", "só os lançamentos desta data em diante"},
                                         {"ate", "DD/MM/AAAA", "só os lançamentos até esta data"},
                                         {"replace", "", "substitui o arquivo se ele já existir"}},
                                        runExport}};

} // namespace
