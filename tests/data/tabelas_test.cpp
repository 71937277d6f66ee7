// The data module: its tables open at creation (or the creation fails and
// leaves FTabelas unset), the delete confirmations, and ReindexTables.

#include "data/reindex_tables.h"
#include "data/table_layouts.h"
#include "data/tabelas.h"
#include "message_box_script.h"
#include "platform/forms/application.h"
#include "platform/errors/errors.h"
#include "platform/table/session.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kPassword = QStringLiteral("senha das tabelas de teste");
const QString kConfirm = QStringLiteral("Alvorenta - Confirmação");
const QString kInformation = QStringLiteral("Alvorenta - Informação");

// Amounts carry two formats: the display one groups thousands, so 1234.5 is shown with a group
// separator and two decimals, while the edit one has no grouping, so the text being typed holds
// digits and the decimal part alone.
const QString kAmountDisplay = QStringLiteral("###,###,##0.00");
const QString kAmountEdit = QStringLiteral("########0.00");
const QString kDateMask = QStringLiteral("!99/99/9999;1;_");

// The rows are filled by position, so a member added or moved here shifts the meaning of every row
// below. Fields that are not text have a size of 0, and an empty string means that the field
// carries no format or mask.
struct Expected {
    const char* name;
    TFieldType type;
    int size;
    int displayWidth;
    QString displayFormat;
    QString editFormat;
    QString editMask;
    bool readOnly;
    bool currency;
};

// Compares the fields by position, so their order in the table counts as much as their properties.
// It asks nothing of the table's state, which lets it serve closed tables as well as open ones.
void expectFields(TTable* table, const QList<Expected>& expected)
{
    // A wrong count leaves this function before the loop can index past the shorter list; the
    // calling test goes on with its next line.
    ASSERT_EQ(table->FieldCount(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE(e.name);
        TField* field = table->Fields(i);
        EXPECT_EQ(field->FieldName(), QString::fromUtf8(e.name));
        EXPECT_EQ(field->DataType(), e.type);
        EXPECT_EQ(field->Size(), e.size);
        EXPECT_EQ(field->DisplayWidth(), e.displayWidth);
        EXPECT_EQ(field->Format().displayFormat, e.displayFormat);
        EXPECT_EQ(field->Format().editFormat, e.editFormat);
        EXPECT_EQ(field->EditMask(), e.editMask);
        EXPECT_EQ(field->ReadOnly(), e.readOnly);
        // Cents are a property of float fields alone: for another type the cast gives null and
        // counts as "no currency", so a row expecting true also fails when the field is not a
        // float.
        const auto* number = dynamic_cast<const TFloatField*>(field);
        EXPECT_EQ(number && number->Currency(), e.currency);
    }
}

// Shared by the module's own entries table and the one NewEntriesTable makes, so a change to
// either must be made to both. It has to stay below the format strings, which it copies while the
// program's globals are initialised in order of definition. The balance, VrSaldo, has a display
// format but no edit format.
const QList<Expected> kEntries = {
    {"Nlancto", TFieldType::ftAutoInc, 0, 12, {}, {}, {}, true, false},
    {"Data", TFieldType::ftDate, 0, 12, {}, {}, kDateMask, false, false},
    {"Historico", TFieldType::ftString, 80, 64, {}, {}, {}, false, false},
    {"Docto", TFieldType::ftString, 8, 10, {}, {}, {}, false, false},
    {"VrEntrada", TFieldType::ftFloat, 0, 12, kAmountDisplay, kAmountEdit, {}, false, true},
    {"VrSaida", TFieldType::ftFloat, 0, 12, kAmountDisplay, kAmountEdit, {}, false, true},
    {"VrSaldo", TFieldType::ftFloat, 0, 12, kAmountDisplay, {}, {}, false, true},
};

class TabelasTest : public ::testing::Test {
protected:
    // The files, the password and the alias must all be in place before createModule, because the
    // module opens its tables while it is being created.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const TableLayout& layout : InstallationLayouts())
            TableFile::create(dir.filePath(layout.fileName), layout.schema, kPassword);
        Session.AddPassword(kPassword);
        Session.AddStandardAlias(kTablesAlias, dir.path() + QLatin1Char('/'), QStringLiteral("Paradox"));
    }

    // The pointer is global and outlives the fixture; unset here, it lets a later test read null
    // as "not created".
    void TearDown() override { FTabelas = nullptr; }

    void createModule() { Application->CreateForm(FTabelas); }

    // Needs createModule first. Only the history is filled in: the entry number is a read-only
    // auto-increment field, and the other fields are left as Append made them.
    void addEntry(const QString& history)
    {
        FTabelas->LancamentoTbl->Append();
        FTabelas->LancamentoTblHistorico->SetAsString(history);
        FTabelas->LancamentoTbl->Post();
    }

    QTemporaryDir dir;
};

