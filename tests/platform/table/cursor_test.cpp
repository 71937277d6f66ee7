// The cursor against the operations the program relies on: moves and their
// Bof/Eof flags, append, edit, post, cancel, delete, searches, and the
// implicit end of edit.

#include "platform/table/commit_scheduler.h"
#include "platform/errors/errors.h"
#include "table_fixture.h"

#include <functional>

namespace {

using Op = std::function<void(TTable&)>;

struct Step {
    const char* what;
    Op op;
    const char* current; // Historico of the current row; "" for none or a new row
    bool bof;
    bool eof;
};

QString current(TTable& t)
{
    return t.FieldByName(QStringLiteral("Historico"))->AsString();
}

// The steps share one table, so each starts from where the one before left the cursor; changing or
// removing a step changes what the later ones expect.
void runSteps(TTable& t, const std::vector<Step>& steps)
{
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i + 1 << ": " << steps[i].what);
        steps[i].op(t);
        EXPECT_EQ(current(t), QString::fromUtf8(steps[i].current));
        EXPECT_EQ(t.Bof(), steps[i].bof);
        EXPECT_EQ(t.Eof(), steps[i].eof);
    }
}

class CursorTest : public EachStorage {
protected:
    // Three entries A, B, C numbered 1, 2, 3, in entry-number order.
    std::unique_ptr<TTable> abc()
    {
        // The dates are out of step with the entry numbers: by MovData the order is B, C, A, so a
        // change of index shows.
        auto t = openEntries(QStringLiteral("Nancto"));
        addEntry(*t, "03/03/2001", "A");
        addEntry(*t, "01/03/2001", "B");
        addEntry(*t, "02/03/2001", "C");
        // Opening again brings the cursor to A with Bof set, instead of leaving it wherever the
        // last addEntry did.
        t->Close();
        t->Open();
        return t;
    }
};

// Bof and Eof tell how the cursor arrived, not only where it stands. Next onto C leaves Eof false;
// it turns true when another Next finds no row, or at once with Last. Prior and First do the same
// for Bof.
TEST_P(CursorTest, BofAndEofAfterEveryMove)
{
    auto t = abc();
    runSteps(*t, {
                     {"Open", [](TTable&) {}, "A", true, false},
                     {"Next", [](TTable& x) { x.Next(); }, "B", false, false},
                     {"Next", [](TTable& x) { x.Next(); }, "C", false, false},
                     {"Next past the end", [](TTable& x) { x.Next(); }, "C", false, true},
                     {"Next at Eof", [](TTable& x) { x.Next(); }, "C", false, true},
                     {"Prior", [](TTable& x) { x.Prior(); }, "B", false, false},
                     {"Prior onto the first row", [](TTable& x) { x.Prior(); }, "A", false, false},
                     {"Prior before the start", [](TTable& x) { x.Prior(); }, "A", true, false},
                     {"Prior at Bof", [](TTable& x) { x.Prior(); }, "A", true, false},
                     {"Last", [](TTable& x) { x.Last(); }, "C", false, true},
                     {"First", [](TTable& x) { x.First(); }, "A", true, false},
                     {"FindNearest", [](TTable& x) { x.FindNearest("2"); }, "B", false, false},
                     {"Last then Refresh",
                      [](TTable& x) {
                          // Last sets Eof; the Refresh keeps row C but clears the flag, since no
                          // move has run into the end.
                          x.Last();
                          x.Refresh();
                      },
                      "C", false, false},
                     {"First then IndexName",
                      [](TTable& x) {
                          // A stays current under the new index, where it is the last row of B, C,
                          // A, and the Bof set by First is gone.
                          x.First();
                          x.SetIndexName("MovData");
                      },
                      "A", false, false},
                     {"MovData First", [](TTable& x) { x.First(); }, "B", true, false},
                     {"FindKey found", [](TTable& x) { EXPECT_TRUE(x.FindKey("03/03/2001")); }, "A", false, false},
                     {"Last then FindKey not found",
                      [](TTable& x) {
                          // Last goes to A and sets Eof. The failed FindKey changes neither the
                          // row nor the flag.
                          x.Last();
                          EXPECT_FALSE(x.FindKey("04/03/2001"));
                      },
                      "A", false, true},
                     {"Append", [](TTable& x) { x.Append(); }, "", false, true},
                     {"Cancel of the append", [](TTable& x) { x.Cancel(); }, "A", false, false},
                     {"Edit then Cancel",
                      [](TTable& x) {
                          // First sets Bof on B, and ending the edit clears it though the row is
                          // the same.
                          x.First();
                          x.Edit();
                          x.Cancel();
                      },
                      "B", false, false},
                     {"Edit then Post",
                      [](TTable& x) {
                          x.Last();
                          x.Edit();
                          x.Post();
                      },
                      "A", false, false},
                     {"Close and Open",
                      [](TTable& x) {
                          // The index chosen earlier outlives Close, so the table opens on B,
                          // first by date, not on A.
                          x.Close();
                          x.Open();
                      },
                      "B", true, false},
                 });
}

