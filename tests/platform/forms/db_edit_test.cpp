// The bound edit box, driven by keys and focus moves as a person would.

#include "db_fixture.h"

#include "message_box_script.h"

#include "platform/forms/application.h"
#include "platform/forms/db_edit.h"
#include "platform/errors/errors.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QTest>

namespace {

// Drives bound edit boxes with simulated keys and focus changes and checks the box text, the field
// value and the table state after each step. Typing puts the table into edit or insert state,
// leaving the box writes its text to the field, and Post stores the row, taking the focused box's
// text along. SetUp binds three boxes to one data source, so they share the table's current row.
// Tests add their rows first and then show the window, because focus and key events need an active
// one.
class DbEdit : public DbControlsTest {
protected:
    void SetUp() override
    {
        DbControlsTest::SetUp();
        // The second argument is the place from the top: places 0, 1 and 2 put the boxes at
        // heights 10, 40 and 70.
        date = bind(QStringLiteral("Data"), 0);
        history = bind(QStringLiteral("Historico"), 1);
        amount = bind(QStringLiteral("VrEntrada"), 2);
        history->SetMaxLength(80);
        date->SetMaxLength(10);
    }

    // Makes a box as a child of the window, which therefore owns it, and attaches the data source
    // before naming the field.
    TDBEdit* bind(const QString& field, int place)
    {
        auto* edit = new TDBEdit(window.get());
        edit->setGeometry(10, 10 + 30 * place, 200, 21);
        edit->SetDataSource(source.get());
        edit->SetDataField(field);
        return edit;
    }

    // Puts the focus in the box as a click would, at the start of its text.
    static void enter(TDBEdit* edit)
    {
        // The mouse reason matters: a line edit entered by Tab selects its whole text, and the
        // first key would then replace it.
        edit->setFocus(Qt::MouseFocusReason);
        edit->setCursorPosition(0);
    }

    // Leaving the box is what writes its text to the field, so tests use this to trigger the
    // conversion.
    static void tabAway(TDBEdit* edit) { QTest::keyClick(edit, Qt::Key_Tab); }

    static QString errorTitle() { return QFileInfo(Application->ExeName()).completeBaseName(); }

    TDBEdit* date = nullptr;
    TDBEdit* history = nullptr;
    TDBEdit* amount = nullptr;
};

TEST_F(DbEdit, FirstKeystrokeEditsTheCurrentRow)
{
    addEntry(QStringLiteral("05/03/2001"), QStringLiteral("Aluguel"));
    showWindow();
    enter(history);
    ASSERT_EQ(table->State(), TDataSetState::dsBrowse);
    // Serves two ends: it shows that a caret key starts no edit, and it puts the caret where the
    // next text is to be appended.
    QTest::keyClick(history, Qt::Key_End);
    EXPECT_EQ(table->State(), TDataSetState::dsBrowse) << "moving the text cursor changes nothing";
    QTest::keyClicks(history, QStringLiteral(" de marco"));
    EXPECT_EQ(table->State(), TDataSetState::dsEdit);
    EXPECT_EQ(history->Text(), QStringLiteral("Aluguel de marco"));
    EXPECT_EQ(Historico->AsString(), QStringLiteral("Aluguel")) << "the field takes the text at focus-out";
    tabAway(history);
    EXPECT_EQ(Historico->AsString(), QStringLiteral("Aluguel de marco"));
    EXPECT_EQ(table->State(), TDataSetState::dsEdit) << "a focus move writes the field, it does not post";
}

TEST_F(DbEdit, FirstKeystrokeOnAnEmptyTableStartsTheRow)
{
    showWindow();
    enter(history);
    QTest::keyClicks(history, QStringLiteral("Primeiro"));
    EXPECT_EQ(table->State(), TDataSetState::dsInsert);
    EXPECT_EQ(history->Text(), QStringLiteral("Primeiro")) << "the key that started the row stays";
    // The focus has not moved since the typing, so the field can get the text only because Post
    // asks the box for it.
    table->Post();
    EXPECT_EQ(table->RecordCount(), 1);
    EXPECT_EQ(Historico->AsString(), QStringLiteral("Primeiro")) << "posting takes the focused box's text";
}

TEST_F(DbEdit, WithoutAutoEditTypingIsUndone)
{
    addEntry(QStringLiteral("05/03/2001"), QStringLiteral("Aluguel"));
    // With this off, keys may not start an edit, so the box has to fall back to the field's text.
    source->SetAutoEdit(false);
    showWindow();
    enter(history);
    QTest::keyClicks(history, QStringLiteral("xyz"));
    EXPECT_EQ(history->Text(), QStringLiteral("Aluguel"));
    EXPECT_EQ(table->State(), TDataSetState::dsBrowse);
}

TEST_F(DbEdit, AmountShowsTheDisplayFormUnfocusedAndTheEditFormFocused)
{
    addEntry(QStringLiteral("05/03/2001"), QStringLiteral("Venda"), 1234.5);
    showWindow();
    // The display form groups thousands and the edit form does not: 1.234,50 against 1234,50 under
    // Brazilian settings.
    const QString display = grouped(QStringLiteral("1"), decimal(QStringLiteral("234"), QStringLiteral("50")));
    const QString edit = decimal(QStringLiteral("1234"), QStringLiteral("50"));
    EXPECT_EQ(amount->Text(), display);
    EXPECT_TRUE(amount->alignment() & Qt::AlignRight) << "numbers sit to the right";
    enter(amount);
    EXPECT_EQ(amount->Text(), edit);
    EXPECT_TRUE(amount->alignment() & Qt::AlignLeft);
    // End and two Backspaces turn 1234,50 into 1234, and the 7 makes it 1234,7; the field then
    // holds 1234.7 and the box shows 1.234,70.
    QTest::keyClick(amount, Qt::Key_End);
    QTest::keyClick(amount, Qt::Key_Backspace);
    QTest::keyClick(amount, Qt::Key_Backspace);
    QTest::keyClicks(amount, QStringLiteral("7"));
    tabAway(amount);
    EXPECT_DOUBLE_EQ(VrEntrada->AsFloat(), 1234.7);
    EXPECT_EQ(amount->Text(), grouped(QStringLiteral("1"), decimal(QStringLiteral("234"), QStringLiteral("70"))));
}

// The test program runs under the bare C settings of a machine without a
// locale: amounts are typed and shown the Brazilian way all the same.
TEST_F(DbEdit, AmountsTakeBrazilianSeparatorsUnderTheCLocale)
{
    // An assertion that stops the test, because under a Brazilian locale the cases would pass
    // without proving anything about the C one.
    ASSERT_EQ(QLocale::system().language(), QLocale::C) << "run with LC_ALL=C";
    const struct {
        const char* typed;
        double stored;
        const char* shown;
    } cases[] = {
        {"1000,50", 1000.5, "1.000,50"},
        {"1.850,00", 1850, "1.850,00"},
        {"-12.345.678,90", -12345678.9, "-12.345.678,90"},
    };
    addEntry(QStringLiteral("05/03/2001"), QStringLiteral("Venda"));
    showWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        enter(amount);
        // The cases reuse one row, so the amount left by the previous case has to be replaced, not
        // extended.
        amount->selectAll();
        QTest::keyClicks(amount, QString::fromUtf8(c.typed));
        // Checked before the box is left: the typed grouping points stay as they are until
        // focus-out formats the amount.
        EXPECT_EQ(amount->Text(), QString::fromUtf8(c.typed)) << "no separator key is refused";
        tabAway(amount);
        EXPECT_DOUBLE_EQ(VrEntrada->AsFloat(), c.stored);
        EXPECT_EQ(amount->Text(), QString::fromUtf8(c.shown));
    }
}

