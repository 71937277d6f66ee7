// The cash book for a period, through RunCashBookReport on the data
// module's entries table: the period's rows in date order, the balance
// brought forward, both dates blank, and the error branch.

#include "window_wait.h"
#include "build_wait.h"
#include "installation.h"
#include "march_book.h"
#include "period_boxes.h"
#include "message_box_script.h"

#include "data/tabelas.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/mask_edit.h"
#include "platform/forms/screen.h"
#include "platform/report/qr_label.h"
#include "platform/report/qr_preview.h"
#include "platform/report/page_store.h"
#include "platform/table/table.h"
#include "reports/cash_book_report.h"
#include "reports/preview_window.h"
#include "reports/run_cash_book.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kBlankDate = QStringLiteral("  /  /    ");

class CashBookRun : public testing::Test {
protected:
    void SetUp() override
    {
        Application->CreateForm(FRelLancamento);
        boxes.Show();
        ASSERT_TRUE(WaitForActiveWindow(&boxes));
    }
    void TearDown() override
    {
        FVisualiza = nullptr;
        FRelLancamento = nullptr;
    }

    // Entries before, inside and after March 2001, not in date order, with
    // their running balances as the balances tab stores them.
    void addBook() { AddMarchBook(tables); }

    // Runs the report for the period typed in the boxes; the store of the
    // preview it opened, once built (nullptr when none opened).
    TQRPrinter* run(const QString& start, const QString& end)
    {
        FVisualiza = nullptr;
        if (start != kBlankDate)
            boxes.start->SetText(start);
        if (end != kBlankDate)
            boxes.end->SetText(end);
        RunCashBookReport(FTabelas->LancamentoTbl, boxes.start, boxes.end, FRelLancamento->QRLabel11,
                          FRelLancamento->QRLabel9, FRelLancamento->QRLabel10, FRelLancamento->QuickRep1);
        if (!FVisualiza)
            return nullptr;
        TQRPrinter* store = FVisualiza->QRPreview1->QRPrinter();
        WaitForBuild(*store);
        return store;
    }

    // What the elements named print, in printing order.
    static QStringList column(const TQRPrinter& store, const QString& name)
    {
        QStringList texts;
        for (const PageText& text : store.Texts())
            if (text.name == name)
                texts << text.text;
        return texts;
    }

    Installation tables;
    PeriodBoxes boxes;
};

TEST_F(CashBookRun, MarchListsOnlyMarchInDateOrderWithTheBalanceBroughtForward)
{
    addBook();
    Screen->SetCursor(crDefault);
    TQRPrinter* store = run("01/03/2001", "31/03/2001");
    ASSERT_TRUE(store);
    EXPECT_EQ(column(*store, "QRLabel11"), QStringList{"1234,5"});
    EXPECT_EQ(column(*store, "QRLabel9"), QStringList{"01/03/2001"});
    EXPECT_EQ(column(*store, "QRLabel10"), QStringList{"31/03/2001"});
    EXPECT_EQ(column(*store, "QRDBText2"), (QStringList{"01/03/2001", "05/03/2001", "31/03/2001"}));
    EXPECT_EQ(column(*store, "QRDBText3"), (QStringList{"Aluguel de março", "Venda de março", "Fornecedor"}));
    // Amounts in the rows in the display format, totals in the general one.
    EXPECT_EQ(column(*store, "QRDBText4"), (QStringList{"0,00", "500,00", "0,00"}));
    EXPECT_EQ(column(*store, "QRDBText5"), (QStringList{"300,00", "0,00", "80,25"}));
    EXPECT_EQ(column(*store, "QRDBText6"), (QStringList{"934,50", "1.434,50", "1.354,25"}));
    EXPECT_EQ(column(*store, "QRExpr1"), QStringList{"500"});
    EXPECT_EQ(column(*store, "QRExpr2"), QStringList{"380,25"});
    EXPECT_EQ(column(*store, "QRExpr3"), QStringList{"119,75"});
    // The table stays filtered to the period, in date order; the hourglass
    // ended when the preview showed.
    TTable* table = FTabelas->LancamentoTbl;
    EXPECT_EQ(table->Filter(), "Data >= '01/03/2001'and Data <= '31/03/2001'");
    EXPECT_TRUE(table->Filtered());
    EXPECT_EQ(table->IndexName(), "MovData");
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

struct PeriodCase {
    const char* start;
    const char* end;
    const char* balance;   // the balance brought forward printed
    QStringList histories; // the rows printed
};

class Periods : public CashBookRun, public testing::WithParamInterface<PeriodCase> {};

const PeriodCase kPeriods[] = {
    // Nothing dated before the period: nothing to bring forward, and the
    // first entry's amounts count once, in its row.
    {"01/01/2001", "31/01/2001", "0", {"Depósito inicial"}},
    {"10/01/2001", "31/01/2001", "0", {"Depósito inicial"}},
    // Between two entries: the balance of the one before.
    {"15/02/2001", "28/02/2001", "1000", {"Venda de fevereiro"}},
    {"20/02/2001", "20/02/2001", "1000", {"Venda de fevereiro"}},
    // After the last entry: the last entry's balance; the period is empty.
    {"10/04/2001", "30/04/2001", "2588,75", {}},
    // An end before the start: nothing checks it, the period is empty.
    {"01/03/2001", "28/02/2001", "1234,5", {}},
    // Both boxes untouched: the whole book in date order, "Não Tem".
    {"  /  /    ",
     "  /  /    ",
     "Não Tem",
     {"Depósito inicial", "Venda de fevereiro", "Aluguel de março", "Venda de março", "Fornecedor", "Venda de abril"}},
};

TEST_P(Periods, PrintTheirRowsAndBalanceBroughtForward)
{
    addBook();
    TQRPrinter* store = run(GetParam().start, GetParam().end);
    ASSERT_TRUE(store);
    EXPECT_EQ(column(*store, "QRLabel11"), QStringList{GetParam().balance});
    EXPECT_EQ(column(*store, "QRLabel9"), QStringList{GetParam().start});
    EXPECT_EQ(column(*store, "QRDBText3"), GetParam().histories);
}

INSTANTIATE_TEST_SUITE_P(Cases, Periods, testing::ValuesIn(kPeriods));

// Entries changed and added after the balances were last worked out (the
// balances tab not shown since): the book prints the balances as they are
// now, and brings forward the one of the last entry before the period.
TEST_F(CashBookRun, ChangesSinceTheBalancesTabArePrintedWithTheirBalances)
{
    addBook();
    TTable* table = FTabelas->LancamentoTbl;
    table->SetIndexName(QStringLiteral("Hstorico"));
    ASSERT_TRUE(table->FindKey(QStringLiteral("Aluguel de março")));
    table->Edit();
    FTabelas->LancamentoTblVrSaida->SetAsFloat(400);
    table->Post();
    tables.addEntry("15/02/2001", "Venda esquecida", 100, 0, 0);

    TQRPrinter* store = run("01/03/2001", "31/03/2001");
    ASSERT_TRUE(store);
    // 1000 + 100 + 234,50 before March; then -400, +500, -80,25.
    EXPECT_EQ(column(*store, "QRLabel11"), QStringList{"1334,5"});
    EXPECT_EQ(column(*store, "QRDBText6"), (QStringList{"934,50", "1.434,50", "1.354,25"}));
    EXPECT_EQ(column(*store, "QRExpr3"), QStringList{"19,75"});
}

TEST_F(CashBookRun, BothBlankLeavesTheTableUnfilteredInDateOrder)
{
    addBook();
    ASSERT_TRUE(run(kBlankDate, kBlankDate));
    EXPECT_FALSE(FTabelas->LancamentoTbl->Filtered());
    EXPECT_EQ(FTabelas->LancamentoTbl->IndexName(), "MovData");
}

TEST_F(CashBookRun, EmptyTableBringsForwardZero)
{
    TQRPrinter* store = run("01/03/2001", "31/03/2001");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->PageCount(), 1);
    EXPECT_EQ(column(*store, "QRLabel11"), QStringList{"0"});
    EXPECT_EQ(column(*store, "QRDBText2"), QStringList{});
    EXPECT_EQ(column(*store, "QRExpr3"), QStringList{"0"});
}