TEST_P(CursorTest, EmptyTableHasBothFlagsAfterEveryMove)
{
    // On an empty table both flags are true at once. Only a pending new row changes that: Bof goes
    // false while Eof stays true.
    auto t = openEntries(QStringLiteral("Hstorico"));
    runSteps(*t, {
                     {"Open", [](TTable&) {}, "", true, true},
                     {"First", [](TTable& x) { x.First(); }, "", true, true},
                     {"Next", [](TTable& x) { x.Next(); }, "", true, true},
                     {"Prior", [](TTable& x) { x.Prior(); }, "", true, true},
                     {"Last", [](TTable& x) { x.Last(); }, "", true, true},
                     {"FindNearest", [](TTable& x) { x.FindNearest("x"); }, "", true, true},
                     {"Refresh", [](TTable& x) { x.Refresh(); }, "", true, true},
                     {"Append", [](TTable& x) { x.Append(); }, "", false, true},
                     {"Cancel", [](TTable& x) { x.Cancel(); }, "", true, true},
                     {"Edit inserts",
                      [](TTable& x) {
                          // With no row to edit, Edit starts an insert; the Post after it stores
                          // the row although nothing was typed.
                          x.Edit();
                          EXPECT_EQ(x.State(), TDataSetState::dsInsert);
                      },
                      "", false, true},
                     {"Post of an untyped row", [](TTable& x) { x.Post(); }, "", false, false},
                 });
    EXPECT_EQ(t->RecordCount(), 1);
    EXPECT_TRUE(t->FieldByName("VrEntrada")->IsNull());
    EXPECT_EQ(t->FieldByName("VrEntrada")->AsFloat(), 0.0);
    EXPECT_EQ(t->FieldByName("VrSaida")->AsFloat(), 0.0);
    // The Append cancelled above took no number, so the first row stored is 1.
    EXPECT_EQ(number(*t), 1);
}

// The same call gives two states: dsInsert while there is no row, dsEdit once Post has stored one.
// The second Post changes that row, so the count remains 1.
TEST_P(CursorTest, EditOnAnEmptyTableStartsTheRowThatPostStores)
{
    auto t = openEntries();
    t->Edit();
    ASSERT_EQ(t->State(), TDataSetState::dsInsert);
    t->FieldByName("Historico")->SetAsString("Empresa");
    t->Post();
    t->Edit();
    EXPECT_EQ(t->State(), TDataSetState::dsEdit);
    t->FieldByName("Historico")->SetAsString("Empresa Ltda");
    t->Post();
    t->Close();
    t->Open();
    EXPECT_EQ(t->RecordCount(), 1);
    EXPECT_EQ(current(*t), "Empresa Ltda");
}

