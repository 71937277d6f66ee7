// Statement files read into their lines: the four kinds of file the banks
// hand out, cent for cent, with their dates as written and their accents,
// and every way a file can be unfit, refused with the file and the line.

#include "statements/read_statement.h"
#include "statements/statement_error.h"

#include "statement_files.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// What one line must read as. Cents are signed, negative for a debit; an id or document the file
// lacks is an empty string. The occurrence counts, from 1, lines that are alike in everything, ids
// included.
struct ExpectedLine {
    QDate date;
    qint64 cents;
    const char* bankId;
    const char* history;
    const char* document;
    int occurrence;
};

// The account is empty for the CSV files, which name none that the reader takes up.
struct ExpectedStatement {
    const char* file;
    StatementFormat format;
    const char* account;
    std::vector<ExpectedLine> lines;
};

// Names the case by its file in googletest's output.
void PrintTo(const ExpectedStatement& expected, std::ostream* out)
{
    *out << expected.file;
}

// The occurrence goes up only when nothing else tells two lines apart. The two January lines with
// id A1 differ in amount and history, so both are 1; the May transfers differ in id, so both are
// 1; the July withdrawals differ in nothing and become 1 and 2.
const ExpectedStatement kStatements[] = {
    {"janeiro_1252.ofx",
     StatementFormat::Ofx,
     "0341 1234 56789-0",
     {
         // Posted at midnight Brasília time: the day written, not the day before or after.
         {QDate(2024, 1, 5), 123456, "A1", "DEPÓSITO JOSÉ - Transferência recebida", "", 1},
         // The same id for another line of the same day.
         {QDate(2024, 1, 5), -10, "A1", "TARIFA BANCÁRIA", "000123", 1},
         // No id at all; the amount written with a comma.
         {QDate(2024, 1, 6), -2030, "", "SAQUE 24H", "", 1},
         // A check number longer than the document field is left out; name and memo alike once.
         {QDate(2024, 1, 10), -15000, "2024011001", "PAGTO CONTA ÁGUA", "", 1},
     }},
    {"marco.ofx",
     StatementFormat::Ofx,
     "237 0001 99999-9",
     {
         {QDate(2024, 3, 1), 5005, "X1", "Pagamento João & Cia", "", 1},
         {QDate(2024, 3, 2), -100000099, "X2", "Açúcar e café", "778899", 1},
         {QDate(2024, 3, 3), -1, "X3", "Tarifa pacote de serviços", "", 1},
     }},
    {"maio_ponto_e_virgula.csv",
     StatementFormat::Csv,
     "",
     {
         {QDate(2024, 5, 2), -123456, "P001", "PIX ENVIADO; JOSÉ DA SILVA", "", 1},
         // Two real transfers alike but for their ids.
         {QDate(2024, 5, 2), 50000, "T100", "TRANSFERÊNCIA ENTRE CONTAS", "", 1},
         {QDate(2024, 5, 2), 50000, "T101", "TRANSFERÊNCIA ENTRE CONTAS", "", 1},
         {QDate(2024, 5, 3), -3990, "", "TARIFA \"CESTA\" MENSAL", "", 1},
     }},
    {"julho_virgula.csv",
     StatementFormat::Csv,
     "",
     {
         {QDate(2024, 7, 1), 25000, "", "Depósito em cheque, agência centro", "4471", 1},
         // Two withdrawals alike in everything: two lines, told apart by their order.
         {QDate(2024, 7, 1), -6000, "", "Saque caixa eletrônico", "", 1},
         {QDate(2024, 7, 1), -6000, "", "Saque caixa eletrônico", "", 2},
         {QDate(2024, 7, 2), -101525, "", "Água e esgoto", "88", 1},
     }},
};

class StatementFiles : public testing::TestWithParam<ExpectedStatement> {};

