// livrocaixa-admin audit PASTA [--csv ARQUIVO]: the record of every change
// to the entries (inclusions, edits, deletions, reversals, closings,
// reopenings, imports, restores, changes of key), printed one per line or
// written as a CSV file. Reads the installation without writing to it.

#include "admin_command.h"
#include "installation.h"

#include "data/company_place.h"
#include "data/table_layouts.h"
#include "ledger/change_records.h"
#include "platform/errors/errors.h"
#include "platform/table/session.h"
#include "platform/table/storage_fault.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>

namespace {

QString line(const ChangeRecord& r)
{
    QString text = QStringLiteral("%1  %2  %3@%4  %5").arg(r.id).arg(r.moment, r.user, r.host, r.action);
    if (r.entry)
        text += QStringLiteral("  lançamento %1").arg(r.entry);
    if (!r.before.isEmpty())
        text += QStringLiteral("  antes: %1").arg(r.before);
    if (!r.after.isEmpty())
        text += QStringLiteral("  depois: %1").arg(r.after);
    if (!r.detail.isEmpty())
        text += QStringLiteral("  (%1)").arg(r.detail);
    return text;
}

int runAudit(const AdminArguments& args)
{
    const QString dir = RequirePlace(args.At(0));
    SettleBeforeReading(dir);
    RequireInstallation(dir);
    UseTablePassword();
    const QList<ChangeRecord> records = ReadChangeRecordsIn(PlaceTablePath(dir, kMovtosFile), Session.Passwords());
    if (!args.IsSet("csv")) {
        if (records.isEmpty())
            std::printf("Nenhuma alteração registrada.\n");
        for (const ChangeRecord& record : records)
            std::printf("%s\n", line(record).toLocal8Bit().constData());
        return 0;
    }
    const QString target = QFileInfo(args.Value("csv")).absoluteFilePath();
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(ChangeRecordsCsv(records)) < 0 || !file.commit())
        throw Exception(QStringLiteral("O arquivo %1 não pôde ser gravado: %2.")
                            .arg(QDir::toNativeSeparators(target), DeviceFailureWords(file, errno)));
    std::printf("%s\n", QStringLiteral("%1 registros de alterações gravados em %2.")
                            .arg(records.size())
                            .arg(QDir::toNativeSeparators(target))
                            .toLocal8Bit()
                            .constData());
    return 0;
}

const AdminCommandRegistration kAudit{
    {"audit",
     "mostra o registro de alterações dos lançamentos, ou o grava num arquivo CSV",
     {{"PASTA", "a pasta da instalação ou o endereço da empresa no servidor"}},
     {{"csv", "ARQUIVO", "grava os registros neste arquivo CSV em vez de mostrá-los", AdminValue::NewFile}},
     runAudit}};

} // namespace
