// Field values: conversions from and to text, formats, money kept to the
// cent, and what an empty field reads.

#include "platform/errors/errors.h"
#include "platform/table/field.h"
#include "table_fixture.h"

namespace {

// Drives typed fields of one table through text, number and date values, checking what they read
// back and which inputs raise. SetUp attaches the fields, opens the table and appends a row, so a
// test body can set values at once. Those values stay pending until Post; tests about storage then
// close and reopen the table and read through the same field pointers.
class FieldTest : public EachStorage {
protected:
    void SetUp() override
    {
        EachStorage::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so without
        // this check the table would be opened on a place that was never prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        table.SetDatabaseName(place);
        table.SetTableName("Movtos.DB");
        data = new TDateField(&table, "Data");
        entrada = new TFloatField(&table, "VrEntrada");
        entrada->SetDisplayFormat("###,###,##0.00");
        entrada->SetEditFormat("########0.00");
        // Money rounding is switched on for this field alone; saldo stays a plain float so that
        // the two can be compared.
        entrada->SetCurrency(true);
        saldo = new TFloatField(&table, "VrSaldo");
        // No edit format is set here, so Text falls back to the display format: "1234,5" reads
        // back as "1.234,50" in both forms.
        saldo->SetDisplayFormat("###,###,##0.00");
        historico = new TStringField(&table, "Historico", 80);
        docto = new TStringField(&table, "Docto", 8);
        numero = new TAutoIncField(&table, "Nlancto");
        table.Open();
        // Leaves a new row in progress, which is what lets the tests assign fields without calling
        // Append or Edit first.
        table.Append();
    }

