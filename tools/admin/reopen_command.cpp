// livrocaixa-admin reopen PASTA --ate DATA --motivo TEXTO: reopens a closed
// period back to an earlier date (the entries after it can be changed
// again), with a reason and a login password, and records it.

#include "admin_command.h"
#include "installation.h"
#include "password_prompt.h"

#include "data/table_layouts.h"
#include "ledger/closed_period.h"
#include "periods/closing.h"
#include "platform/table/table.h"

#include <cstdio>

namespace {

int runReopen(const AdminArguments& args)
{
    const QString dir = RequirePlace(args.At(0));
    const QDate through = args.Date("ate");
    const QString reason = args.Value("motivo");
    HoldInstallation(dir);
    RequireInstallation(dir);
    UseTablePassword();

    TTable entries;
    entries.SetDatabaseName(dir);
    entries.SetTableName(kMovtosFile);
    entries.Open();
    TTable passwords;
    passwords.SetDatabaseName(dir);
    passwords.SetTableName(kSenhaFile);
    passwords.Open();

    const QDate before = ClosedThrough(entries);
    if (before.isValid())
        std::printf("%s\n",
                    QStringLiteral("O período está fechado até %1.").arg(DayText(before)).toLocal8Bit().constData());
    std::fflush(stdout);
    const QString password = AskPassword(QStringLiteral("Senha de acesso: "));
    ReopenPeriod(&entries, &passwords, through, reason, password);
    std::printf(
        "%s\n",
        QStringLiteral("Período reaberto: fechado agora até %1.").arg(DayText(through)).toLocal8Bit().constData());
    return 0;
}

const AdminCommandRegistration kReopen{
    {"reopen",
     "reabre o período fechado depois de uma data anterior, com o motivo, que fica registrado",
     {{"PASTA", "a pasta da instalação ou o endereço da empresa no servidor"}},
     {{"ate", "DD/MM/AAAA", "a data até a qual o período continua fechado", AdminValue::Date, true},
      {"motivo", "TEXTO", "o motivo da reabertura, que fica registrado", AdminValue::Text, true}},
     runReopen}};

} // namespace
