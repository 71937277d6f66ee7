// livrocaixa-admin close PASTA --ate DATA: closes the period through a date.
// The running balances are brought up to date first; then what the closing
// takes in is shown (the last date, the number of entries, the totals) and a
// login password is asked for, on the terminal without echo or as the next
// line of standard input, as passwd asks.

#include "admin_command.h"
#include "installation.h"
#include "password_prompt.h"

#include "data/table_layouts.h"
#include "ledger/closed_period.h"
#include "periods/closing.h"
#include "platform/table/table.h"

#include <cstdio>

namespace {

QString amount(const Money& value)
{
    return value.Format(QStringLiteral("###,###,##0.00"));
}

void print(const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

int runClose(const AdminArguments& args)
{
    const QString dir = RequirePlace(args.At(0));
    const QDate through = args.Date("ate");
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

    const ClosingPreview preview = PreviewClosing(&entries, through);
    QString shown = QStringLiteral("Fechar o período até %1").arg(DayText(through));
    if (preview.closedBefore.isValid())
        shown += QStringLiteral(" (fechado hoje até %1)").arg(DayText(preview.closedBefore));
    shown += QStringLiteral(":\n  lançamentos: %1\n  último lançamento: %2\n  entradas: %3\n  saídas: %4\n"
                            "  saldo em %5: %6\n")
                 .arg(preview.entries)
                 .arg(preview.lastDate.isValid() ? DayText(preview.lastDate) : QStringLiteral("nenhum"))
                 .arg(amount(preview.in), amount(preview.out), DayText(through), amount(preview.balance));
    print(shown);
    const QString password = AskPassword(QStringLiteral("Senha de acesso: "));
    const QString seal = ClosePeriod(&entries, &passwords, through, password);
    print(QStringLiteral("Período fechado até %1. Selo: %2\n").arg(DayText(through), seal));
    return 0;
}

const AdminCommandRegistration kClose{
    {"close",
     "fecha o período até uma data: os lançamentos até ela não podem mais ser alterados, só estornados",
     {{"PASTA", "a pasta da instalação ou o endereço da empresa no servidor"}},
     {{"ate", "DD/MM/AAAA", "a data até a qual o período se fecha", AdminValue::Date, true}},
     runClose}};

} // namespace
