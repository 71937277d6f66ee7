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

namespace {

const QString kPassword = QStringLiteral("senha das tabelas de teste");
const QString kConfirm = QStringLiteral("Alvorenta - Confirmação");
const QString kInformation = QStringLiteral("Alvorenta - Informação");

class TabelasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const TableLayout& layout : InstallationLayouts())
            TableFile::create(dir.filePath(layout.fileName), layout.schema, kPassword);
        Session.AddPassword(kPassword);
        Session.AddStandardAlias(kTablesAlias, dir.path() + QLatin1Char('/'), QStringLiteral("Paradox"));
    }

    void TearDown() override { FTabelas = nullptr; }

    void createModule() { Application->CreateForm(FTabelas); }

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
    EXPECT_EQ(FTabelas->TotaisTblHistrico->FieldName(), QStringLiteral("Histórico"));
    EXPECT_EQ(FTabelas->LancamentoTblData->EditMask(), QStringLiteral("!99/99/9999;1;_"));
    EXPECT_EQ(FTabelas->SenhaTbl->FieldCount(), 1);
    EXPECT_EQ(Application->MainForm(), FTabelas);
}

// A table that does not open fails the creation: FTabelas stays unset.
TEST_F(TabelasTest, TableThatDoesNotOpenFailsTheCreation)
{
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
             layout.fields[3].size = 10;
             TableFile::create(f + "/Movtos.DB", layout, kPassword);
         },
         "Size mismatch for field 'Docto', expecting: 8 actual: 10"},
        {"other table password",
         [](const QString& f) {
             QFile::remove(f + "/TabTotais.db");
             TableFile::create(f + "/TabTotais.db", TotaisLayout(), "outra");
         },
         "TabTotais.db"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir other;
        for (const TableLayout& layout : InstallationLayouts())
            TableFile::create(other.filePath(layout.fileName), layout.schema, kPassword);
        c.spoil(other.path());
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
    FTabelas->LancamentoTbl->First();
    {
        MessageBoxScript boxes;
        boxes.Expect("Confirma a exclusão deste Lançamento?", kConfirm, MB_YESNO | MB_ICONQUESTION, IDNO);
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
        FTabelas->LancamentoTbl->SetIndexName("Hstorico");
        FTabelas->LancamentoTbl->First();
        EXPECT_EQ(FTabelas->LancamentoTblHistorico->AsString(), "água");
    }
}

TEST_F(TabelasTest, ReindexThatFailsClaimsNoSuccess)
{
    createModule();
    TTable closed; // an engine call that fails: the table is not open
    MessageBoxScript boxes;
    boxes.Expect("Confirma a Reindexação?", kConfirm, MB_YESNO | MB_ICONQUESTION, IDYES);
    EXPECT_THROW(ReindexTables(FTabelas->LancamentoTbl, &closed), EDatabaseError);
    boxes.Verify();
}

} // namespace
