// The company window, driven as a person would: typing into the boxes, the
// buttons, the keys that move the focus, and the main window it disables.

#include "window_wait.h"
#include "readable_layout.h"
#include "platform/forms/title_panel.h"
#include "company/company_window.h"

#include "app/main_window.h"
#include "data/table_layouts.h"
#include "data/tabelas.h"
#include "message_box_script.h"
#include "platform/forms/application.h"
#include "platform/forms/db_combo_box.h"
#include "platform/forms/db_edit.h"
#include "platform/forms/speed_button.h"
#include "platform/table/session.h"
#include "small_disk.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives the company window with synthetic keys and clicks, then checks the outcome through a
// second table opened on the same file, so an assertion sees what was stored and not what the
// window still shows. Each test runs on its own folder of new tables: SetUp registers the password
// and the alias, then the data module, the main window and the company window are created in that
// order. FTabelas, FPrin and FEmpresa are globals, so TearDown must clear them before the next
// test.
const QString kPassword = QStringLiteral("senha da empresa de teste");

class CompanyWindow : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const TableLayout& layout : InstallationLayouts())
            TableFile::create(dir.filePath(layout.fileName), layout.schema, kPassword);
        // The tests open TTable objects without giving a password, so it has to be known to the
        // session before the first Open.
        Session.AddPassword(kPassword);
        Session.AddStandardAlias(kTablesAlias, dir.path() + QLatin1Char('/'), QStringLiteral("Paradox"));
    }

    void TearDown() override
    {
        // The windows go before the folder does, since dir is a member and outlives TearDown.
        // Deleting null is harmless, so a test that never opened a window passes here too. The
        // pointers are cleared because openCompanyWindow() makes a main window only when FPrin is
        // null.
        delete FEmpresa;
        FEmpresa = nullptr;
        delete FPrin;
        FPrin = nullptr;
        FTabelas = nullptr; // the application destroys it
    }

    // The company table holds these rows before the program starts.
    void storeCompany(const QString& name, const QString& state)
    {
        // Call this before openCompanyWindow(): the row must be in the file when the data module
        // opens it. The table is local, so it is gone by then, and it finds the file by folder
        // path, not through the alias.
        TTable table;
        table.SetDatabaseName(dir.path());
        table.SetTableName(kEmpresaFile);
        table.Open();
        table.Append();
        table.FieldByName(QStringLiteral("Nome"))->SetAsString(name);
        table.FieldByName(QStringLiteral("UF"))->SetAsString(state);
        table.Post();
    }

    // The program after login: the data module and the main window; then
    // "&Cadastro" opens the company window.
    void openCompanyWindow()
    {
        Application->CreateForm(FTabelas);
        if (!FPrin) {
            FPrin = MakeForm<TFPrin>();
            FPrin->Show();
            ASSERT_TRUE(WaitForActiveWindow(FPrin));
        }
        reopen();
    }

    // Serves the first opening and later ones alike. It needs FPrin to exist, and it fires the
    // menu action directly instead of clicking through the menu. The last processEvents() lets
    // queued events run before a test asks which box has the focus.
    void reopen()
    {
        FPrin->Empresa1->trigger();
        ASSERT_NE(FEmpresa, nullptr);
        ASSERT_TRUE(WaitForActiveWindow(FEmpresa));
        QCoreApplication::processEvents();
    }

    // What the company file holds, read through a table of its own.
    QList<QStringList> storedRows() const
    {
        // A new table on each call, so nothing is carried over from an earlier reading. Values
        // come back as text in field order: index 0 is the name, 1 the address and 4 the state. An
        // empty file gives an empty list.
        TTable table;
        table.SetDatabaseName(dir.path());
        table.SetTableName(kEmpresaFile);
        table.Open();
        QList<QStringList> rows;
        for (table.First(); !table.Eof(); table.Next()) {
            QStringList row;
            for (int i = 0; i < table.FieldCount(); ++i)
                row << table.Fields(i)->AsString();
            rows << row;
        }
        return rows;
    }

    // type() and press() go to whichever widget has the focus at that moment, so a test must move
    // the focus first or rely on the key before. click() names its button and does not depend on
    // the focus.
    static void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    static void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    static void click(TSpeedButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    QTemporaryDir dir;
};