    TTable table;
    TDateField* data = nullptr;
    TFloatField* entrada = nullptr;
    TFloatField* saldo = nullptr;
    TStringField* historico = nullptr;
    TStringField* docto = nullptr;
    TAutoIncField* numero = nullptr;
};

TEST_P(FieldTest, TextThatConverts)
{
    struct Case {
        const char* field;
        const char* typed;
        const char* text;    // Text afterwards
        const char* display; // DisplayText afterwards
    };
    // Halves round away from zero on the decimal text: "1,005" gives 1,01 although the nearest
    // double lies just below 1.005, and "-2,345" gives -2,35. The empty texts follow a filled
    // value of the same field, so they show that it is cleared. Docto holds 8 characters: "TOTAL
    // =>" just fits and "123456789" loses its 9.
    const Case cases[] = {
        {"Data", "01/03/2001", "01/03/2001", "01/03/2001"},
        {"Data", " 1/3/2001 ", "01/03/2001", "01/03/2001"},
        {"Data", "29/02/2024", "29/02/2024", "29/02/2024"},
        {"Data", "", "", ""},
        {"VrEntrada", "1234,5", "1234,50", "1.234,50"},
        {"VrEntrada", "1.234.567,891", "1234567,89", "1.234.567,89"},
        {"VrEntrada", "-0,5", "-0,50", "-0,50"},
        {"VrEntrada", "1,005", "1,01", "1,01"},
        {"VrEntrada", "-2,345", "-2,35", "-2,35"},
        {"VrEntrada", "0,004", "0,00", "0,00"},
        {"VrEntrada", "", "", ""},
        {"VrEntrada", "999.999.999.999,99", "999999999999,99", "999.999.999.999,99"},
        {"VrEntrada", "-999999999999,994", "-999999999999,99", "-999.999.999.999,99"},
        {"VrSaldo", "1234,5", "1.234,50", "1.234,50"},
        {"Docto", "TOTAL =>", "TOTAL =>", "TOTAL =>"},
        {"Docto", "123456789", "12345678", "12345678"},
    };
    for (const Case& c : cases) {
        TField* field = table.FieldByName(c.field);
        SCOPED_TRACE(field->FieldName().toStdString() + " <- '" + c.typed + "'");
        field->SetText(QString::fromUtf8(c.typed));
        EXPECT_EQ(field->Text(), QString::fromUtf8(c.text));
        EXPECT_EQ(field->DisplayText(), QString::fromUtf8(c.display));
    }
}

TEST_P(FieldTest, TextThatDoesNotConvertRaisesAndLeavesTheField)
{
    // Known values go in first, so a refused text that cleared or half-changed a field would show
    // in the checks after the loop.
    data->SetAsString("05/05/2005");
    entrada->SetAsFloat(7);
    // Dates need a real day, slashes and a four-digit year; a blank date mask is refused although
    // an empty text clears the field. In amounts a dot must separate groups of three, so "1.23,4"
    // fails. The limit applies after rounding: -999999999999,995 would become -1000000000000,00
    // and is refused, while ,994 still fits.
    struct Case {
        TField* field;
        const char* typed;
    } cases[] = {
        {data, "31/02/2001"},
        {data, "99/99/9999"},
        {data, "01/03/01"},
        {data, "  /  /    "},
        {data, "1-3-2001"},
        {data, "abc"},
        {entrada, "12,3,4"},
        {entrada, "abc"},
        {entrada, "1.23,4"},
        {entrada, "1,2.3"},
        {entrada, "--1"},
        {entrada, "1e5"},
        // Beyond the cents a double holds, also once rounded.
        {entrada, "123456789012345,678"},
        {entrada, "1000000000000"},
        {entrada, "-999999999999,995"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field->FieldName().toStdString() + " <- '" + c.typed + "'");
        EXPECT_THROW(c.field->SetText(QString::fromUtf8(c.typed)), EConvertError);
    }
    EXPECT_EQ(data->AsString(), "05/05/2005");
    EXPECT_EQ(entrada->AsFloat(), 7.0);
}

TEST_P(FieldTest, EmptyFieldsRead)
{
    EXPECT_TRUE(entrada->IsNull());
    // An empty amount reads as zero, so IsNull is the way to tell it from a stored 0.
    EXPECT_EQ(entrada->AsFloat(), 0.0);
    EXPECT_EQ(entrada->AsString(), "");
    EXPECT_EQ(historico->AsString(), "");
    EXPECT_TRUE(historico->IsNull());
    EXPECT_FALSE(data->AsDateTime().isValid());
    // For a text field an empty string and no value are the same thing: assigning "" leaves it
    // null.
    historico->SetAsString("");
    EXPECT_TRUE(historico->IsNull());
}

// Money never carries binary drift into what is stored and shown.
TEST_P(FieldTest, CurrencyKeepsComputedAmountsToTheCent)
{
    // The sum is 0.30000000000000004 as a double, and the comparison is exact, so it passes only
    // if the assignment itself rounds to the cent.
    entrada->SetAsFloat(0.1 + 0.2);
    EXPECT_EQ(entrada->AsFloat(), 0.3);
    entrada->SetAsFloat(1234.5000000001);
    // AsString ignores the display and edit formats: no grouping and no padded second decimal.
    EXPECT_EQ(entrada->AsString(), "1234,5");
    saldo->SetAsFloat(0.1 + 0.2); // not money: kept as computed
    EXPECT_NE(saldo->AsFloat(), 0.3);
    table.Post();
    table.Close();
    table.Open();
    EXPECT_EQ(entrada->AsFloat(), 1234.5);
}

TEST_P(FieldTest, ValuesSurviveThePost)
{
    data->SetAsString("31/12/2024");
    historico->SetAsString("Venda à vista");
    entrada->SetText("10,25");
    table.Post();
    // The row number can be read straight after Post, without reopening; this is the first row,
    // hence 1.
    EXPECT_EQ(numero->AsInteger(), 1);
    EXPECT_EQ(numero->AsString(), "1");
    table.Close();
    table.Open();
    EXPECT_EQ(data->AsDateTime(), QDate(2024, 12, 31));
    EXPECT_EQ(historico->AsString(), "Venda à vista");
    EXPECT_EQ(entrada->AsFloat(), 10.25);
    // The mask leaves out any vertical alignment flag that may be combined with the horizontal
    // one.
    EXPECT_EQ(entrada->Alignment() & Qt::AlignRight, Qt::AlignRight);
    EXPECT_EQ(historico->DisplayWidth(), 80);
}

// A pasted text is stored on one line with every character it had, each
// control character a blank; the size counts characters, so a character
// outside the old 8-bit set is neither lost, nor split, nor turned into "?".
TEST_P(FieldTest, TextsAreStoredOnOneLineWithEveryCharacter)
{
    // CR and LF become one blank each, so "a\r\nb" keeps two. Nine emoji take 18 UTF-16 units and
    // are cut to 8 characters, 16 units; counting units would keep four. In "abcdefg😀h" the emoji
    // is the eighth character and stays whole. A lone surrogate is dropped, not replaced.
    struct Case {
        const char* what;
        QString typed;
        QString stored; // in Docto, 8 characters
    } cases[] = {
        {"line break", "Luz\nÁgua", "Luz Água"},
        {"Windows line break and tab", "a\r\nb\tc", "a  b c"},
        {"other control characters", QString::fromUtf8("x\x01y\x7f\xc2\x85z"), "x y  z"},
        {"line and paragraph separators", QString::fromUtf8("p\u2028q\u2029r"), "p q r"},
        {"characters outside the old 8-bit set", QString::fromUtf8("€ ✓ Ω"), QString::fromUtf8("€ ✓ Ω")},
        {"characters beyond 16 bits, whole", QString::fromUtf8("recibo😀"), QString::fromUtf8("recibo😀")},
        {"the size in characters, not halves", QString::fromUtf8("😀😀😀😀😀😀😀😀😀"), QString::fromUtf8("😀😀😀😀😀😀😀😀")},
        {"a cut after a wide character", QString::fromUtf8("abcdefg😀h"), QString::fromUtf8("abcdefg😀")},
        {"half a wide character, left by a cut", QStringLiteral("ab") + QChar(0xD83D), QStringLiteral("ab")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case uses the row SetUp appended; later ones find the table browsing after the
        // reopen and need a new row.
        if (table.State() == TDataSetState::dsBrowse)
            table.Append();
        data->SetAsString("01/05/2001");
        docto->SetAsString(c.typed);
        // The doubled text has at most 19 characters, well inside the 80 of this field, so nothing
        // is cut here.
        historico->SetAsString(c.typed + "\n" + c.typed);
        table.Post();
        const qint64 row = numero->AsInteger();
        table.Close();
        table.Open();
        table.Last(); // row-number order: the row just posted
        // Stops the test if another row is current, since the text checks below would then compare
        // the wrong record.
        ASSERT_EQ(numero->AsInteger(), row);
        EXPECT_EQ(docto->AsString(), c.stored);
        EXPECT_FALSE(historico->AsString().contains(u'\n'));
        // None of the typed texts contains a question mark, so one found here could only stand for
        // a lost character.
        EXPECT_FALSE(historico->AsString().contains(u'?'));
    }
}

} // namespace

// TEST_P only defines patterns; they run once the suite is instantiated, so this line must stay
// with the suite.
LC_ON_EACH_STORAGE(FieldTest);
