// Speed of a bank statement's import: a statement of 100,000 lines, as CSV
// and as OFX, into an installation of 1,000,000 entries, on encrypted table
// files in the folder given as the first argument. Each import is timed as
// the user waits for it: the file read, its lines compared with the
// installation, the entries and their origins written in one transaction
// and the running balances brought up to date, all committed. Its budget is
// twice the time of loading the same rows in bulk into the same file (the
// table engine's bulk load: indexes dropped while the rows go in, built
// again after them); the storage floor beside it is the same rows inserted
// with direct SQLCipher calls in one transaction, the indexes kept as they
// go. Each run works on a fresh copy of the same installation.

#include "support/budget.h"
#include "support/direct_file.h"

#include "data/table_layouts.h"
#include "ledger/ledger_tables.h"
#include "platform/table/commit_scheduler.h"
#include "platform/table/session.h"
#include "platform/table/table.h"
#include "platform/table/table_file.h"
#include "platform/table/table_file_pool.h"
#include "platform/table/table_files.h"
#include "statements/classify_lines.h"
#include "statements/import_statement.h"
#include "statements/read_statement.h"
#include "statements/statement_origins.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kEntries = 1'000'000;
constexpr int kLines = 100'000;
const QString kPassword = QStringLiteral("bench");
const QDate kFirstDay(2016, 1, 1);
constexpr int kDays = 3650;
// The statement covers the installation's last days, among its entries.
constexpr int kStatementDays = 120;

const char* const kTexts[] = {
    "PIX RECEBIDO",  "PIX ENVIADO",        "TED RECEBIDA", "PAGAMENTO DE BOLETO", "TARIFA BANCÁRIA",   "SAQUE 24H",
    "COMPRA CARTÃO", "DEPÓSITO EM CHEQUE", "RENDIMENTO",   "TRANSFERÊNCIA",       "DÉBITO AUTOMÁTICO", "ESTORNO",
};

// A million entries over ten years, as bench_entries makes them.
void makeInstallation(const QString& folder)
{
    for (const TableLayout& layout : InstallationLayouts())
        CreateTableFile(folder + u'/' + layout.fileName, layout.schema, kPassword);
    const std::shared_ptr<TableFile> file = TableFile::open(folder + u'/' + kMovtosFile, {kPassword});
    file->beginBulkLoad();
    QRandomGenerator random(20240301);
    for (int i = 0; i < kEntries; ++i) {
        const double amount = double(random.bounded(1, 500000)) / 100;
        const bool in = random.bounded(2) == 0;
        Record row{QVariant(),
                   kFirstDay.addDays(int(qint64(i) * kDays / kEntries)),
                   QString::fromUtf8(kTexts[random.bounded(int(std::size(kTexts)))]) + u' '
                       + QString::number(random.bounded(100000)),
                   QString::number(random.bounded(100000)),
                   in ? QVariant(amount) : QVariant(),
                   in ? QVariant() : QVariant(amount),
                   QVariant()};
        file->insertRow(row);
    }
    file->endBulkLoad();
}

struct Line {
    QDate date;
    qint64 cents;
    QString id;
    QString text;
};

std::vector<Line> statementLines()
{
    std::vector<Line> lines;
    lines.reserve(kLines);
    QRandomGenerator random(20240401);
    const QDate first = kFirstDay.addDays(kDays - kStatementDays);
    for (int i = 0; i < kLines; ++i) {
        const qint64 cents = qint64(random.bounded(1, 5000000)) * (random.bounded(2) ? 1 : -1);
        lines.push_back({first.addDays(int(qint64(i) * kStatementDays / kLines)), cents, QStringLiteral("F%1").arg(i),
                         QString::fromUtf8(kTexts[random.bounded(int(std::size(kTexts)))]) + u' '
                             + QString::number(random.bounded(100000))});
    }
    return lines;
}