TEST_F(CompanyWindow, OpensWithTheFocusInTheNameBox)
{
    storeCompany(QStringLiteral("Alvorenta Ltda"), QStringLiteral("SP"));
    openCompanyWindow();
    EXPECT_EQ(QApplication::focusWidget(), FEmpresa->DBEdit1);
    EXPECT_EQ(FEmpresa->DBEdit1->Text(), QStringLiteral("Alvorenta Ltda"));
    EXPECT_EQ(FEmpresa->DBComboBox1->currentText(), QStringLiteral("SP"));
    EXPECT_EQ(FEmpresa->size(), QSize(521, 335));
    // An ASSERT, because the next lines read items 0 and 26, the two ends of a list of 27.
    ASSERT_EQ(FEmpresa->DBComboBox1->count(), 27);
    EXPECT_EQ(FEmpresa->DBComboBox1->itemText(0), QStringLiteral("AC"));
    EXPECT_EQ(FEmpresa->DBComboBox1->itemText(26), QStringLiteral("TO"));
    EXPECT_FALSE(FEmpresa->DBComboBox1->isEditable()) << "pick only";
}

// An unknown state must give index -1 and not fall back to the first item, which would show "AC"
// for a company stored with "XX".
TEST_F(CompanyWindow, StoredStateNotInTheListShowsNoSelection)
{
    storeCompany(QStringLiteral("Alvorenta Ltda"), QStringLiteral("XX"));
    openCompanyWindow();
    EXPECT_EQ(FEmpresa->DBComboBox1->ItemIndex(), -1);
}

TEST_F(CompanyWindow, EachBoxTakesAsManyCharactersAsItsField)
{
    // The table is empty, so each box starts with no text and the final length comes from the
    // typing alone.
    openCompanyWindow();
    const struct {
        TDBEdit* box;
        int size;
    } boxes[] = {{FEmpresa->DBEdit1, 40}, {FEmpresa->DBEdit2, 40}, {FEmpresa->DBEdit3, 20}, {FEmpresa->DBEdit4, 20},
                 {FEmpresa->DBEdit8, 15}, {FEmpresa->DBEdit6, 19}, {FEmpresa->DBEdit7, 20}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.box->DataField().toStdString());
        b.box->setFocus();
        // Fifty characters exceed the largest limit, 40, so each box has to cut the typing itself:
        // DBEdit8 must stop at 15, for example.
        type(QString(50, u'x'));
        EXPECT_EQ(b.box->Text().size(), b.size);
    }
}

TEST_F(CompanyWindow, OnAnEmptyTableTypingANameAndSavingStoresTheOneRow)
{
    openCompanyWindow();
    // No focus is set here: the window opens in DBEdit1, and Return moves on to DBEdit2, where the
    // address is typed.
    type(QStringLiteral("Alvorenta Ltda"));
    press(Qt::Key_Return); // to Endereco
    type(QStringLiteral("Rua Um, 10"));
    FEmpresa->DBComboBox1->setFocus();
    press(Qt::Key_End); // "TO"; the focus stays in the list
    click(FEmpresa->SpeedButton6);
    const QList<QStringList> rows = storedRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].mid(0, 2), QStringList({QStringLiteral("Alvorenta Ltda"), QStringLiteral("Rua Um, 10")}));
    EXPECT_EQ(rows[0][4], QStringLiteral("TO"));
    EXPECT_EQ(FTabelas->EmpresaTbl->State(), TDataSetState::dsEdit) << "saved and edited again";
}

// The tables on a disk that the test fills: a company save that does not
// reach the disk says so and keeps the typing; with room again, the same
// save stores it.
class CompanyWindowOnAFullDisk : public CompanyWindow {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The small disk must be in place at dir's path before the base SetUp creates the tables
        // there; otherwise filling it would not affect them. dir is checked first because its path
        // is used here.
        disk = std::make_unique<SmallDisk>(dir.path());
        CompanyWindow::SetUp();
    }
    void TearDown() override
    {
        // The reverse of SetUp: windows first, then the disk under the tables they use.
        CompanyWindow::TearDown();
        disk.reset();
    }

    // Held by pointer so that it can be made after dir is checked and released at a chosen point
    // in TearDown.
    std::unique_ptr<SmallDisk> disk;
};

