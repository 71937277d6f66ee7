#include "entries/entries_csv.h"

#include "balances/balances_up_to_date.h"
#include "platform/table/date_text.h"
#include "platform/table/extra_tables.h"
#include "platform/errors/errors.h"
#include "platform/table/money.h"
#include "platform/table/number_text.h"
#include "platform/table/storage_fault.h"
#include "platform/table/table.h"

#include <QDir>
#include <QSaveFile>
#include <QStringList>

#include <cerrno>

namespace {

const QString kHeader = QStringLiteral("Número;Data;Histórico;Documento;Entrada;Saída;Saldo");
const QByteArray kLineEnd = QByteArrayLiteral("\r\n");
const QByteArray kByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

enum Column { kNumber, kDate, kHistory, kDocument, kIn, kOut, kBalance };

// The pages read for this many lines are let go before the next ones are
// read: the export reads each page of the file once, and the page cache
// would otherwise fill to its size with pages never read again.
constexpr int kLinesBetweenReleases = 4096;

// The file's failure with its cause, from the operating system's error
// number (Qt tells a full disk as a resource error when the number is gone).
Exception writeError(const QSaveFile& file, int error)
{
    const StorageFault fault =
        file.error() == QFileDevice::ResourceError ? StorageFault::DiskFull : FaultOfErrno(error);
    const QString what =
        QStringLiteral("O arquivo %1 não pôde ser gravado").arg(QDir::toNativeSeparators(file.fileName()));
    if (fault == StorageFault::Other)
        return Exception(what + QStringLiteral(": erro %1 do sistema; verifique o disco e tente de novo.").arg(error));
    return Exception(FailureText(what, fault));
}

} // namespace

QString CsvField(const QString& raw, CsvText mode)
{
    static const QString kFormulaStarts = QStringLiteral("=+-@\t\r");
    const QString text =
        mode == CsvText::Guarded && !raw.isEmpty() && kFormulaStarts.contains(raw.front()) ? u'\'' + raw : raw;
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString CsvAmount(const QVariant& amount)
{
    if (amount.isNull())
        return {};
    // The file's form whatever the number settings: a decimal comma.
    static const QLocale kFileNumbers(QLocale::Portuguese, QLocale::Brazil);
    return Money::FromFloat(amount.toDouble()).ToFixed(kFileNumbers);
}

int ExportEntriesCsv(TTable* table, const QString& fileName, const QDate& from, const QDate& to, CsvText mode)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw writeError(file, errno);
    const int written = WriteEntriesCsv(table, file, from, to, mode);
    if (!file.commit())
        throw writeError(file, errno);
    return written;
}

int WriteEntriesCsv(TTable* table, QIODevice& file, const QDate& from, const QDate& to, CsvText mode)
{
    BringBalancesUpToDate(table);
    // The rows stream from the table in date order, the order of the
    // "MovData" index ("Data", "Nlancto"), one at a time: the export of any
    // number of entries holds one line in memory, and a few pages of the
    // file. An empty date sorts first and is in no period: the undated
    // entries are read apart, before the others, since a server would sort
    // them last.
    const bool period = !from.isNull() || !to.isNull();
    const QByteArray select = "SELECT Nlancto, Data, Historico, Docto, VrEntrada, VrSaida, VrSaldo FROM data WHERE ";
    QByteArray dated = "Data IS NOT NULL";
    if (!from.isNull())
        dated += " AND Data >= ?1";
    if (!to.isNull())
        dated += from.isNull() ? " AND Data <= ?1" : " AND Data <= ?2";
    ExtraTables entries(*table);
    file.write(kByteOrderMark);
    file.write(kHeader.toUtf8() + kLineEnd);
    int written = 0;
    const auto writeRows = [&](ExtraQuery& rows) {
        const auto text = [&](int column) { return rows.IsNull(column) ? QString() : rows.Text(column); };
        const auto amount = [&](int column) {
            return rows.IsNull(column) ? QVariant() : QVariant(rows.Double(column));
        };
        while (rows.Next()) {
            const QStringList line{
                rows.IsNull(kNumber) ? QString() : QString::number(rows.Int(kNumber)),
                DateToStr(rows.Date(kDate)),
                CsvField(text(kHistory), mode),
                CsvField(text(kDocument), mode),
                CsvAmount(amount(kIn)),
                CsvAmount(amount(kOut)),
                CsvAmount(amount(kBalance)),
            };
            file.write(line.join(u';').toUtf8() + kLineEnd);
            if (++written % kLinesBetweenReleases == 0)
                entries.ReleaseReadPages();
        }
    };
    if (!period) {
        ExtraQuery undated = entries.Query(select + "Data IS NULL ORDER BY Nlancto, rowid");
        writeRows(undated);
    }
    ExtraQuery rows = entries.Query(select + dated + " ORDER BY Data, Nlancto, rowid");
    int bound = 0;
    for (const QDate& day : {from, to})
        if (!day.isNull())
            rows.BindDate(++bound, day);
    writeRows(rows);
    return written;
}

QString ExportedEntriesText(int count, const QString& fileName)
{
    const QString what =
        CountText(count, QStringLiteral("lançamento exportado"), QStringLiteral("lançamentos exportados"));
    if (fileName.isEmpty())
        return what + QStringLiteral(" para a saída padrão.");
    return what + QStringLiteral(" para %1.").arg(QDir::toNativeSeparators(fileName));
}