TEST_F(DbEdit, NumberFieldRefusesLetters)
{
    addEntry(QStringLiteral("05/03/2001"), QStringLiteral("Venda"));
    showWindow();
    enter(amount);
    amount->selectAll();
    // Keys are judged one at a time: a and b are dropped, while the sign is taken even at the end.
    // The result 12- is no number, which only the conversion would find.
    QTest::keyClicks(amount, QStringLiteral("1a2b-"));
    EXPECT_EQ(amount->Text(), QStringLiteral("12-"));
}

TEST_F(DbEdit, DateTakesTheFieldMaskAndKeepsItsSlashes)
{
    addEntry(QString(), QStringLiteral("Sem data"));
    showWindow();
    EXPECT_EQ(date->EditMask(), QStringLiteral("!99/99/9999;1;_"));
    EXPECT_EQ(date->Text(), QStringLiteral("  /  /    "));
    enter(date);
    // Only the eight digits are typed; the mask supplies the slashes, giving 15/05/2001.
    QTest::keyClicks(date, QStringLiteral("15052001"));
    tabAway(date);
    EXPECT_EQ(Data->AsDateTime(), QDate(2001, 5, 15));
    EXPECT_EQ(date->Text(), QStringLiteral("15/05/2001"));
}

// The entries window's add button puts the focus in the date box and then
// appends: the new row's empty date must take the date typed next.
TEST_F(DbEdit, FocusedDateBoxTakesTypingAfterTheRowChangesUnderIt)
{
    addEntry(QStringLiteral("05/03/2001"), QStringLiteral("Aluguel"));
    showWindow();
    // The order is the point of the test: the box already has the focus when Append swaps the row
    // beneath it.
    date->setFocus();
    table->Append();
    settle();
    ASSERT_EQ(date->Text(), QStringLiteral("  /  /    "));
    QTest::keyClicks(date, QStringLiteral("15032024"));
    EXPECT_EQ(date->Text(), QStringLiteral("15/03/2024"));
}