TEST_F(CompanyWindowOnAFullDisk, SaveIsRefusedThenStoredWhenThereIsRoom)
{
    openCompanyWindow();
    type(QStringLiteral("Alvorenta"));
    // This save happens while there is still room, so the file holds "Alvorenta" as a known value
    // to compare with after the refused save.
    click(FEmpresa->SpeedButton6);
    ASSERT_EQ(storedRows().value(0).value(0), QStringLiteral("Alvorenta"));

    disk->Fill();
    FEmpresa->DBEdit1->setFocus();
    // End puts the caret behind "Alvorenta", so the typing extends the name to "Alvorenta Ltda"
    // instead of landing inside it.
    press(Qt::Key_End);
    type(QStringLiteral(" Ltda"));
    {
        // The script covers the refused save alone. The later save, outside this block, must
        // succeed without a message.
        MessageBoxScript boxes;
        boxes.Expect(
            QStringLiteral("disco cheio: os dados da empresa não foram gravados; libere espaço e salve de novo"),
            QStringLiteral("Alvorenta - Erro"), MB_OK | MB_ICONERROR);
        click(FEmpresa->SpeedButton6);
    }
    EXPECT_EQ(FTabelas->EmpresaTbl->State(), TDataSetState::dsEdit);
    EXPECT_EQ(FEmpresa->DBEdit1->text(), QStringLiteral("Alvorenta Ltda"));
    disk->Free();
    // Freeing space writes nothing by itself: until the next save the file still has the old name,
    // while the box keeps the new one.
    EXPECT_EQ(storedRows().value(0).value(0), QStringLiteral("Alvorenta"));

    click(FEmpresa->SpeedButton6);
    const QList<QStringList> rows = storedRows();
    // The retry must update the row stored by the first save; an appended row would make this 2.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0], QStringLiteral("Alvorenta Ltda"));
}

TEST_F(CompanyWindow, CancelAndEditAfterTypingRestoresTheStoredValues)
{
    storeCompany(QStringLiteral("Alvorenta Ltda"), QStringLiteral("SP"));
    openCompanyWindow();
    // Three pending changes are made before the cancel: text added to a filled box, text in an
    // empty box, and another pick in the list. Each takes its own path back to the stored value.
    type(QStringLiteral(" ME"));
    FEmpresa->DBEdit3->setFocus();
    type(QStringLiteral("Centro"));
    FEmpresa->DBComboBox1->setFocus();
    press(Qt::Key_Home); // "AC"
    click(FEmpresa->SpeedButton5);
    EXPECT_EQ(FEmpresa->DBEdit1->Text(), QStringLiteral("Alvorenta Ltda"));
    EXPECT_EQ(FEmpresa->DBEdit3->Text(), QString());
    EXPECT_EQ(FEmpresa->DBComboBox1->ItemIndex(), FEmpresa->DBComboBox1->findText(QStringLiteral("SP")));
    EXPECT_EQ(FTabelas->EmpresaTbl->State(), TDataSetState::dsEdit);
    // Saving right after the cancel shows that the typed text is gone from the record too, and not
    // just from the boxes.
    click(FEmpresa->SpeedButton6);
    EXPECT_EQ(storedRows()[0][0], QStringLiteral("Alvorenta Ltda")) << "the discarded text never reaches the file";
}

