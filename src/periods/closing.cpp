/*
 * Checks a request to close or reopen a period and hands the work to the ledger's seal functions
 * in one transaction. The preview reads the span of entries a closing would newly seal, but makes
 * no closing. Preview and closing both bring the running balances up to date before they read or
 * seal anything; reopening clears the balances stamp instead.
 */
#include "periods/closing.h"

#include "balances/balances_up_to_date.h"
#include "ledger/balances_stamp.h"
#include "ledger/closed_period.h"
#include "ledger/seal.h"
#include "periods/login_password.h"
#include "platform/errors/errors.h"
#include "platform/table/extra_tables.h"
#include "platform/table/table.h"

namespace {

void requireDate(const QDate& through)
{
    if (!through.isValid())
        throw Exception(QStringLiteral("Informe a data até a qual o período se fecha."));
}

// A null closing date means nothing is closed, so any date passes. With 31/03/2025 closed, that
// same day is refused and 01/04/2025 passes.
void requireAfterClosing(const QDate& through, const QDate& closed)
{
    if (closed.isValid() && through <= closed)
        throw Exception(
            QStringLiteral("O período já está fechado até %1: a data de fechamento só avança.").arg(DayText(closed)));
}

} // namespace

ClosingPreview PreviewClosing(TTable* entries, const QDate& through)
{
    requireDate(through);
    BringBalancesUpToDate(entries);
    ExtraTables file(*entries);
    ClosingPreview preview;
    preview.through = through;
    preview.closedBefore = ClosedThroughOf(file);
    // The lower bound is exclusive and the upper inclusive: closed through 31/03 and asked for
    // 30/04, the rows run from 01/04 to 30/04. Undated entries are left out.
    ExtraQuery rows = file.Query("SELECT Data, VrEntrada, VrSaida FROM data WHERE Data IS NOT NULL AND Data > ? "
                                 "AND Data <= ? ORDER BY Data, Nlancto");
    // With no period closed before, from the first day a table holds.
    rows.BindDate(1, preview.closedBefore.isValid() ? preview.closedBefore : FirstStoredDay());
    rows.BindDate(2, through);
    while (rows.Next()) {
        ++preview.entries;
        preview.lastDate = rows.Date(0);
        preview.in += Money::FromFloat(rows.IsNull(1) ? 0 : rows.Double(1));
        preview.out += Money::FromFloat(rows.IsNull(2) ? 0 : rows.Double(2));
    }
    // Not limited to the new span, so a balance is found even when nothing is newly closed; among
    // entries of the same day the highest number counts as the last.
    ExtraQuery balance = file.Query("SELECT VrSaldo FROM data WHERE Data IS NOT NULL AND Data <= ? "
                                    "ORDER BY Data DESC, Nlancto DESC LIMIT 1");
    balance.BindDate(1, through);
    if (balance.Next() && !balance.IsNull(0))
        preview.balance = Money::FromFloat(balance.Double(0));
    return preview;
}

QString ClosePeriod(TTable* entries, TTable* passwords, const QDate& through, const QString& password)
{
    requireDate(through);
    // Checked before the closing date is compared, so a wrong password is reported first even when
    // the date is also too early.
    RequireLoginPassword(passwords, password);
    requireAfterClosing(through, ClosedThrough(*entries));
    BringBalancesUpToDate(entries);
    ExtraTables file(*entries);
    QString seal;
    file.AllOrNothing([&] { seal = QString::fromLatin1(SealThrough(file, through, QString()).seal); });
    return seal;
}

void ReopenPeriod(TTable* entries, TTable* passwords, const QDate& through, const QString& reason,
                  const QString& password)
{
    RequireLoginPassword(passwords, password);
    ExtraTables file(*entries);
    // The entries it opens again take their balances from the rule once more.
    file.AllOrNothing([&] {
        ReopenThrough(file, through, reason);
        // Cleared in the same transaction, so the reopening and the cleared stamp take effect
        // together or not at all.
        ClearBalancesStamp(file);
    });
}
