#include "entries/entries_csv.h"

#include "balances/balances_up_to_date.h"
#include "platform/table/date_text.h"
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

const char* const kFields[] = {"Nlancto", "Data", "Historico", "Docto", "VrEntrada", "VrSaida", "VrSaldo"};
enum Column { kNumber, kDate, kHistory, kDocument, kIn, kOut, kBalance };

bool inPeriod(const QDate& date, const QDate& from, const QDate& to)
{
    if (from.isNull() && to.isNull())
        return true;
    if (date.isNull())
        return false;
    return (from.isNull() || date >= from) && (to.isNull() || date <= to);
}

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
    QList<TField*> fields;
    for (const char* name : kFields)
        fields << table->FieldByName(QString::fromLatin1(name));
    const CopiedRows rows = table->CopyRows(fields);

    file.write(kByteOrderMark);
    file.write(kHeader.toUtf8() + kLineEnd);
    int written = 0;
    for (int r = 0; r < rows.RowCount(); ++r) {
        const QDate date = rows.AsDateTime(r, kDate);
        if (!inPeriod(date, from, to))
            continue;
        const QStringList line{
            rows.AsString(r, kNumber),
            DateToStr(date),
            CsvField(rows.AsString(r, kHistory), mode),
            CsvField(rows.AsString(r, kDocument), mode),
            CsvAmount(rows.Value(r, kIn)),
            CsvAmount(rows.Value(r, kOut)),
            CsvAmount(rows.Value(r, kBalance)),
        };
        file.write(line.join(u';').toUtf8() + kLineEnd);
        ++written;
    }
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
