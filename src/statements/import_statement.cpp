/*
 * Writes the lines of a statement that are to be taken into the entries table, with their origins,
 * and sums up the outcome. PlannedImport and the import itself share one test of which lines to
 * take, so a dry run and a real one agree unless another import got in between. The closed period
 * is checked before anything is written, then entries, origins and the summary record go in under
 * one AllOrNothing, and the balances follow once that has succeeded.
 */
#include "statements/import_statement.h"

#include "statements/statement_origins.h"

#include "balances/balances_up_to_date.h"
#include "ledger/change_context.h"
#include "ledger/closed_period.h"
#include "ledger/closed_period_error.h"
#include "platform/table/extra_tables.h"
#include "platform/table/table.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {

const QString kImporting = QStringLiteral("Importando os lançamentos");
const QLocale kBrazil(QLocale::Portuguese, QLocale::Brazil);
// How often the import tells its progress, in lines.
constexpr int kProgressStride = 500;

bool takes(const StatementLine& line)
{
    // The tick alone is not enough: a line known as imported stays out even when ticked. A
    // possible duplicate the user has ticked is taken.
    return line.ticked && line.state != LineState::AlreadyImported;
}

QString counted(int count, const QString& one, const QString& many)
{
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
}

} // namespace

ImportResult PlannedImport(const Statement& statement)
{
    ImportResult result;
    for (const StatementLine& line : statement.lines) {
        if (takes(line)) {
            ++result.imported;
            // Debits are negative and are subtracted, so the total comes out above zero: a line of
            // -78,90 adds 78,90 to the debits.
            if (line.amount.Cents() > 0)
                result.in += line.amount;
            else
                result.out -= line.amount;
        } else if (line.state == LineState::AlreadyImported) {
            ++result.alreadyImported;
        } else if (line.state == LineState::PossibleDuplicate) {
            // These two counts are of lines left unticked, since a ticked one was taken above.
            ++result.duplicatesLeft;
        } else {
            ++result.otherLeft;
        }
    }
    return result;
}

void RequireOpenLines(const Statement& statement, const QDate& closedThrough)
{
    if (closedThrough.isNull())
        return;
    for (const StatementLine& line : statement.lines) {
        // The closing date itself is closed: closed through the 31st, a line of the 31st is
        // refused and one of the 1st passes. Lines not taken may have any date.
        if (!takes(line) || line.date > closedThrough)
            continue;
        QString why = ClosedDateText(line.date, closedThrough);
        // The text follows a colon inside a longer sentence, hence the small letter.
        why[0] = why[0].toLower();
        throw EClosedPeriod(QStringLiteral("O extrato %1, linha %2: %3 Nada foi importado.")
                                .arg(QDir::toNativeSeparators(statement.path))
                                .arg(line.sourceLine)
                                .arg(why));
    }
}

ImportResult ImportStatementLines(TTable* entries, const Statement& statement, const StatementProgress& progress)
{
    RequireOpenLines(statement, ClosedThrough(*entries));
    // Gives the total for the progress and the counts of lines left out, which the write keeps.
    // What it says of entries made is counted afresh below.
    ImportResult result = PlannedImport(statement);
    const int total = result.imported;
    // The rows go in through a table of their own over the same file, in
    // the order they were added: each new row stands last, where placing it
    // costs nothing, whatever order and filter the caller's table has.
    TTable added;
    added.SetDatabaseName(entries->DatabaseName());
    added.SetTableName(entries->TableName());
    added.Open();
    TField* date = added.FieldByName(QStringLiteral("Data"));
    TField* history = added.FieldByName(QStringLiteral("Historico"));
    TField* document = added.FieldByName(QStringLiteral("Docto"));
    TField* in = added.FieldByName(QStringLiteral("VrEntrada"));
    TField* out = added.FieldByName(QStringLiteral("VrSaida"));
    TField* number = added.FieldByName(QStringLiteral("Nlancto"));

    // Built over the table the rows are added to, so that AllOrNothing holds entries and origins
    // together.
    ExtraTables tables(added);
    const QDateTime now = QDateTime::currentDateTime();
    // Qt writes the offset from UTC into an ISO text only when the time carries one explicitly; a
    // plain local time would lose it. All lines of one import share this moment.
    const QString moment = now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODate);
    if (progress)
        progress(kImporting, 0, total);
    const QString fileName = QFileInfo(statement.path).fileName();
    tables.AllOrNothing([&] {
        // Must stay a named object: it has to live until the end of the write, over every Post
        // below.
        const ChangeContext context(ChangeKind::ImportStatement, fileName);
        // Read again inside the write: a line another import brought in
        // since the statement was compared is not brought in twice.
        ImportedLineQuery seen(tables);
        OriginWriter origins(tables, statement.account, fileName, moment);
        int done = 0;
        // From here on these three tell what was really written, as a line found already imported
        // drops out. Such a line is added to the count the plan began.
        result.imported = 0;
        result.in = Money();
        result.out = Money();
        for (const StatementLine& line : statement.lines) {
            if (!takes(line))
                continue;
            if (seen.Imported(statement.account, line)) {
                ++result.alreadyImported;
                continue;
            }
            added.Append();
            date->SetAsDateTime(line.date);
            history->SetAsString(line.history);
            document->SetAsString(line.document);
            // An amount of zero sets neither field, but the entry is still made.
            if (line.amount.Cents() > 0) {
                in->SetAsMoney(line.amount);
                result.in += line.amount;
            } else if (line.amount.Cents() < 0) {
                out->SetAsMoney(-line.amount);
                result.out -= line.amount;
            }
            added.Post();
            // Comes after Post because the entry's number is not set here and is read back from
            // the row just added.
            origins.Write(line, number->AsInteger());
            ++result.imported;
            if (progress && ++done % kProgressStride == 0)
                progress(kImporting, done, total);
        }
        // An import that made no entries leaves no summary. The three texts go into one arg()
        // call, so a percent sign in the file's name is not taken for a place marker.
        if (result.imported > 0)
            RecordChange(added, ChangeKind::ImportStatement,
                         QStringLiteral("extrato %1%2: %3")
                             .arg(fileName,
                                  statement.account.isEmpty() ? QString()
                                                              : QStringLiteral(" da conta %1").arg(statement.account),
                                  ImportSummaryText(result)));
    });
    added.Close();
    // The calls in the loop come every 500 entries and miss the lines skipped, so the end is told
    // here.
    if (progress)
        progress(kImporting, total, total);
    // Works on the caller's table, after the table used for adding is closed; a failed write has
    // raised before this point.
    BringBalancesUpToDate(entries);
    return result;
}

QString ImportSummaryText(const ImportResult& result)
{
    const QString pattern = QStringLiteral("###,###,##0.00");
    // Replaced in a single call, so no text put in is searched for markers again. A count of 0
    // takes the plural: "0 lançamentos novos".
    return QStringLiteral("%1, %2, %3; entradas %4, saídas %5")
        .arg(counted(result.imported, QStringLiteral("lançamento novo"), QStringLiteral("lançamentos novos")),
             counted(result.alreadyImported, QStringLiteral("já importado"), QStringLiteral("já importados")),
             counted(result.duplicatesLeft, QStringLiteral("possível duplicata não importada"),
                     QStringLiteral("possíveis duplicatas não importadas")),
             result.in.Format(pattern, kBrazil), result.out.Format(pattern, kBrazil));
}

QString LastImportedAccount(TTable* entries)
{
    ExtraTables tables(*entries);
    return LastImportedAccountIn(tables);
}