// The row that follows becomes current; the one before when the last went.
TEST_P(CursorTest, DeleteMakesTheNeighbourCurrent)
{
    struct Case {
        int position;          // of the row deleted, among A B C
        const char* current;   // then current
        const char* remaining; // rows left, in order
    } cases[] = {
        {0, "B", "B C"},
        {1, "C", "A C"},
        {2, "B", "A B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        auto t = abc();
        // MoveTo counts from 0: position 2 is C, and with no row after it the cursor falls back to
        // B.
        t->MoveTo(c.position);
        t->Delete();
        EXPECT_EQ(current(*t), c.current);
        // Neither flag is set, even when B is now the last row: a delete is not a move past the
        // end.
        EXPECT_FALSE(t->Bof());
        EXPECT_FALSE(t->Eof());
        EXPECT_EQ(histories(*t).join(' '), c.remaining);
        // Every round works on the same file, and abc() adds its three rows to whatever is there.
        t->EmptyTable();
    }
}

TEST_P(CursorTest, DeleteOfTheOnlyRowLeavesAnEmptyTable)
{
    auto t = openEntries();
    addEntry(*t, "01/01/2001", "A");
    t->Delete();
    EXPECT_EQ(t->RecordCount(), 0);
    EXPECT_TRUE(t->Bof());
    EXPECT_TRUE(t->Eof());
}

TEST_P(CursorTest, DeleteOnAnEmptyTableRaisesBeforeTheHandler)
{
    auto t = openEntries();
    int asked = 0;
    t->SetBeforeDelete([&asked](TTable*) { ++asked; });
    EXPECT_THROW(t->Delete(), EDatabaseError);
    // The check for a row comes before BeforeDelete, so the handler is not run when there is
    // nothing to delete.
    EXPECT_EQ(asked, 0);
}

TEST_P(CursorTest, RefusedDeleteKeepsTheRowAndTheAbortTravelsOn)
{
    auto t = abc();
    t->Next();
    // An EAbort thrown by the handler stops the delete and passes out of Delete unchanged; the
    // caller has to expect it.
    t->SetBeforeDelete([](TTable*) { throw EAbort(); });
    EXPECT_THROW(t->Delete(), EAbort);
    EXPECT_EQ(current(*t), "B");
    EXPECT_EQ(t->RecordCount(), 3);
    t->Close();
    t->Open();
    EXPECT_EQ(t->RecordCount(), 3);
}

TEST_P(CursorTest, DeleteDuringAnInsertCancelsTheNewRow)
{
    auto t = abc();
    t->Append();
    t->FieldByName("Historico")->SetAsString("D");
    // With an insert pending, Delete drops the new row and touches no stored one, and the typed D
    // does not get it posted.
    t->Delete();
    EXPECT_EQ(t->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(t->RecordCount(), 3);
}

// Every move, index or filter change and Refresh ends a pending edit: a
// modified row is posted, an unmodified one cancelled.
TEST_P(CursorTest, ImplicitEndOfEdit)
{
    struct Case {
        const char* what;
        Op op;
    } cases[] = {
        {"First", [](TTable& x) { x.First(); }},
        {"Last", [](TTable& x) { x.Last(); }},
        {"Next", [](TTable& x) { x.Next(); }},
        {"Prior", [](TTable& x) { x.Prior(); }},
        {"FindNearest", [](TTable& x) { x.FindNearest("1"); }},
        {"FindKey", [](TTable& x) { x.FindKey("3"); }},
        {"MoveTo", [](TTable& x) { x.MoveTo(0); }},
        {"IndexName", [](TTable& x) { x.SetIndexName("Hstorico"); }},
        {"Filter", [](TTable& x) { x.SetFilter("Docto = 'x'"); }},
        {"Filtered", [](TTable& x) { x.SetFiltered(true); }},
        {"Refresh", [](TTable& x) { x.Refresh(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both ends are tried for each operation: with the change the file must hold B2, without
        // it still B.
        for (const bool modify : {true, false}) {
            auto t = abc();
            t->Next();
            t->Edit();
            if (modify)
                t->FieldByName("Historico")->SetAsString("B2");
            c.op(*t);
            EXPECT_EQ(t->State(), TDataSetState::dsBrowse);
            // A second table reads the stored row; t itself may stand on another row after the
            // move.
            auto other = openEntries(QStringLiteral("Nancto"));
            other->Next();
            EXPECT_EQ(current(*other), modify ? "B2" : "B");
            t->EmptyTable();
        }
    }
}

TEST_P(CursorTest, ImplicitEndOfAnAppend)
{
    auto t = abc();
    t->Append();
    t->Next(); // nothing typed: the new row goes
    EXPECT_EQ(t->RecordCount(), 3);
    t->Append();
    t->FieldByName("Historico")->SetAsString("D");
    t->First(); // typed: the new row is stored
    EXPECT_EQ(t->RecordCount(), 4);
    t->Last();
    EXPECT_EQ(current(*t), "D");
    EXPECT_EQ(number(*t), 4);
}

TEST_P(CursorTest, CancelRestoresTheStoredRow)
{
    auto t = abc();
    t->Edit();
    t->FieldByName("Historico")->SetAsString("changed");
    t->Cancel();
    EXPECT_EQ(current(*t), "A");
    // Modified must fall back to false too, or a later implicit end of edit would post instead of
    // cancel.
    EXPECT_FALSE(t->Modified());
}

TEST_P(CursorTest, PostMovesAnEditedRowToItsPlaceAndKeepsItCurrent)
{
    auto t = abc();
    t->SetIndexName("Hstorico");
    t->First();
    t->Edit();
    t->FieldByName("Historico")->SetAsString("Z");
    t->Post();
    EXPECT_EQ(current(*t), "Z");
    // RecNo counts from 0. Renamed to Z, the row goes from place 0 to place 2 in B, C, Z, and the
    // cursor goes with it.
    EXPECT_EQ(t->RecNo(), 2);
    EXPECT_EQ(histories(*t).join(' '), "B C Z");
}

TEST_P(CursorTest, AutoIncrementNumbersGrowAndAreNotReused)
{
    auto t = abc();
    t->Last();
    t->Delete(); // number 3 goes
    addEntry(*t, "01/01/2001", "D");
    EXPECT_EQ(number(*t), 4);
    // Emptying the table does not start the count again: E gets 5 after D's 4.
    t->EmptyTable();
    addEntry(*t, "01/01/2001", "E");
    EXPECT_EQ(number(*t), 5);
}

// FindNearest stops at the first row whose key is not less than the text, or at the last row if
// there is none. By Hstorico the order is água, Aluguel, Banco do Brasil, Caixa, with case and
// accents ignored: AL gives Aluguel, zzz gives Caixa. By MovData 02/03/2001 gives 05/03/2001,
// where Aluguel, entered before Caixa, comes first.
TEST_P(CursorTest, FindNearest)
{
    auto t = openEntries();
    addEntry(*t, "10/03/2001", "Banco do Brasil");
    addEntry(*t, "01/03/2001", "água");
    addEntry(*t, "05/03/2001", "Aluguel");
    addEntry(*t, "05/03/2001", "Caixa");
    struct Case {
        const char* index;
        const char* text;
        const char* current;
    } cases[] = {
        {"Hstorico", "", "água"},
        {"Hstorico", "AL", "Aluguel"},
        {"Hstorico", "agua", "água"},
        {"Hstorico", "ÁGUA", "água"},
        {"Hstorico", "b", "Banco do Brasil"},
        {"Hstorico", "zzz", "Caixa"},
        {"Nancto", "", "Banco do Brasil"},
        {"Nancto", "3", "Aluguel"},
        {"Nancto", "99", "Caixa"},
        {"MovData", "02/03/2001", "Aluguel"},
        {"MovData", "5/3/2001", "Aluguel"},
        {"MovData", "01/01/2000", "água"},
        {"MovData", "01/01/2030", "Banco do Brasil"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.index) + " " + c.text);
        t->SetIndexName(c.index);
        // Sets Eof beforehand, so the check below proves that the search clears it, even when it
        // lands on the last row.
        t->Last();
        t->FindNearest(c.text);
        EXPECT_EQ(current(*t), QString::fromUtf8(c.current));
        EXPECT_FALSE(t->Bof());
        EXPECT_FALSE(t->Eof());
    }
}

TEST_P(CursorTest, FindNearestWithTextThatDoesNotConvertRaisesAndStays)
{
    auto t = abc();
    // Text that is no whole number or no real date: 1,5 has a fraction and 31/02/2001 does not
    // exist.
    struct Case {
        const char* index;
        const char* text;
    } cases[] = {
        {"Nancto", "12a"},         {"Nancto", "1,5"},         {"MovData", "31/02/2001"},
        {"MovData", "99/99/9999"}, {"MovData", "  /  /    "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.index) + " " + c.text);
        t->SetIndexName(c.index);
        t->First();
        t->Next();
        const QString before = current(*t);
        EXPECT_THROW(t->FindNearest(c.text), EConvertError);
        EXPECT_EQ(current(*t), before);
    }
}

// The conversion error comes after the pending edit was posted.
TEST_P(CursorTest, FindNearestPostsFirstThenFailsToConvert)
{
    auto t = abc();
    t->Edit();
    t->FieldByName("Historico")->SetAsString("A2");
    EXPECT_THROW(t->FindNearest("x"), EConvertError);
    EXPECT_EQ(t->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(current(*t), "A2");
}

TEST_P(CursorTest, FindKeyMatchesTheWholeKeyOrDoesNotMove)
{
    auto t = abc();
    t->SetIndexFieldNames("Docto");
    t->Edit();
    t->FieldByName("Docto")->SetAsString("NF-1");
    t->Post();
    t->Last();
    EXPECT_TRUE(t->FindKey("NF-1"));
    EXPECT_EQ(current(*t), "A");
    t->First(); // empty Doctos sort first: B
    // NF- is only the beginning of NF-1, and a beginning does not match.
    EXPECT_FALSE(t->FindKey("NF-"));
    EXPECT_FALSE(t->FindKey("nf-1"));          // no index folds Docto: exact comparison
    EXPECT_FALSE(t->FindKey("NF-1 and more")); // cut to 8 characters: "NF-1 and"
    EXPECT_EQ(current(*t), "B");
    // Key fields that start a case-insensitive index sort and match folded.
    t->SetIndexFieldNames("Historico");
    EXPECT_TRUE(t->FindKey("b"));
    EXPECT_EQ(current(*t), "B");
}

TEST_P(CursorTest, IndexChangeKeepsTheCurrentRow)
{
    auto t = abc();
    t->Next(); // B
    // B stands first by MovData and second by Nancto: the cursor holds on to the row, not to its
    // place.
    for (const char* index : {"MovData", "Hstorico", "", "Nancto"}) {
        SCOPED_TRACE(index);
        t->SetIndexName(index);
        EXPECT_EQ(current(*t), "B");
    }
}

TEST_P(CursorTest, RefreshSeesRowsWrittenThroughAnotherTable)
{
    auto t = abc();
    t->Last();
    auto other = openEntries();
    addEntry(*other, "01/01/2001", "D");
    other->First();
    other->Delete(); // A
    t->Refresh();
    // C was third and is now second in B, C, D. A cursor kept by place would show D.
    EXPECT_EQ(current(*t), "C");
    EXPECT_EQ(t->RecordCount(), 3);
    EXPECT_EQ(histories(*t).join(' '), "B C D");
}

// A row another program deleted while it was being edited is not "saved"
// by an update that changes nothing: the post raises and the typing stays.
TEST_P(CursorTest, PostOfARowDeletedMeanwhileRaisesAndStaysInEdit)
{
    auto t = openEntries();
    addEntry(*t, "01/05/2001", "Aluguel");
    // The other connection sees committed rows only, so the new row has to reach the disk before
    // it can be deleted there.
    CommitPendingWrites();
    t->Edit();
    t->FieldByName("Historico")->SetAsString("Aluguel de maio");
    {
        const auto other = TableFile::open(path, {kTestPassword});
        other->deleteRow(number(*t));
        // Committed before the Post, which then finds no row with that number to update.
        other->commit();
    }
    try {
        t->Post();
        ADD_FAILURE() << "posted";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("O registro foi excluído de Movtos.DB por outro programa."));
    }
    // The failed Post does not end the edit, so the typed text is not lost.
    EXPECT_EQ(t->State(), TDataSetState::dsEdit);
    EXPECT_EQ(current(*t), "Aluguel de maio");
}

TEST_P(CursorTest, OperationsOnAClosedTableRaise)
{
    // The table is named but not opened, so being closed is the one reason to raise.
    TTable t;
    t.SetDatabaseName(place);
    t.SetTableName("Movtos.DB");
    const Op ops[] = {
        [](TTable& x) { x.First(); },          [](TTable& x) { x.Next(); },   [](TTable& x) { x.Edit(); },
        [](TTable& x) { x.Append(); },         [](TTable& x) { x.Delete(); }, [](TTable& x) { x.Post(); },
        [](TTable& x) { x.FindNearest("1"); },
    };
    for (const Op& op : ops)
        EXPECT_THROW(op(t), EDatabaseError);
}

TEST_P(CursorTest, FieldsTakeWritesOnlyInEditOrInsert)
{
    auto t = abc();
    EXPECT_THROW(t->FieldByName("Historico")->SetAsString("x"), EDatabaseError);
    // Read-only holds in edit state too: being in dsEdit does not make Nlancto take a value.
    t->FieldByName("Nlancto")->SetReadOnly(true);
    t->Edit();
    EXPECT_THROW(t->FieldByName("Nlancto")->SetAsInteger(9), EDatabaseError);
    EXPECT_THROW(t->FieldByName("Nada"), EDatabaseError);
}

} // namespace

// TEST_P tests run only when the suite is instantiated with parameters, which nothing above does.
LC_ON_EACH_STORAGE(CursorTest);