TEST_F(TabelasTest, CreationOpensTheFourTables)
{
    createModule();
    ASSERT_NE(FTabelas, nullptr);
    for (TTable* t : {FTabelas->EmpresaTbl, FTabelas->LancamentoTbl, FTabelas->TotaisTbl, FTabelas->SenhaTbl}) {
        SCOPED_TRACE(t->TableName().toStdString());
        EXPECT_EQ(t->State(), TDataSetState::dsBrowse);
        EXPECT_TRUE(t->Bof());
    }
    EXPECT_EQ(FTabelas->EmpresaSrc->DataSet(), FTabelas->EmpresaTbl);
    EXPECT_EQ(FTabelas->LancamentoSrc->DataSet(), FTabelas->LancamentoTbl);
    EXPECT_EQ(FTabelas->TotaisSrc->DataSet(), FTabelas->TotaisTbl);
    // The member's name lacks the accented letter, but the field must keep it, since the name has
    // to match the column in the file.
    EXPECT_EQ(FTabelas->TotaisTblHistrico->FieldName(), QStringLiteral("Histórico"));
    EXPECT_EQ(FTabelas->LancamentoTblData->EditMask(), QStringLiteral("!99/99/9999;1;_"));
    EXPECT_EQ(FTabelas->SenhaTbl->FieldCount(), 1);
    EXPECT_EQ(Application->MainForm(), FTabelas);
}

// A table that does not open fails the creation: FTabelas stays unset.
TEST_F(TabelasTest, TableThatDoesNotOpenFailsTheCreation)
{
    // Each case spoils one table of an otherwise good folder and gives a piece of text the error
    // must contain, so that the message leads to the file or field at fault.
    struct Case {
        const char* what;
        std::function<void(const QString& folder)> spoil;
        const char* says;
    } cases[] = {
        {"missing file", [](const QString& f) { QFile::remove(f + "/TabSenha.DB"); }, "TabSenha.DB"},
        {"field of another size",
         [](const QString& f) {
             QFile::remove(f + "/Movtos.DB");
             TableSchema layout = MovtosLayout();
             // Index 3 is Docto, 8 characters in the layout. Created with 10, the file itself is
             // valid and only disagrees with the module's field, hence "expecting: 8 actual: 10".
             layout.fields[3].size = 10;
             TableFile::create(f + "/Movtos.DB", layout, kPassword);
         },
         "Size mismatch for field 'Docto', expecting: 8 actual: 10"},
        {"other table password",
         [](const QString& f) {
             // The layout is right and only the password differs; "outra" is never added to the
             // session here.
             QFile::remove(f + "/TabTotais.db");
             TableFile::create(f + "/TabTotais.db", TotaisLayout(), "outra");
         },
         "TabTotais.db"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case keeps one case's damage out of the next.
        QTemporaryDir other;
        for (const TableLayout& layout : InstallationLayouts())
            TableFile::create(other.filePath(layout.fileName), layout.schema, kPassword);
        c.spoil(other.path());
        // Points the alias away from the fixture's sound folder; without this the module would
        // open those tables and the creation would succeed.
        Session.AddStandardAlias(kTablesAlias, other.path() + QLatin1Char('/'), QStringLiteral("Paradox"));
        try {
            createModule();
            ADD_FAILURE() << "created";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.says))) << e.what();
        }
        EXPECT_EQ(FTabelas, nullptr);
    }
}