// A start date that is not a date (and the other ways a period fails): the
// message, the arrow again, the focus in the start box, no preview.
TEST_F(CashBookRun, InvalidDatesShowTheMessage)
{
    addBook();
    const struct {
        const char* start;
        const char* end;
    } cases[] = {
        {"31/02/2001", "31/03/2001"},
        {"  /  /    ", "31/03/2001"}, // start blank, end not
        {"01/03/2001", "99/99/9999"}, // the table refuses the end date in the filter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " - " + c.end);
        boxes.start->SetText(kBlankDate);
        boxes.end->SetText(kBlankDate);
        boxes.end->setFocus();
        MessageBoxScript script;
        script.Expect("O Valor do(s) campo(s) não é uma data válida", "Alvorenta - erro", MB_OK | MB_ICONERROR);
        EXPECT_EQ(run(c.start, c.end), nullptr);
        script.Verify();
        EXPECT_EQ(Screen->Cursor(), crDefault);
        EXPECT_TRUE(boxes.start->hasFocus());
        EXPECT_FALSE(FRelLancamento->QuickRep1->Building());
    }
}

// A second "Visualiza" while the first book still builds is ignored: no
// preview window shows to end the hourglass, so the run ends it itself.
TEST_F(CashBookRun, RequestIgnoredDuringABuildLeavesTheArrow)
{
    addBook();
    Gate gate;
    gate.Close();
    FRelLancamento->QuickRep1->SetOnStartPage([&gate](TQuickRep*) { gate.Pass(); });
    boxes.start->SetText(QStringLiteral("01/03/2001"));
    boxes.end->SetText(QStringLiteral("31/03/2001"));
    const auto visualiza = [this] {
        RunCashBookReport(FTabelas->LancamentoTbl, boxes.start, boxes.end, FRelLancamento->QRLabel11,
                          FRelLancamento->QRLabel9, FRelLancamento->QRLabel10, FRelLancamento->QuickRep1);
    };
    visualiza();
    ASSERT_NE(FVisualiza, nullptr);
    ASSERT_TRUE(WaitUntil([&gate] { return gate.Holding(); }));
    TFVisualiza* first = FVisualiza;
    TQRPrinter* store = first->QRPreview1->QRPrinter();

    visualiza();
    EXPECT_EQ(FVisualiza, first) << "no second preview";
    EXPECT_EQ(Screen->Cursor(), crDefault);
    gate.Open();
    EXPECT_TRUE(WaitForBuild(*store));
}

} // namespace