// Ctrl+S saves and Esc cancels wherever the focus is, as the buttons do;
// the buttons name their keys.
TEST_F(CompanyWindow, CtrlSSavesAndEscCancels)
{
    storeCompany(QStringLiteral("Alvorenta Ltda"), QStringLiteral("SP"));
    openCompanyWindow();
    press(Qt::Key_End);
    type(QStringLiteral(" ME"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(storedRows()[0][0], QStringLiteral("Alvorenta Ltda ME"));

    // Typed after the save, so Esc has to return to "Alvorenta Ltda ME", the last saved name, and
    // not to "Alvorenta Ltda", the name the window opened with.
    type(QStringLiteral(" e Filhos"));
    press(Qt::Key_Escape);
    EXPECT_EQ(FEmpresa->DBEdit1->Text(), QStringLiteral("Alvorenta Ltda ME"));
    EXPECT_EQ(FTabelas->EmpresaTbl->State(), TDataSetState::dsEdit);
    EXPECT_TRUE(FEmpresa->isVisible()) << "Esc cancels the edit, it does not close the window";

    EXPECT_EQ(FEmpresa->SpeedButton5->toolTip(), QStringLiteral("Cancela e Edita a Empresa atual. (Esc)"));
    EXPECT_EQ(FEmpresa->SpeedButton6->toolTip(), QStringLiteral("Salva as alterações. (Ctrl+S)"));
}

// With nothing typed, Esc closes the window, as "Sair." does; Ctrl+W closes
// it whatever is typed, and the typing waits in its box for the next opening.
TEST_F(CompanyWindow, EscWithNothingTypedAndCtrlWClose)
{
    storeCompany(QStringLiteral("Alvorenta Ltda"), QStringLiteral("SP"));
    openCompanyWindow();
    press(Qt::Key_Escape);
    EXPECT_FALSE(FEmpresa->isVisible()) << "nothing typed: Esc leaves";
    EXPECT_TRUE(FPrin->Enabled());

    reopen();
    press(Qt::Key_End);
    type(QStringLiteral(" ME"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(FEmpresa->isVisible());
    EXPECT_TRUE(FPrin->Enabled());
    reopen();
    EXPECT_EQ(FEmpresa->DBEdit1->Text(), QStringLiteral("Alvorenta Ltda ME")) << "closing keeps the typing";

    press(Qt::Key_Escape);
    EXPECT_TRUE(FEmpresa->isVisible()) << "the first Esc cancels the typing";
    EXPECT_EQ(FEmpresa->DBEdit1->Text(), QStringLiteral("Alvorenta Ltda"));
    press(Qt::Key_Escape);
    EXPECT_FALSE(FEmpresa->isVisible()) << "the second one leaves";
    EXPECT_EQ(storedRows()[0][0], QStringLiteral("Alvorenta Ltda"));
}

TEST_F(CompanyWindow, LabelsAndTitleCanBeRead)
{
    openCompanyWindow();
    // Joined into one string, so a failure prints the labels that are cut off instead of a mere
    // count.
    EXPECT_EQ(HiddenLabels(FEmpresa).join(u'|').toStdString(), "");
    EXPECT_TRUE(TitleShowsWhole(FEmpresa->Panel1)) << "Manutenção de Empresas";
}

// With no row to edit, the edit that follows the cancel begins a new one, hence dsInsert where a
// stored company gives dsEdit.
TEST_F(CompanyWindow, CancelAndEditOnAnEmptyTableStartsTheRow)
{
    openCompanyWindow();
    click(FEmpresa->SpeedButton5);
    EXPECT_EQ(FTabelas->EmpresaTbl->State(), TDataSetState::dsInsert);
}

// The second click comes with nothing changed since the first. It must neither complain nor add a
// row, and it must leave the record open for editing.
TEST_F(CompanyWindow, SavingTwiceRaisesNothing)
{
    storeCompany(QStringLiteral("Alvorenta Ltda"), QStringLiteral("SP"));
    openCompanyWindow();
    press(Qt::Key_End);
    type(QStringLiteral(" ME"));
    click(FEmpresa->SpeedButton6); // any message box would fail the test
    click(FEmpresa->SpeedButton6);
    const QList<QStringList> rows = storedRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0], QStringLiteral("Alvorenta Ltda ME"));
    EXPECT_EQ(FTabelas->EmpresaTbl->State(), TDataSetState::dsEdit);
}

// A new row that nobody has typed in is not posted, so the file stays empty and the state stays
// dsInsert instead of moving to dsEdit as after a real save.
TEST_F(CompanyWindow, SavingBeforeTypingStoresNothing)
{
    openCompanyWindow();
    click(FEmpresa->SpeedButton6);
    EXPECT_TRUE(storedRows().isEmpty());
    EXPECT_EQ(FTabelas->EmpresaTbl->State(), TDataSetState::dsInsert) << "the edit starts the row";
}

// One key press and where it should lead. from and to are indexes 0 to 7 into the order array of
// the test below, so a box added to the tab order shifts the numbers in the cases.
struct FocusMove {
    const char* name;
    int from; // place in the tab order, 0 = DBEdit1
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int to;
};

// Adds the case to the fixture; each FocusMove gets its own SetUp, tables and windows.
class CompanyWindowKeys : public CompanyWindow, public testing::WithParamInterface<FocusMove> {};

// The boxes in tab order; the flat buttons take no focus, so the order wraps
// from DBEdit7 to DBEdit1.
TEST_P(CompanyWindowKeys, MoveTheFocusInTabOrder)
{
    storeCompany(QStringLiteral("Alvorenta Ltda"), QStringLiteral("SP"));
    openCompanyWindow();
    // The order is not that of the box numbers: DBEdit8 comes before DBEdit6, and the combo box
    // stands at index 4.
    QWidget* const order[] = {FEmpresa->DBEdit1,     FEmpresa->DBEdit2, FEmpresa->DBEdit3, FEmpresa->DBEdit4,
                              FEmpresa->DBComboBox1, FEmpresa->DBEdit8, FEmpresa->DBEdit6, FEmpresa->DBEdit7};
    order[GetParam().from]->setFocus();
    QTest::keyClick(order[GetParam().from], GetParam().key, GetParam().modifiers);
    EXPECT_EQ(QApplication::focusWidget(), order[GetParam().to]);
    EXPECT_EQ(FEmpresa->DBEdit1->Text(), QStringLiteral("Alvorenta Ltda")) << "the key changes no text";
}

// Case 3 to 4 moves from DBEdit4 into the combo box, and 5 to 6 shows that Shift does not turn
// Enter round. The names become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Cases, CompanyWindowKeys,
                         testing::Values(FocusMove{"EnterOnTheLastWrapsToTheFirst", 7, Qt::Key_Return, Qt::NoModifier,
                                                   0},
                                         FocusMove{"UpOnTheFirstGoesToTheLast", 0, Qt::Key_Up, Qt::NoModifier, 7},
                                         FocusMove{"DownGoesForward", 3, Qt::Key_Down, Qt::NoModifier, 4},
                                         FocusMove{"ShiftEnterGoesForwardToo", 5, Qt::Key_Return, Qt::ShiftModifier, 6},
                                         FocusMove{"UpGoesBack", 6, Qt::Key_Up, Qt::NoModifier, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompanyWindow, MainWindowTakesNoInputWhileOpenAndKeepsItsCaptionAndIcon)
{
    storeCompany(QStringLiteral("Alvorenta Ltda"), QStringLiteral("SP"));
    // The steps of openCompanyWindow() are written out here because the caption has to be set
    // before the company window is first activated and copies it.
    Application->CreateForm(FTabelas);
    FPrin = MakeForm<TFPrin>();
    FPrin->SetCaption(QStringLiteral("Livro Caixa principal"));
    FPrin->Show();
    ASSERT_TRUE(WaitForActiveWindow(FPrin));
    const QString caption = FPrin->Caption();
    // Cache keys are compared because icons have no equality operator; copies of one icon share
    // the key.
    const qint64 icon = FPrin->Icon().cacheKey();
    reopen();

    EXPECT_EQ(FEmpresa->Caption(), caption) << "the main window's caption, taken on activation";
    EXPECT_EQ(FEmpresa->Icon().cacheKey(), icon);
    EXPECT_FALSE(FPrin->Enabled());
    // A disabled window ignores the click. Events are processed afterwards so that a window opened
    // by mistake would have time to become active and fail the check.
    QTest::mouseClick(FPrin->SpeedButton3, Qt::LeftButton); // the exit door: nothing opens
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), FEmpresa);

    // Left unsaved on purpose: the pending " ME" is what shows, after closing and reopening, that
    // the edit was neither posted nor dropped.
    type(QStringLiteral(" ME"));
    click(FEmpresa->SpeedButton9); // "Sair."
    EXPECT_FALSE(FEmpresa->isVisible());
    EXPECT_TRUE(FPrin->Enabled());
    EXPECT_EQ(FPrin->Caption(), caption);
    EXPECT_EQ(FPrin->Icon().cacheKey(), icon);
    EXPECT_EQ(FTabelas->EmpresaTbl->State(), TDataSetState::dsEdit) << "closing neither posts nor cancels";

    // Closing only hides the window, so FEmpresa stays set and the second opening must show the
    // same object.
    TFEmpresa* const first = FEmpresa;
    reopen();
    EXPECT_EQ(FEmpresa, first) << "made once, shown again";
    EXPECT_EQ(FEmpresa->DBEdit1->Text(), QStringLiteral("Alvorenta Ltda ME")) << "with the texts it held";
    EXPECT_FALSE(FPrin->Enabled()) << "disabled again on activation";
}

} // namespace