TEST_F(TabelasTest, DeleteAsksAndOnlyYesDeletes)
{
    createModule();
    addEntry("primeiro");
    addEntry("segundo");
    // Posting leaves the cursor away from the first row, and the checks below depend on "primeiro"
    // being the row deleted.
    FTabelas->LancamentoTbl->First();
    {
        MessageBoxScript boxes;
        boxes.Expect("Confirma a exclusão deste Lançamento?", kConfirm, MB_YESNO | MB_ICONQUESTION, IDNO);
        // A No is reported as EAbort, so code after a Delete call does not run as if the row had
        // gone. The row and the cursor stay where they were.
        EXPECT_THROW(FTabelas->LancamentoTbl->Delete(), EAbort);
        boxes.Verify();
    }
    EXPECT_EQ(FTabelas->LancamentoTblHistorico->AsString(), "primeiro");
    EXPECT_EQ(FTabelas->LancamentoTbl->RecordCount(), 2);
    {
        MessageBoxScript boxes;
        boxes.Expect("Confirma a exclusão deste Lançamento?", kConfirm, MB_YESNO | MB_ICONQUESTION, IDYES);
        FTabelas->LancamentoTbl->Delete();
        boxes.Verify();
    }
    EXPECT_EQ(FTabelas->LancamentoTbl->RecordCount(), 1);
    EXPECT_EQ(FTabelas->LancamentoTblHistorico->AsString(), "segundo");
}

TEST_F(TabelasTest, CompanyDeleteAsksItsOwnQuestion)
{
    createModule();
    FTabelas->EmpresaTbl->Edit(); // empty table: starts the row
    FTabelas->EmpresaTblNome->SetAsString("Alvorenta Ltda");
    FTabelas->EmpresaTbl->Post();
    MessageBoxScript boxes;
    boxes.Expect("Confirma a exclusão desta Remessa?", kConfirm, MB_YESNO | MB_ICONQUESTION, IDNO);
    EXPECT_THROW(FTabelas->EmpresaTbl->Delete(), EAbort);
    EXPECT_EQ(FTabelas->EmpresaTbl->RecordCount(), 1);
}

TEST_F(TabelasTest, DeleteOnTheEmptyEntriesTableAsksNothing)
{
    createModule();
    MessageBoxScript boxes; // no box expected
    // EDatabaseError, not the EAbort of a No: the empty table is refused before the question is
    // reached.
    EXPECT_THROW(FTabelas->LancamentoTbl->Delete(), EDatabaseError);
}

TEST_F(TabelasTest, ReindexTablesAsksFirst)
{
    createModule();
    addEntry("Banco");
    addEntry("água");
    struct Case {
        int answer;
        const char* then;
    } cases[] = {{IDYES, "Reindexação feita com sucesso."}, {IDNO, "Reindexação não ocorrida."}};
    for (const Case& c : cases) {
        MessageBoxScript boxes;
        boxes.Expect("Confirma a Reindexação?", kConfirm, MB_YESNO | MB_ICONQUESTION, c.answer);
        boxes.Expect(QString::fromUtf8(c.then), kInformation, MB_OK | MB_ICONINFORMATION);
        ReindexTables(FTabelas->LancamentoTbl, FTabelas->SenhaTbl);
        boxes.Verify();
        EXPECT_TRUE(FTabelas->LancamentoTbl->Active());
        // "Banco" was entered first and also precedes "água" by character code, since "á" lies
        // beyond the ASCII letters. Finding "água" first therefore shows that the index exists and
        // sorts by language rules, after a No as well as after a Yes.
        FTabelas->LancamentoTbl->SetIndexName("Hstorico");
        FTabelas->LancamentoTbl->First();
        EXPECT_EQ(FTabelas->LancamentoTblHistorico->AsString(), "água");
    }
}

