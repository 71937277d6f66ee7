/*
 * Loads a statement file whole, decodes it and hands the text to the OFX or the CSV reader, chosen
 * by content and not by the file's extension. The cheap tests come first: the file's kind and size
 * before it is opened, blank content and zero bytes before decoding. The path serves only to open
 * the file and to name it in messages and in the result.
 */
#include "statements/read_statement.h"

#include "statements/csv_statement.h"
#include "statements/ofx_scan.h"
#include "statements/ofx_statement.h"
#include "statements/statement_error.h"
#include "statements/statement_text.h"

#include "platform/table/storage_fault.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace {

QString fileName(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QByteArray readBytes(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw StatementError(QStringLiteral("O arquivo %1 não existe.").arg(fileName(path)));
    // A folder also exists, so it passes the test above and is stopped here.
    if (!info.isFile())
        throw StatementError(QStringLiteral("%1 não é um arquivo.").arg(fileName(path)));
    if (info.size() > kStatementFileLimit)
        throw StatementError(QStringLiteral("O arquivo %1 tem %2 MB: um extrato tem no máximo %3 MB.")
                                 .arg(fileName(path))
                                 .arg(info.size() / (1024 * 1024))
                                 .arg(kStatementFileLimit / (1024 * 1024)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw StatementError(
            QStringLiteral("O arquivo %1 não pôde ser lido: %2.").arg(fileName(path), DeviceFailureWords(file, errno)));
    // Read to a bound: a file that grows meanwhile is not read beyond it.
    QByteArray bytes = file.read(kStatementFileLimit + 1);
    // read() returns an empty array both for an empty file and for a failure; only error() tells
    // them apart.
    if (file.error() != QFileDevice::NoError)
        throw StatementError(
            QStringLiteral("O arquivo %1 não pôde ser lido: %2.").arg(fileName(path), DeviceFailureWords(file, errno)));
    // The one byte asked for beyond the limit is what shows the excess: 104857600 bytes pass, one
    // more is refused.
    if (bytes.size() > kStatementFileLimit)
        throw StatementError(QStringLiteral("O arquivo %1 passa de %2 MB: um extrato tem no máximo isso.")
                                 .arg(fileName(path))
                                 .arg(kStatementFileLimit / (1024 * 1024)));
    return bytes;
}

} // namespace

Statement ReadStatement(const QString& path, const StatementProgress& progress,
                        const std::optional<CsvColumns>& columns, const std::atomic<bool>* cancelled)
{
    const QByteArray bytes = readBytes(path);
    // A file of nothing but blanks counts as empty. The trimmed copy serves this test alone; the
    // untrimmed bytes are decoded, so that leading blank lines still count in line numbers.
    if (bytes.trimmed().isEmpty())
        throw StatementError(QStringLiteral("O arquivo %1 está vazio: não é um extrato.").arg(fileName(path)));
    // A text file has no zero byte; an image, a PDF or a spreadsheet does.
    if (bytes.contains('\0'))
        throw StatementError(
            QStringLiteral("O arquivo %1 não é um extrato: não é um arquivo OFX nem CSV.").arg(fileName(path)));
    const QString text = DecodeStatementText(bytes, EncodingOf(bytes));
    // Any text without an OFX mark near its start falls through to the CSV reader, which has to
    // refuse what is no statement. `columns` matters only there.
    if (LooksLikeOfx(text))
        return ReadOfxStatement(path, text, progress, cancelled);
    return ReadCsvStatement(path, text, progress, columns, cancelled);
}