TEST_P(StatementFiles, ReadCentForCentWithTheirDatesAndAccents)
{
    const ExpectedStatement& expected = GetParam();
    const Statement statement = ReadStatement(StatementFixture(QString::fromUtf8(expected.file)));
    EXPECT_EQ(statement.format, expected.format);
    EXPECT_EQ(statement.account, QString::fromUtf8(expected.account));
    // Has to stop the test when it fails, because the loop below indexes both lists by the
    // expected size.
    ASSERT_EQ(statement.lines.size(), expected.lines.size());
    for (size_t i = 0; i < expected.lines.size(); ++i) {
        const StatementLine& line = statement.lines[i];
        const ExpectedLine& want = expected.lines[i];
        SCOPED_TRACE(testing::Message() << "line " << i + 1);
        EXPECT_EQ(line.date, want.date);
        EXPECT_EQ(line.amount.Cents(), want.cents);
        EXPECT_EQ(line.bankId, QString::fromUtf8(want.bankId));
        EXPECT_EQ(line.history, QString::fromUtf8(want.history));
        EXPECT_EQ(line.document, QString::fromUtf8(want.document));
        EXPECT_EQ(line.occurrence, want.occurrence);
        // The reader knows nothing of the installation: a line leaves it new and ticked, and only
        // the later comparison changes that.
        EXPECT_EQ(line.state, LineState::New);
        EXPECT_TRUE(line.ticked);
        // Source lines count from 1, so 0 would mean that the reader did not record one.
        EXPECT_GT(line.sourceLine, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Banks, StatementFiles, testing::ValuesIn(kStatements));

// The numbers are those a text editor would show, so that a message can point at the place in the
// file.
TEST(StatementFiles, KeepTheLineEachTransactionStartsOn)
{
    const Statement csv = ReadStatement(StatementFixture(QStringLiteral("maio_ponto_e_virgula.csv")));
    ASSERT_EQ(csv.lines.size(), 4u);
    // An account line and a blank line come before the header, the balance
    // brought forward after it.
    EXPECT_EQ(csv.lines[0].sourceLine, 5);
    EXPECT_EQ(csv.lines[3].sourceLine, 8);
    const Statement ofx = ReadStatement(StatementFixture(QStringLiteral("janeiro_1252.ofx")));
    ASSERT_EQ(ofx.lines.size(), 4u);
    EXPECT_EQ(ofx.lines[0].sourceLine, 40);
    // Eight physical lines after the first, since an OFX transaction spreads over several; the
    // number is that of the line where it starts.
    EXPECT_EQ(ofx.lines[1].sourceLine, 48);
}

// A long statement goes to the OFX reader in runs: the lines come out whole
// and in order across the runs' seams, and the progress reaches the end.
TEST(LongStatements, KeepEveryLineInOrderAcrossTheRuns)
{
    // Enough lines to pass 2000 and 4000, the places around which the indexes checked at the end
    // are chosen.
    constexpr int kLines = 4500;
    QByteArray ofx = "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
                     "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n<OFX>\r\n"
                     "<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS><STMTRS><CURDEF>BRL"
                     "<BANKACCTFROM><BANKID>1<BRANCHID>2<ACCTID>3<ACCTTYPE>CHECKING</BANKACCTFROM>\r\n"
                     "<BANKTRANLIST><DTSTART>20240101<DTEND>20241231\r\n";
    for (int i = 0; i < kLines; ++i)
        ofx += QStringLiteral("<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>2024%1<TRNAMT>-%2.%3<FITID>F%4<MEMO>Conta n\u00ba %4"
                              "</STMTTRN>\r\n")
                   .arg(QDate(2024, 1, 1).addDays(i / 20).toString(QStringLiteral("MMdd")))
                   .arg(i)
                   .arg(i % 100, 2, 10, QChar(u'0'))
                   .arg(i)
                   .toLatin1();
    ofx += "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";
    QTemporaryDir dir;
    const QString path = WriteStatementFile(dir.path(), QStringLiteral("longo.ofx"), ofx);
    qint64 last = -1;
    bool forward = true;
    // `last` starts at -1 so that a first report of 0 counts as forward. A report that reaches its
    // total sets it to -2, which also lets a further count start again from 0. It ends as -2 only
    // if the very last report was complete.
    const Statement statement = ReadStatement(path, [&](const QString&, qint64 done, qint64 total) {
        forward = forward && done >= last && done <= total;
        last = done == total ? -2 : done;
    });
    EXPECT_TRUE(forward);
    EXPECT_EQ(last, -2) << "the progress never reached its end";
    ASSERT_EQ(statement.lines.size(), size_t(kLines));
    for (const int i : {0, 1999, 2000, 2001, 3999, 4000, kLines - 1}) {
        const StatementLine& line = statement.lines[size_t(i)];
        EXPECT_EQ(line.bankId, QStringLiteral("F%1").arg(i));
        EXPECT_EQ(line.amount.Cents(), -(qint64(i) * 100 + i % 100));
        EXPECT_EQ(line.date, QDate(2024, 1, 1).addDays(i / 20));
        EXPECT_EQ(line.history, QStringLiteral("Conta nº %1").arg(i));
        EXPECT_EQ(line.sourceLine, 14 + i);
    }
}

// Gives each test its own temporary directory, together with the means to write a damaged file
// there and to get the message that reading it raises.
class BadStatements : public testing::Test {
protected:
    QString write(const char* name, const QByteArray& bytes)
    {
        return WriteStatementFile(m_dir.path(), QString::fromUtf8(name), bytes);
    }
    // The message a reading of the file raises; fails when it reads.
    QString refusal(const QString& path, const std::optional<CsvColumns>& columns = std::nullopt)
    {
        // Only StatementError counts as a refusal; an exception of another type that is not
        // derived from it leaves the helper and fails the test.
        try {
            ReadStatement(path, {}, columns);
        } catch (const StatementError& e) {
            return e.Message();
        }
        // The empty text returned after this also fails the callers' checks for a part of the
        // message.
        ADD_FAILURE() << "read without a refusal: " << qPrintable(path);
        return {};
    }
    QByteArray fixture(const char* name)
    {
        QFile file(StatementFixture(QString::fromUtf8(name)));
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return one.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QTemporaryDir m_dir;
};

// The content is a QByteArray rather than a C string because the picture's bytes include zeros.
struct Refusal {
    const char* why;
    const char* file;
    QByteArray bytes;
    const char* says; // a part of the message, beside the file's name
};

void PrintTo(const Refusal& refusal, std::ostream* out)
{
    *out << refusal.why;
}

class RefusedFiles : public BadStatements, public testing::WithParamInterface<Refusal> {};

TEST_P(RefusedFiles, NameTheFileAndWhatIsWrong)
{
    const Refusal& r = GetParam();
    const QString path = write(r.file, r.bytes);
    const QString message = refusal(path);
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << qPrintable(message);
    EXPECT_TRUE(message.contains(QString::fromUtf8(r.says))) << qPrintable(message);
}

const QByteArray kCsvHead = "Data;Descrição;Valor\n";

const Refusal kRefusals[] = {
    {"an empty file", "vazio.ofx", "  \n", "está vazio"},
    {"a picture", "foto.ofx", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "não é um extrato"},
    {"an OFX with no account and no transaction", "nada.ofx", "OFXHEADER:100\nDATA:OFXSGML\n\n<OFX>\n</OFX>\n",
     "não é um extrato"},
    {"a CSV amount that does not read", "valor.csv", kCsvHead + "01/02/2024;Venda;12,3x\n",
     "linha 2: o valor \"12,3x\""},
    {"a CSV amount with three decimals", "decimais.csv", kCsvHead + "01/02/2024;Venda;12,345\n02/02/2024;B;1,50\n",
     "linha 2: o valor \"12,345\""},
    {"a CSV date that does not read", "data.csv", kCsvHead + "01/02/2024;A;1,00\n31/02/2024;Venda;12,30\n",
     "linha 3: a data \"31/02/2024\""},
    {"a CSV row with a credit and a debit", "ambos.csv", "Data;Histórico;Crédito;Débito\n01/02/2024;A;1,00;2,00\n",
     "linha 2: a linha tem crédito e débito"},
    {"a CSV quote never closed", "aspas.csv", kCsvHead + "01/02/2024;\"Venda;1,00\n02/02/2024;B;2,00\n",
     "linha 2: as aspas"},
};

INSTANTIATE_TEST_SUITE_P(Files, RefusedFiles, testing::ValuesIn(kRefusals));

TEST_F(BadStatements, ATruncatedOfxIsRefusedAtTheLineItEnds)
{
    for (const char* name : {"janeiro_1252.ofx", "marco.ofx"}) {
        const QByteArray whole = fixture(name);
        // Cut in the middle of a transaction, and after the last one.
        for (const qsizetype keep : {whole.indexOf("<STMTTRN>", 800) + 20, whole.lastIndexOf("</BANKTRANLIST>")}) {
            const QString message = refusal(write("cortado.ofx", whole.left(keep)));
            EXPECT_TRUE(message.contains(QStringLiteral("está incompleto"))) << qPrintable(message);
            EXPECT_TRUE(message.contains(QStringLiteral("linha "))) << qPrintable(message);
        }
    }
}

TEST_F(BadStatements, AnOfxTransactionWithoutAmountOrDateIsRefused)
{
    const QByteArray whole = fixture("janeiro_1252.ofx");
    QByteArray noAmount = whole;
    // If the fixture no longer held this exact text, nothing would be replaced, the file would
    // read normally and refusal() would report it.
    noAmount.replace("<TRNAMT>-20,30", "<TRNAMT>");
    EXPECT_TRUE(refusal(write("sem_valor.ofx", noAmount)).contains(QStringLiteral("não tem valor (TRNAMT)")));
    QByteArray badDate = whole;
    // Month 13: eight digits in the right form that still make no date.
    badDate.replace("<DTPOSTED>20240106", "<DTPOSTED>20241306");
    EXPECT_TRUE(refusal(write("data.ofx", badDate)).contains(QStringLiteral("a data \"20241306\"")));
}

TEST_F(BadStatements, AFileThatSays1252ButHoldsUtf8KeepsItsAccents)
{
    // Each accented letter turns from one byte into two while the header goes on saying 1252, so
    // the reader has to look at the bytes and not only at the declared charset.
    const QByteArray utf8 = QString::fromLatin1(fixture("janeiro_1252.ofx")).toUtf8();
    ASSERT_TRUE(utf8.contains("CHARSET:1252"));
    const Statement statement = ReadStatement(write("utf8.ofx", utf8));
    ASSERT_EQ(statement.lines.size(), 4u);
    EXPECT_EQ(statement.lines[0].history, QStringLiteral("DEPÓSITO JOSÉ - Transferência recebida"));
    EXPECT_EQ(statement.lines[3].history, QStringLiteral("PAGTO CONTA ÁGUA"));
}

TEST_F(BadStatements, AnXmlOfxThatSaysUtf8ButHolds1252KeepsItsAccents)
{
    // The opposite case: single-byte accents, which are not valid UTF-8, under an XML declaration
    // of UTF-8.
    const QByteArray cp1252 = QString::fromUtf8(fixture("marco.ofx")).toLatin1();
    ASSERT_TRUE(cp1252.contains("encoding=\"UTF-8\""));
    const Statement statement = ReadStatement(write("latin.ofx", cp1252));
    ASSERT_EQ(statement.lines.size(), 3u);
    EXPECT_EQ(statement.lines[0].history, QStringLiteral("Pagamento João & Cia"));
    EXPECT_EQ(statement.lines[1].history, QStringLiteral("Açúcar e café"));
}

TEST_F(BadStatements, AnIsoLatinOfxIsReadAsWindows1252)
{
    QByteArray latin = fixture("janeiro_1252.ofx");
    // Only the label changes; the accented letters have the same bytes in both charsets.
    latin.replace("CHARSET:1252", "CHARSET:ISO-8859-1");
    const Statement statement = ReadStatement(write("latin.ofx", latin));
    ASSERT_EQ(statement.lines.size(), 4u);
    EXPECT_EQ(statement.lines[1].history, QStringLiteral("TARIFA BANCÁRIA"));
}

TEST_F(BadStatements, AnUnknownCsvLayoutOffersItsHeaderAndReadsWithTheColumnsChosen)
{
    const QString path = write("colunas.csv", "Quando;O que;Quanto;Cod\n05/02/2024;Venda à vista;1.234,50;K9\n");
    try {
        // Without columns the reader cannot tell which field is which. The exception brings the
        // header and the first row, which is what a person needs to choose them.
        ReadStatement(path);
        FAIL() << "read without knowing its columns";
    } catch (const UnknownCsvLayout& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("linha 1"))) << qPrintable(e.Message());
        EXPECT_EQ(e.Header(), QStringList({"Quando", "O que", "Quanto", "Cod"}));
        EXPECT_EQ(e.FirstRow(), QStringList({"05/02/2024", "Venda à vista", "1.234,50", "K9"}));
    }
    // Columns count from 0, in the order of the header: "Quando" is 0 and "Cod" is 3.
    CsvColumns columns;
    columns.date = 0;
    columns.description = 1;
    columns.amount = 2;
    columns.id = 3;
    const Statement statement = ReadStatement(path, {}, columns);
    // The header is still skipped when the columns are given, so one line remains. In its amount
    // the point groups thousands and the comma starts the cents: 1.234,50 is 123450.
    ASSERT_EQ(statement.lines.size(), 1u);
    EXPECT_EQ(statement.lines[0].amount.Cents(), 123450);
    EXPECT_EQ(statement.lines[0].history, QStringLiteral("Venda à vista"));
    EXPECT_EQ(statement.lines[0].bankId, QStringLiteral("K9"));
}

TEST_F(BadStatements, AFileLargerThanTheLimitIsRefusedUnread)
{
    const QString path = QDir(m_dir.path()).filePath(QStringLiteral("grande.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One byte over the limit. The size is set without writing any content, so the refusal can
    // only come from the size.
    ASSERT_TRUE(file.resize(kStatementFileLimit + 1));
    file.close();
    EXPECT_TRUE(refusal(path).contains(QStringLiteral("no máximo")));
}

TEST_F(BadStatements, AMissingFileIsNamed)
{
    const QString path = QDir(m_dir.path()).filePath(QStringLiteral("nenhum.ofx"));
    EXPECT_TRUE(refusal(path).contains(QStringLiteral("não existe")));
}

TEST_F(BadStatements, TheOfxReaderSaysNothingOnTheStandardError)
{
    QByteArray damaged = fixture("janeiro_1252.ofx");
    damaged.replace("<BANKTRANLIST>", "<BANKTRANLIST><NOSUCHTAG>x<");
    const QString path = write("ruidoso.ofx", damaged);
    testing::internal::CaptureStderr();
    // Whether the damaged file is refused or read does not matter here, so both outcomes pass;
    // only what reaches the standard error counts.
    try {
        ReadStatement(path);
    } catch (const StatementError&) {
    }
    // Still under the capture, so an undamaged file has to be silent as well.
    ReadStatement(StatementFixture(QStringLiteral("janeiro_1252.ofx")));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(BadStatements, AStatementOfTwoAccountsIsRefused)
{
    const QByteArray whole = fixture("janeiro_1252.ofx");
    const qsizetype from = whole.indexOf("<STMTTRNRS>");
    // Moved past the closing tag, so that the copy holds the whole block and the insertion falls
    // right after it.
    const qsizetype to = whole.indexOf("</STMTTRNRS>") + qsizetype(std::strlen("</STMTTRNRS>"));
    QByteArray other = whole.mid(from, to - from);
    // Bank and branch stay the same and only the account number differs, which is enough to make
    // it another account. The message lists both, in the file's order.
    other.replace("<ACCTID>56789-0", "<ACCTID>11111-1");
    QByteArray two = whole;
    two.insert(to, other);
    const QString message = refusal(write("duas_contas.ofx", two));
    EXPECT_TRUE(message.contains(QStringLiteral("mais de uma conta (0341 1234 56789-0, 0341 1234 11111-1)")))
        << qPrintable(message);
}

TEST_F(BadStatements, FiftyMegabytesOfOneLineAreRefusedInAFewWords)
{
    // Within the size limit, so the refusal comes from the date that does not read and not from
    // the size.
    const QString path = write("enorme.csv", "Data;Valor\n" + QByteArray(50 * 1024 * 1024, 'A') + ";1,00\n");
    const QString message = refusal(path);
    EXPECT_TRUE(message.contains(QStringLiteral("linha 2: a data \"AAAA"))) << qPrintable(message.left(200));
    // The message quotes just the beginning of the field; with the whole of it, the text would be
    // as long as the file.
    EXPECT_LT(message.size(), 300);
}

TEST_F(BadStatements, ACancelledReadingEndsSilently)
{
    // Set before the reading starts, so the first check of the flag ends it. EAbort instead of
    // StatementError lets a caller tell a cancelled reading from an unfit file and show no
    // message.
    std::atomic<bool> cancelled = true;
    EXPECT_THROW(ReadStatement(StatementFixture(QStringLiteral("janeiro_1252.ofx")), {}, std::nullopt, &cancelled),
                 EAbort);
}

} // namespace
