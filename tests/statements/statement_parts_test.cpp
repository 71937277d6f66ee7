// The pieces a statement line is read with: amounts to the exact cent,
// dates as written, the charset the bytes hold, the columns a header names,
// the history cut on a word.

#include "statements/csv_columns.h"
#include "statements/statement_amount.h"
#include "statements/statement_date.h"
#include "statements/statement_history.h"
#include "statements/statement_text.h"

#include <gtest/gtest.h>

namespace {

struct AmountCase {
    const char* text;
    DecimalMark mark;
    std::optional<qint64> cents;
};

TEST(StatementAmounts, ReadToTheExactCent)
{
    // The mark decides what a separator means: "1.234" with a decimal comma is 1234.00, so 123400
    // cents, while "50.000" with a decimal point is 5000. A single decimal counts tenths, so
    // "1.234,5" is 123450 cents. Empty `cents` means the text must be refused.
    const AmountCase cases[] = {
        {"0.10", DecimalMark::Point, 10},
        {"-0,10", DecimalMark::Comma, -10},
        {"1234.56", DecimalMark::Point, 123456},
        {"1.234,56", DecimalMark::Comma, 123456},
        {"1,234,567.89", DecimalMark::Point, 123456789},
        {"R$ -1.234,5", DecimalMark::Comma, -123450},
        {"12,30 D", DecimalMark::Comma, -1230},
        {"12,30 C", DecimalMark::Comma, 1230},
        {"(45.00)", DecimalMark::Point, -4500},
        {"45.00-", DecimalMark::Point, -4500},
        {"+7", DecimalMark::Point, 700},
        {"50.000", DecimalMark::Point, 5000},           // a third decimal that is a zero
        {"999999999999999.99", DecimalMark::Point, {}}, // beyond the largest amount
        {"0.125", DecimalMark::Point, {}},              // a third decimal that is not
        {"1.234", DecimalMark::Comma, 123400},          // thousands, with a decimal comma
        {"12.34.56", DecimalMark::Comma, {}},
        {"1,2345.00", DecimalMark::Point, {}},
        {"12a", DecimalMark::Point, {}},
        {"", DecimalMark::Point, {}},
        {"-", DecimalMark::Point, {}},
        {"1e3", DecimalMark::Point, {}},
        {"12.", DecimalMark::Point, {}},
    };
    for (const AmountCase& c : cases) {
        const std::optional<Money> read = ParseStatementAmount(QString::fromUtf8(c.text), c.mark);
        // ASSERT stops the test on a mismatch; going on could dereference an empty `cents` when a
        // text that should be refused was read.
        ASSERT_EQ(read.has_value(), c.cents.has_value()) << c.text;
        if (read) {
            EXPECT_EQ(read->Cents(), *c.cents) << c.text;
        }
    }
}

TEST(StatementAmounts, ShowTheirDecimalMarkWhenBeyondDoubt)
{
    // One or two digits after the last separator cannot be a thousands group, so they show the
    // mark. "1.234" could be either reading, so it gives no answer.
    const std::pair<const char*, std::optional<DecimalMark>> cases[] = {
        {"12,30", DecimalMark::Comma},    {"12.3", DecimalMark::Point}, {"1.234,56", DecimalMark::Comma},
        {"1,234.56", DecimalMark::Point}, {"1.234", std::nullopt},      {"100", std::nullopt},
    };
    for (const auto& [text, mark] : cases)
        EXPECT_EQ(DecimalMarkOf(QString::fromUtf8(text)), mark) << text;
}

TEST(StatementDates, AreTheDayWritten)
{
    // The day is taken as written, with no shift to another zone: 23:59:59 at +14 on 31 December
    // stays 31 December.
    const std::pair<const char*, QDate> ofx[] = {
        {"20240105", QDate(2024, 1, 5)},
        {"20240105000000[-3:BRT]", QDate(2024, 1, 5)},
        {"20241231235959.999[+14:LINT]", QDate(2024, 12, 31)},
        {"20240230", QDate()},
        {"2024015", QDate()},
        {"2024-01-05", QDate()},
    };
    // A refused text gives an empty optional, which value_or turns into the null date the table
    // holds for refusals.
    for (const auto& [text, date] : ofx)
        EXPECT_EQ(ParseOfxDate(QString::fromUtf8(text)).value_or(QDate()), date) << text;
    // Day comes before month unless the year leads. The two-digit year 24 is 2024, three digits
    // are refused, and a time after the date does not move the day.
    const std::pair<const char*, QDate> csv[] = {
        {"05/01/2024", QDate(2024, 1, 5)},
        {"5/1/2024", QDate(2024, 1, 5)},
        {"05-01-2024", QDate(2024, 1, 5)},
        {"05.01.24", QDate(2024, 1, 5)},
        {"2024-01-05", QDate(2024, 1, 5)},
        {"2024-01-05T23:30:00-03:00", QDate(2024, 1, 5)},
        {"05/01/2024 10:00", QDate(2024, 1, 5)},
        {"31/02/2024", QDate()},
        {"2024/1", QDate()},
        {"ontem", QDate()},
        {"05/01/024", QDate()},
    };
    for (const auto& [text, date] : csv)
        EXPECT_EQ(ParseCsvDate(QString::fromUtf8(text)).value_or(QDate()), date) << text;
}

TEST(StatementText, IsDecodedByWhatTheBytesHold)
{
    // 0xC9 followed by a space is not valid UTF-8, since a lead byte needs a continuation byte.
    // 0x80, 0x93 and 0x94 are printable in Windows-1252 but control codes in Latin-1, so the
    // decoded text tells those two apart.
    const QByteArray cp1252("JOS\xC9 \x80 \x93x\x94", 10);
    EXPECT_EQ(EncodingOf(cp1252), StatementEncoding::Windows1252);
    EXPECT_EQ(DecodeStatementText(cp1252, StatementEncoding::Windows1252), QStringLiteral("JOSÉ € “x”"));
    const QByteArray utf8 = QStringLiteral("JOSÉ € “x”").toUtf8();
    EXPECT_EQ(EncodingOf(utf8), StatementEncoding::Utf8);
    EXPECT_EQ(DecodeStatementText("\xEF\xBB\xBF" + utf8, StatementEncoding::Utf8), QStringLiteral("JOSÉ € “x”"));
    // Not UTF-8: an overlong form, a lone continuation byte, a surrogate, a cut character.
    for (const QByteArray& bytes :
         {QByteArray("\xC0\xAF"), QByteArray("a\x80"), QByteArray("\xED\xA0\x80"), QByteArray("\xC3")})
        EXPECT_EQ(EncodingOf(bytes), StatementEncoding::Windows1252) << bytes.toHex().constData();
}

TEST(StatementHistories, JoinNameAndMemoAndCutOnAWord)
{
    // A memo that begins with the name, whatever its case, stands alone instead of being joined.
    // Runs of spaces, tabs and line ends become one space.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"PIX RECEBIDO", "MARIA", "PIX RECEBIDO - MARIA"},
        {"Tarifa", "Tarifa pacote", "Tarifa pacote"},
        {"PAGTO CONTA AGUA", "pagto conta agua", "pagto conta agua"},
        {"", "SAQUE", "SAQUE"},
        {"LOJA\tCENTRO\r\nFILIAL", "", "LOJA CENTRO FILIAL"},
        {"COMPRA      CARTAO   ", "", "COMPRA CARTAO"},
    };
    for (const auto& [name, memo, history] : cases)
        EXPECT_EQ(StatementHistory(QString::fromUtf8(name), QString::fromUtf8(memo)), QString::fromUtf8(history));