TEST_F(TabelasTest, ReindexThatFailsClaimsNoSuccess)
{
    createModule();
    TTable closed; // an engine call that fails: the table is not open
    // Only the question is scripted. The exception has to leave ReindexTables before its success
    // message, which would be a box the script does not expect.
    MessageBoxScript boxes;
    boxes.Expect("Confirma a Reindexação?", kConfirm, MB_YESNO | MB_ICONQUESTION, IDYES);
    EXPECT_THROW(ReindexTables(FTabelas->LancamentoTbl, &closed), EDatabaseError);
    boxes.Verify();
}

// The fields as the windows, grids and reports see them: type, stored size,
// width in a grid, display and edit formats, mask, read-only, cents.
TEST_F(TabelasTest, CompanyFieldsAreTextsOfTheirStoredWidths)
{
    createModule();
    // For these texts the grid width equals the stored size: "Nome" is 40 and 40.
    const auto text = [](const char* name, int size) {
        return Expected{name, TFieldType::ftString, size, size, {}, {}, {}, false, false};
    };
    expectFields(FTabelas->EmpresaTbl, {text("Nome", 40), text("Endereco", 40), text("Bairro", 20), text("Cidade", 20),
                                        text("UF", 2), text("Registrojc", 15), text("CGC", 19), text("IEst", 20)});
    // Compares pointers: the named member must be the very object at that position, not another
    // field with equal properties. The first and last fields are checked.
    EXPECT_EQ(FTabelas->EmpresaTblNome, FTabelas->EmpresaTbl->Fields(0));
    EXPECT_EQ(FTabelas->EmpresaTblIEst, FTabelas->EmpresaTbl->Fields(7));
}

TEST_F(TabelasTest, EntryFieldsShowAndEditAsTheWindowsExpect)
{
    createModule();
    // Widths here are set apart from the stored sizes: Historico stores 80 characters and shows
    // 64, Docto stores 8 and shows 10.
    expectFields(FTabelas->LancamentoTbl, kEntries);
    EXPECT_EQ(FTabelas->LancamentoTblNlancto, FTabelas->LancamentoTbl->Fields(0));
    EXPECT_EQ(FTabelas->LancamentoTblHistorico, FTabelas->LancamentoTbl->Fields(2));
    EXPECT_EQ(FTabelas->LancamentoTblVrSaldo, FTabelas->LancamentoTbl->Fields(6));
}

TEST_F(TabelasTest, TheRoutinesSecondEntriesTableHasTheSameFields)
{
    // No module is created: the function has to set up the fields by itself, before the table is
    // opened. The caller owns the result and frees it.
    const std::unique_ptr<TTable> second(NewEntriesTable(nullptr));
    EXPECT_EQ(second->TableName(), kMovtosFile);
    EXPECT_FALSE(second->Active());
    expectFields(second.get(), kEntries);
}

TEST_F(TabelasTest, TotalsShowAmountsWithCentsAndEditNothingOfTheirOwn)
{
    createModule();
    const auto amount = [](const char* name) {
        // Unlike the entries' amounts, these are 10 wide instead of 12 and have no edit format.
        // NLanc, too, is a plain writable float here, not an auto-increment number.
        return Expected{name, TFieldType::ftFloat, 0, 10, kAmountDisplay, {}, {}, false, true};
    };
    expectFields(FTabelas->TotaisTbl, {{"NLanc", TFieldType::ftFloat, 0, 10, {}, {}, {}, false, false},
                                       {"Data", TFieldType::ftDate, 0, 10, {}, {}, {}, false, false},
                                       {"Histórico", TFieldType::ftString, 80, 80, {}, {}, {}, false, false},
                                       {"Documento", TFieldType::ftString, 8, 8, {}, {}, {}, false, false},
                                       amount("VrEntrada"),
                                       amount("VrSaida"),
                                       amount("VrSaldo")});
    EXPECT_EQ(FTabelas->TotaisTblHistrico, FTabelas->TotaisTbl->Fields(2));
    EXPECT_EQ(FTabelas->TotaisTblVrSaldo, FTabelas->TotaisTbl->Fields(6));
}

} // namespace
