/*
 * Builds a Statement from an OFX text by reading it twice: ScanOfx gives each transaction's place,
 * date and amount as written, and libofx gives the names, memos, ids and accounts. The text goes
 * to the library in runs, each set between the scan's head and tail, and lineOf joins the two
 * readings by position. That pairing rests on equal counts, checked before a run's lines are
 * built, and on amounts that agree. Accounts gather over the runs, so the one-account rule and the
 * numbering of occurrences come after the last one.
 */
#include "statements/ofx_statement.h"

#include "statements/ofx_library.h"
#include "statements/ofx_scan.h"
#include "statements/statement_amount.h"
#include "statements/statement_date.h"
#include "statements/statement_error.h"
#include "statements/statement_history.h"
#include "statements/statement_identity.h"

#include <QDir>

#include <cmath>

namespace {

// Transactions handed to the library at a time: its cost per transaction
// grows with their number, and stays small up to a few thousand.
constexpr size_t kLinesPerRun = 2000;

const QString kReading = QStringLiteral("Lendo o extrato");

QString fileName(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void refuse(const QString& path, int line, const QString& what)
{
    throw StatementError(QStringLiteral("O arquivo %1, linha %2: %3.").arg(fileName(path)).arg(line).arg(what));
}

// The date and the amount come from the scanned text, the rest from the library's reading. Both
// arguments must be the same transaction; the caller pairs them by index.
StatementLine lineOf(const QString& path, const OfxScannedLine& scanned, const OfxTransaction& read)
{
    StatementLine line;
    line.sourceLine = scanned.line;
    if (scanned.posted.isEmpty())
        refuse(path, scanned.line, QStringLiteral("o lançamento não tem data (DTPOSTED)"));
    const std::optional<QDate> date = ParseOfxDate(scanned.posted);
    if (!date)
        refuse(path, scanned.line, QStringLiteral("a data %1 não é uma data válida").arg(QuotedText(scanned.posted)));
    if (scanned.amount.isEmpty())
        refuse(path, scanned.line, QStringLiteral("o lançamento não tem valor (TRNAMT)"));
    // The text picks its own mark: "1234,56" is read with a comma. Where it does not tell, the
    // point is the decimal mark, so "1,234" is 1234.00, while "1.234" is refused for its third
    // decimal.
    const std::optional<Money> amount =
        ParseStatementAmount(scanned.amount, DecimalMarkOf(scanned.amount).value_or(DecimalMark::Point));
    if (!amount)
        refuse(path, scanned.line, QStringLiteral("o valor %1 não é um valor válido").arg(QuotedText(scanned.amount)));
    // The library read the same transaction: a different amount means the two
    // readings have lost step with each other, and nothing read is trusted.
    if (read.hasAmount && std::fabs(read.amount - double(amount->Cents()) / 100) >= 0.005)
        refuse(path, scanned.line, QStringLiteral("o arquivo está danificado (o lançamento não pôde ser lido)"));
    // Here the readings differ by less than half a cent, or the library gave no amount. The value
    // parsed from the text is kept, as it is exact.
    line.date = *date;
    line.amount = *amount;
    line.bankId = read.bankId;
    line.name = read.name;
    line.memo = read.memo;
    line.document = StatementDocument(read.checkNumber, read.reference);
    line.history = StatementHistory(read.name, read.memo);
    line.identityText = IdentityText(read.name, read.memo);
    return line;
}

} // namespace

Statement ReadOfxStatement(const QString& path, const QString& text, const StatementProgress& progress,
                           const std::atomic<bool>* cancelled)
{
    const OfxScan scan = ScanOfx(text);
    // Must precede any use of the scan: at a transaction that never ends ScanOfx returns early,
    // with head and tail still empty.
    if (scan.truncatedAt > 0)
        throw StatementError(QStringLiteral("O arquivo %1 está incompleto: termina na linha %2 sem fechar o "
                                            "extrato (o arquivo foi cortado?).")
                                 .arg(fileName(path))
                                 .arg(scan.truncatedAt));
    Statement statement;
    statement.path = path;
    statement.format = StatementFormat::Ofx;
    statement.lines.reserve(scan.lines.size());

    QStringList accounts;
    // Each run carries the same head, so its account comes back every time; it is kept once, in
    // the order first seen.
    const auto adopt = [&](const OfxLibraryResult& result) {
        for (const QString& account : result.accounts) {
            if (!accounts.contains(account))
                accounts.append(account);
        }
    };
    // The runs of transactions given to the library at a time: all at once
    // when they are not one list (several statements in the file).
    const size_t perRun = scan.oneList ? kLinesPerRun : std::max<size_t>(scan.lines.size(), 1);
    // Without transactions the scan's head is the whole text and its tail is empty, so the library
    // still gets the full file. A statement with no movement passes as long as a statement or an
    // account came out.
    if (scan.lines.empty()) {
        const OfxLibraryResult result = ReadWithLibofx(scan.head + scan.tail);
        if (!result.statement && result.accounts.isEmpty())
            throw StatementError(
                QStringLiteral("O arquivo %1 não é um extrato: o leitor de OFX não achou nele conta nem lançamentos.")
                    .arg(fileName(path)));
        adopt(result);
    }
    // 4500 transactions in one list make the runs 0 to 1999, 2000 to 3999 and 4000 to 4499; `last`
    // is inclusive.
    for (size_t first = 0; first < scan.lines.size(); first += perRun) {
        // Looked at once per run, so a library call already begun is finished first.
        if (cancelled && cancelled->load())
            throw EAbort();
        const size_t last = std::min(first + perRun, scan.lines.size()) - 1;
        const OfxScannedLine& from = scan.lines[first];
        const OfxScannedLine& to = scan.lines[last];
        // When the file is not one list, the slice also holds what stands between the
        // transactions, and the joined text is the whole file under its rewritten head.
        const OfxLibraryResult result =
            ReadWithLibofx(scan.head + text.mid(from.begin, to.end - from.begin) + scan.tail);
        // One transaction missing would give every later line the name and id of its neighbour,
        // and the index below would run past the end. The culprit is unknown, so the message names
        // the run's first line.
        if (result.transactions.size() != last - first + 1)
            refuse(path, from.line,
                   QStringLiteral("o arquivo está danificado: o leitor de OFX achou %1 lançamentos onde há %2")
                       .arg(result.transactions.size())
                       .arg(last - first + 1));
        adopt(result);
        for (size_t i = first; i <= last; ++i)
            statement.lines.push_back(lineOf(path, scan.lines[i], result.transactions[i - first]));
        if (progress)
            progress(kReading, to.end, text.size());
    }
    if (progress)
        progress(kReading, text.size(), text.size());
    if (accounts.size() > 1)
        throw StatementError(QStringLiteral("O arquivo %1 traz extratos de mais de uma conta (%2): importe o "
                                            "extrato de uma conta por vez.")
                                 .arg(fileName(path), accounts.join(QStringLiteral(", "))));
    // value(0) gives an empty string when no account was named.
    statement.account = accounts.value(0);
    // Equal lines may fall in different runs, so they are numbered over the complete list.
    NumberOccurrences(statement.lines);
    return statement;
}