    // 93 characters, so a cut at 80 would fall inside JANEIRO.
    const QString longText =
        QStringLiteral("PAGAMENTO DE BOLETO BANCÁRIO REFERENTE À FATURA DE ENERGIA ELÉTRICA DO MÊS "
                       "DE JANEIRO DE 2024");
    const QString cut = StatementHistory(longText, QString());
    EXPECT_LE(cut.size(), 80);
    // The added space proves that the cut ends where a word ends; an empty cut fails here too.
    EXPECT_TRUE(longText.startsWith(cut + u' ')) << qPrintable(cut);
    // With no space to cut on, the text is cut at exactly 80. Below, the 12 characters of
    // "PAGAMENTO 0 " leave 68 for the reference.
    EXPECT_EQ(CutOnWord(QString(100, u'X'), 80), QString(80, u'X'));
    // A long reference after a short word keeps its start.
    EXPECT_EQ(CutOnWord(QStringLiteral("PAGAMENTO 0 ") + QString(400, u'X'), 80),
              QStringLiteral("PAGAMENTO 0 ") + QString(68, u'X'));
}

TEST(StatementDocuments, TakeWhatFitsTheField)
{
    // Six characters are kept as they are; twelve are too many, and the second argument takes
    // their place.
    EXPECT_EQ(StatementDocument(QStringLiteral("000123"), QStringLiteral("R1")), QStringLiteral("000123"));
    EXPECT_EQ(StatementDocument(QStringLiteral("123456789012"), QStringLiteral("R1")), QStringLiteral("R1"));
    EXPECT_EQ(StatementDocument(QString(), QStringLiteral("778899123")), QString());
}

TEST(CsvHeaders, NameTheirColumns)
{
    // Indexes count from 0. "Data Lançamento" is preferred to "Data Valor" as the date, and
    // neither "Data Valor" nor the balance may be taken for the amount.
    const CsvColumns single = RecogniseCsvColumns(
        {"Data Lançamento", "Data Valor", "HISTÓRICO", "Nº Documento", "Valor (R$)", "Saldo (R$)", "Identificador"});
    EXPECT_EQ(single.date, 0);
    EXPECT_EQ(single.description, 2);
    EXPECT_EQ(single.amount, 4);
    EXPECT_EQ(single.id, 6);
    EXPECT_EQ(single.document, 3);
    EXPECT_TRUE(single.Usable());

    // Separate credit and debit columns stand in for a single amount, whose index is then -1.
    const CsvColumns split = RecogniseCsvColumns({"date", "Descrição", "Crédito (R$)", "Débito (R$)", "Saldo"});
    EXPECT_EQ(split.date, 0);
    EXPECT_EQ(split.description, 1);
    EXPECT_EQ(split.credit, 2);
    EXPECT_EQ(split.debit, 3);
    EXPECT_EQ(split.amount, -1);
    EXPECT_TRUE(split.Usable());

    EXPECT_FALSE(RecogniseCsvColumns({"Quando", "O que", "Quanto"}).Usable());
    // A balance is no amount, so a date and a description beside it are not enough.
    EXPECT_FALSE(RecogniseCsvColumns({"Data", "Descrição", "Saldo"}).Usable());
}

} // namespace
