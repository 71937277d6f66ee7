/*
 * Checks option values as typed and hands them on, throwing UsageError at the first one that does
 * not fit.
 */
#include "report_options.h"

#include "admin_command.h"

#include <QDate>

QString RequiredOption(const AdminArguments& args, const char* name)
{
    if (!args.IsSet(name))
        throw UsageError(QStringLiteral("falta a opção --%1.").arg(QString::fromUtf8(name)));
    return args.Value(name);
}

QString DateOption(const AdminArguments& args, const char* name)
{
    const QString text = RequiredOption(args, name);
    // The calendar is checked as well as the pattern: 31/02/2024 is refused. The caller gets the
    // typed text back, not a QDate.
    if (!QDate::fromString(text, QStringLiteral("dd/MM/yyyy")).isValid())
        throw UsageError(
            QStringLiteral("--%1 %2 não é uma data DD/MM/AAAA válida.").arg(QString::fromUtf8(name), text));
    return text;
}

int SheetNumber(const QString& text, const QString& what)
{
    bool ok = false;
    const int sheet = text.toInt(&ok);
    // toInt also gives 0 for text it cannot read, such as "12a"; `ok` covers that, and the range
    // test refuses "0" and negatives.
    if (!ok || sheet < 1)
        throw UsageError(QStringLiteral("%1 %2 não é um número de folha (1 ou mais).").arg(what, text));
    return sheet;
}