// A key the date mask refuses (a digit past the last place) changes nothing:
// the row is not put into edit state and the box is not marked as typed in.
TEST_F(DbEdit, RefusedKeyInADateBoxIsNoTyping)
{
    addEntry(QStringLiteral("05/03/2001"), QStringLiteral("Aluguel"));
    showWindow();
    date->setFocus();
    settle();
    // Moves past the last place of a full date, where the mask has no room for another digit.
    QTest::keyClick(date, Qt::Key_End);
    QTest::keyClick(date, Qt::Key_1);
    EXPECT_EQ(date->Text(), QStringLiteral("05/03/2001"));
    EXPECT_FALSE(date->Modified());
    EXPECT_EQ(table->State(), TDataSetState::dsBrowse);
}

TEST_F(DbEdit, EscPutsTheFieldValueBack)
{
    addEntry(QStringLiteral("05/03/2001"), QStringLiteral("Aluguel"));
    showWindow();
    enter(history);
    QTest::keyClicks(history, QStringLiteral("xyz"));
    QTest::keyClick(history, Qt::Key_Escape);
    EXPECT_EQ(history->Text(), QStringLiteral("Aluguel"));
    EXPECT_FALSE(history->Modified());
    // Leaving the box after Esc must write nothing, which the unchanged field confirms.
    tabAway(history);
    EXPECT_EQ(Historico->AsString(), QStringLiteral("Aluguel"));
}

TEST_F(DbEdit, FollowsMovesAndCancel)
{
    addEntry(QStringLiteral("05/03/2001"), QStringLiteral("Primeiro"));
    addEntry(QStringLiteral("06/03/2001"), QStringLiteral("Segundo"));
    showWindow();
    table->First();
    // Text() is right at once after the move, whereas the widget's own text() is read only after
    // queued refreshes have run.
    EXPECT_EQ(history->Text(), QStringLiteral("Primeiro"));
    settle();
    EXPECT_EQ(history->text(), QStringLiteral("Primeiro")) << "the box itself shows it after the event loop ran";
    enter(history);
    QTest::keyClicks(history, QStringLiteral("xyz"));
    table->Cancel();
    EXPECT_EQ(history->Text(), QStringLiteral("Primeiro")) << "cancel shows the stored value again";
    // If the box still counted the cancelled text as typed, this edit and post would write xyz
    // into the row.
    table->Edit();
    table->Post();
    EXPECT_EQ(Historico->AsString(), QStringLiteral("Primeiro")) << "discarded text is not written back";
    table->Next();
    EXPECT_EQ(history->Text(), QStringLiteral("Segundo"));
}

// One text made of keys the box accepts but its field cannot convert.
struct BadText {
    const char* name;
    const char* field; // the box typed into
    const char* typed; // typed over its whole text
};

class DbEditBadText : public DbEdit, public testing::WithParamInterface<BadText> {};

// Text that does not convert: the conversion error shows, the focus stays
// in the box with the text, the field keeps its value and the row stays in
// edit state; a post fails the same way.
TEST_P(DbEditBadText, RaisesAndTheRowStaysInEdit)
{
    addEntry(QStringLiteral("05/03/2001"), QStringLiteral("Venda"), 10);
    showWindow();
    // Any field name other than Data selects the amount box, so a case for a third field needs a
    // change here.
    TDBEdit* edit = QLatin1String(GetParam().field) == QLatin1String("Data") ? date : amount;
    TField* field = table->FieldByName(QLatin1String(GetParam().field));
    const QVariant before = field->Value();
    enter(edit);
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromUtf8(GetParam().typed));
    ASSERT_EQ(table->State(), TDataSetState::dsEdit);
    // Read back from the box, since the mask adds slashes and blanks to the digits typed into a
    // date.
    const QString typed = edit->Text();
    QString message;
    try {
        // Converting the same text directly yields the message to expect, so the test does not
        // repeat its wording.
        field->SetText(typed);
    } catch (const EConvertError& e) {
        message = e.Message();
    }
    ASSERT_FALSE(message.isEmpty()) << "the text must not convert";

    MessageBoxScript boxes;
    boxes.Expect(message, errorTitle(), MB_OK | MB_ICONERROR);
    tabAway(edit);
    // The focus comes back and the message appears through queued events, so both are checked only
    // after these have run.
    settle();
    boxes.Verify();
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(edit->Text(), typed);
    EXPECT_EQ(field->Value(), before);
    EXPECT_EQ(table->State(), TDataSetState::dsEdit);

    // Here the error reaches the caller as an exception, with no box scripted for it, and the row
    // again stays in edit state.
    EXPECT_THROW(table->Post(), EConvertError);
    EXPECT_EQ(table->State(), TDataSetState::dsEdit);
}

// 31022001 fills the mask with a day February lacks, and 1505 gives day and month but no year. The
// two amounts use only characters that are valid singly.
INSTANTIATE_TEST_SUITE_P(Cases, DbEditBadText,
                         testing::Values(BadText{"DayThatDoesNotExist", "Data", "31022001"},
                                         BadText{"HalfTypedDate", "Data", "1505"},
                                         BadText{"TwoSigns", "VrEntrada", "1-2"},
                                         BadText{"TwoDecimalPoints", "VrEntrada", "1..2"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