QString amountText(qint64 cents, QChar mark)
{
    const qint64 whole = std::abs(cents) / 100;
    return QStringLiteral("%1%2%3%4")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(whole)
        .arg(mark)
        .arg(std::abs(cents) % 100, 2, 10, QChar(u'0'));
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "%s não pôde ser gravado\n", qPrintable(path));
        std::exit(1);
    }
}

void writeCsv(const QString& path, const std::vector<Line>& lines)
{
    QString text = QStringLiteral("Data;Descrição;Identificador;Valor (R$)\r\n");
    for (const Line& l : lines)
        text += l.date.toString(QStringLiteral("dd/MM/yyyy")) + u';' + l.text + u';' + l.id + u';'
                + amountText(l.cents, u',') + QStringLiteral("\r\n");
    writeFile(path, text.toUtf8());
}

void writeOfx(const QString& path, const std::vector<Line>& lines)
{
    QString text = QStringLiteral(
        "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\nCHARSET:1252\r\n"
        "COMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n<OFX>\r\n<SIGNONMSGSRSV1><SONRS><STATUS>"
        "<CODE>0<SEVERITY>INFO</STATUS><DTSERVER>20251231<LANGUAGE>POR</SONRS></SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>"
        "<STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS><STMTRS><CURDEF>BRL<BANKACCTFROM><BANKID>0341"
        "<BRANCHID>1234<ACCTID>56789-0<ACCTTYPE>CHECKING</BANKACCTFROM>\r\n<BANKTRANLIST><DTSTART>20250101"
        "<DTEND>20251231\r\n");
    for (const Line& l : lines)
        text += QStringLiteral("<STMTTRN>\r\n<TRNTYPE>%1\r\n<DTPOSTED>%2\r\n<TRNAMT>%3\r\n<FITID>%4\r\n<MEMO>%5\r\n"
                               "</STMTTRN>\r\n")
                    .arg(l.cents < 0 ? QStringLiteral("DEBIT") : QStringLiteral("CREDIT"),
                         l.date.toString(QStringLiteral("yyyyMMdd")), amountText(l.cents, u'.'), l.id, l.text);
    text += QStringLiteral("</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n");
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text)
        bytes += c.unicode() < 0x100 ? char(c.unicode()) : '?';
    writeFile(path, bytes);
}

// A fresh copy of the installation's entries file in `work`.
QString freshCopy(const QString& base, const QString& work)
{
    ReleaseIdleTableFiles();
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    for (const TableLayout& layout : InstallationLayouts())
        QFile::copy(QDir(base).filePath(layout.fileName), QDir(work).filePath(layout.fileName));
    return QDir(work).filePath(kMovtosFile);
}

struct Imported {
    double seconds = 0;
    double reading = 0;   // the file read into lines
    double comparing = 0; // the lines compared with the installation
    double writing = 0;   // the entries and origins written, the balances brought up to date
    Statement statement;  // as compared, with the lines it took
    ImportResult result;
};

Imported timeImport(const QString& statementPath, const QString& base, const QString& work)
{
    const QString entriesPath = freshCopy(base, work);
    Imported run;
    run.reading = SecondsOf([&] { run.statement = ReadStatement(statementPath); });
    run.comparing = SecondsOf([&] { ClassifyLines(entriesPath, Session.Passwords(), run.statement); });
    run.writing = SecondsOf([&] {
        TTable entries;
        entries.SetDatabaseName(work);
        entries.SetTableName(kMovtosFile);
        entries.Open();
        run.result = ImportStatementLines(&entries, run.statement);
        entries.Close();
        CommitPendingWrites();
    });
    run.seconds = run.reading + run.comparing + run.writing;
    std::printf("  %s: reading %.3g s, comparing %.3g s, writing with the balances %.3g s\n",
                qPrintable(QFileInfo(statementPath).fileName()), run.reading, run.comparing, run.writing);
    return run;
}

