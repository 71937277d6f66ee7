/*
 * Turns the shared options into checked values, raising UsageError before a bad one gets further.
 */
#include "report_options.h"

#include <QRegularExpression>

Period PeriodOf(const AdminArguments& args)
{
    const Period period{args.Date("de"), args.Date("ate")};
    // A null end is open, so the order is checked only when both dates were given.
    if (!period.from.isNull() && !period.to.isNull() && period.from > period.to)
        throw UsageError(QStringLiteral("a data de --de (%1) vem depois da de --ate (%2).")
                             .arg(DateText(period.from), DateText(period.to)));
    return period;
}

QString DateText(const QDate& date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

SheetRange SheetsOf(const AdminArguments& args, const QString& last)
{
    // "1" with `last` "100" becomes "1-100"; "1-50" with "100" becomes "1-50-100", which the form
    // refuses.
    const QString given = args.Value("folhas") + (last.isEmpty() ? QString() : u'-' + last);
    // Nine digits at most keep toInt within int; \z, unlike $, also refuses a trailing newline.
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,9})-([0-9]{1,9})\\z"));
    const QRegularExpressionMatch parts = form.match(given);
    // Text that does not match becomes 0, so it fails the same check as a sheet 0.
    const SheetRange sheets{parts.hasMatch() ? parts.captured(1).toInt() : 0,
                            parts.hasMatch() ? parts.captured(2).toInt() : 0};
    if (sheets.first < 1 || sheets.last < 1)
        throw UsageError(
            QStringLiteral("--folhas pede a primeira e a última folha, de 1 em diante: --folhas 1-100, não \"%1\".")
                .arg(given));
    if (sheets.last < sheets.first)
        throw UsageError(QStringLiteral("--folhas %1: a última folha vem antes da primeira.").arg(given));
    return sheets;
}

PdfKind PdfKindOf(const AdminArguments& args)
{
    return args.IsSet(kPdfAOption.name) ? PdfKind::PdfA1b : PdfKind::Plain;
}