// The rows an import made, as the entries table stores them.
std::vector<Record> rowsOf(const Statement& statement)
{
    std::vector<Record> rows;
    for (const StatementLine& line : statement.lines) {
        if (!line.ticked)
            continue;
        const double amount = double(std::abs(line.amount.Cents())) / 100;
        const bool in = line.amount.Cents() > 0;
        rows.push_back(Record{QVariant(), line.date, line.history, line.document, in ? QVariant(amount) : QVariant(),
                              in ? QVariant() : QVariant(amount), QVariant()});
    }
    return rows;
}

double bulkLoad(const std::vector<Record>& rows, const QString& base, const QString& work)
{
    const QString path = freshCopy(base, work);
    return SecondsOf([&] {
        const std::shared_ptr<TableFile> file = TableFile::open(path, {kPassword});
        file->beginBulkLoad();
        for (Record row : rows)
            file->insertRow(row);
        file->endBulkLoad();
    });
}

// The floor: the same rows inserted with direct calls in one transaction.
double directInsert(const std::vector<Record>& rows, const QString& base, const QString& work)
{
    const QString path = freshCopy(base, work);
    DirectFile direct(path, kPassword);
    return SecondsOf([&] {
        direct.exec("BEGIN;");
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(direct.db(),
                           "INSERT INTO data(\"Data\", \"Historico\", \"Docto\", \"VrEntrada\", \"VrSaida\","
                           " \"#fold Historico\") VALUES(?1, ?2, ?3, ?4, ?5, lower(?2))",
                           -1, &insert, nullptr);
        for (const Record& row : rows) {
            sqlite3_bind_int64(insert, 1, row[1].toDate().toJulianDay());
            const QByteArray history = row[2].toString().toUtf8();
            sqlite3_bind_text(insert, 2, history.constData(), int(history.size()), SQLITE_TRANSIENT);
            const QByteArray document = row[3].toString().toUtf8();
            sqlite3_bind_text(insert, 3, document.constData(), int(document.size()), SQLITE_TRANSIENT);
            row[4].isNull() ? sqlite3_bind_null(insert, 4) : sqlite3_bind_double(insert, 4, row[4].toDouble());
            row[5].isNull() ? sqlite3_bind_null(insert, 5) : sqlite3_bind_double(insert, 5, row[5].toDouble());
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        direct.exec("COMMIT;");
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s PASTA\n", argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv);
    // The extra tables as the program and the admin tool have them: every
    // entry written goes on the record of changes.
    RegisterLedger();
    DeclareStatementTables();
    Session.AddPassword(kPassword);
    const QDir root(QString::fromLocal8Bit(argv[1]));
    const QString base = root.filePath(QStringLiteral("statement-base"));
    const QString work = root.filePath(QStringLiteral("statement-work"));
    if (!QFile::exists(QDir(base).filePath(kMovtosFile))) {
        QDir().mkpath(base);
        makeInstallation(base);
    }
    const std::vector<Line> lines = statementLines();
    const QString csv = root.filePath(QStringLiteral("extrato-100000.csv"));
    const QString ofx = root.filePath(QStringLiteral("extrato-100000.ofx"));
    writeCsv(csv, lines);
    writeOfx(ofx, lines);

    const Imported fromCsv = timeImport(csv, base, work);
    const Imported fromOfx = timeImport(ofx, base, work);
    const std::vector<Record> rows = rowsOf(fromCsv.statement);
    const double bulk = bulkLoad(rows, base, work);
    const double floor = directInsert(rows, base, work);
    std::printf("statement import: %d of %d lines new (the others like an entry of the installation); bulk load of "
                "the same rows %.3g s\n",
                fromCsv.result.imported, kLines, bulk);
    reportFigureWithFloor("import of a 100,000-line CSV statement (1M entries)", fromCsv.seconds, "s", 2 * bulk, floor);
    reportFigureWithFloor("import of a 100,000-line OFX statement (1M entries)", fromOfx.seconds, "s", 2 * bulk, floor);
    ReleaseIdleTableFiles();
    QDir(work).removeRecursively();
    return 0;
}
