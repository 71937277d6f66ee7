// The cash book from values: the dates of a period read from the boxes'
// texts, the step that makes the entries table ready and works out the
// title's values, the pages built without a preview window, and a failure
// of the stored entries during the preview told as what it is.

#include "window_wait.h"
#include "build_wait.h"
#include "march_book.h"
#include "message_box_script.h"
#include "report_windows_fixture.h"

#include "app/main_window.h"
#include "data/tabelas.h"
#include "platform/forms/application.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/mask_edit.h"
#include "platform/forms/screen.h"
#include "platform/report/qr_label.h"
#include "platform/report/page_store.h"
#include "platform/report/quick_rep.h"
#include "platform/report/report_data.h"
#include "platform/errors/errors.h"
#include "platform/table/storage_fault.h"
#include "platform/table/table.h"
#include "reports/cash_book_period.h"
#include "reports/cash_book_report.h"
#include "reports/cash_book_window.h"
#include "reports/preview_window.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(PeriodDate, ReadsABoxAsADateNoneOrRefusesIt)
{
    const struct {
        const char* text;
        std::optional<QDate> date;
        bool refused;
    } cases[] = {
        {"01/03/2001", QDate(2001, 3, 1), false},
        {"29/02/2004", QDate(2004, 2, 29), false},
        {" 1/03/2001", QDate(2001, 3, 1), false}, // the day's first place left blank
        {"  /  /    ", std::nullopt, false},      // never typed in
        {"", std::nullopt, false},
        {"31/02/2001", std::nullopt, true},
        {"1 /03/2001", std::nullopt, true},
        {"01/03/    ", std::nullopt, true},
        {"99/99/9999", std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.refused) {
            EXPECT_THROW(PeriodDate(QString::fromUtf8(c.text)), EConvertError);
            continue;
        }
        EXPECT_EQ(PeriodDate(QString::fromUtf8(c.text)), c.date);
    }
}

class CashBookFromValues : public ReportWindowsFixture {
protected:
    // Entries before, inside and after March 2001, not in date order.
    void addBook() { AddMarchBook(tables); }

    // The histories the table holds now, in its order.
    static QStringList histories(TTable* table)
    {
        QStringList result;
        for (table->First(); !table->Eof(); table->Next())
            result << FTabelas->LancamentoTblHistorico->AsString();
        return result;
    }
};

TEST_F(CashBookFromValues, APeriodGivesItsTitleAndLeavesItsRowsInDateOrder)
{
    addBook();
    const struct {
        QDate start;
        QDate end;
        qint64 broughtForward; // in cents
        const char* printed;   // as the title prints it
        QStringList rows;
    } cases[] = {
        {QDate(2001, 3, 1), QDate(2001, 3, 31), 123450, "1234,5", {"Aluguel de março", "Venda de março", "Fornecedor"}},
        {QDate(2001, 1, 1), QDate(2001, 1, 31), 0, "0", {"Depósito inicial"}},
        {QDate(2001, 1, 10), QDate(2001, 1, 31), 0, "0", {"Depósito inicial"}},
        {QDate(2001, 2, 20), QDate(2001, 2, 20), 100000, "1000", {"Venda de fevereiro"}},
        {QDate(2001, 4, 10), QDate(2001, 4, 30), 258875, "2588,75", {}},
        {QDate(2001, 3, 1), QDate(2001, 2, 28), 123450, "1234,5", {}}, // the end before the start
    };
    TTable* table = FTabelas->LancamentoTbl;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start.toString("dd/MM/yyyy").toStdString() + " - " + c.end.toString("dd/MM/yyyy").toStdString());
        const CashBookInputs inputs = PrepareCashBook(table, c.start, c.end);
        EXPECT_EQ(inputs.startText, c.start.toString("dd/MM/yyyy"));
        EXPECT_EQ(inputs.endText, c.end.toString("dd/MM/yyyy"));
        EXPECT_EQ(inputs.broughtForward, Money::FromCents(c.broughtForward));
        EXPECT_EQ(inputs.BroughtForwardText(), QString::fromUtf8(c.printed));
        EXPECT_EQ(table->IndexName(), "MovData");
        EXPECT_TRUE(table->Filtered());
        EXPECT_EQ(histories(table), c.rows);
    }
    EXPECT_EQ(table->Filter(), "Data >= '01/03/2001'and Data <= '28/02/2001'");
}

TEST_F(CashBookFromValues, NoDatesGiveTheWholeBookWithNothingBroughtForward)
{
    addBook();
    TTable* table = FTabelas->LancamentoTbl;
    PrepareCashBook(table, QDate(2001, 3, 1), QDate(2001, 3, 31)); // a period before: its filter goes
    const CashBookInputs inputs = PrepareCashBook(table, std::nullopt, std::nullopt);
    EXPECT_EQ(inputs.startText, "  /  /    ");
    EXPECT_EQ(inputs.endText, "  /  /    ");
    EXPECT_FALSE(inputs.broughtForward);
    EXPECT_EQ(inputs.BroughtForwardText(), "Não Tem");
    EXPECT_FALSE(table->Filtered());
    EXPECT_EQ(table->IndexName(), "MovData");
    EXPECT_EQ(histories(table), (QStringList{"Depósito inicial", "Venda de fevereiro", "Aluguel de março",
                                             "Venda de março", "Fornecedor", "Venda de abril"}));
}

// The balances are brought up to date before anything is brought forward:
// an entry added since they were last worked out counts.
TEST_F(CashBookFromValues, TheBalanceBroughtForwardCountsEntriesAddedSince)
{
    addBook();
    tables.addEntry("15/02/2001", "Venda esquecida", 100.1, 0, 0);
    const CashBookInputs inputs = PrepareCashBook(FTabelas->LancamentoTbl, QDate(2001, 3, 1), QDate(2001, 3, 31));
    EXPECT_EQ(inputs.BroughtForwardText(), "1334,6");
}

// The pages of a run built for a file: the report's preview handler never
// runs and no preview window opens; the pages are numbered from the first
// sheet, the document's title is the period handed to the form.
TEST_F(CashBookFromValues, PagesBuildWithoutAPreview)
{
    addBook();
    TQuickRep* report = FRelLancamento->QuickRep1;
    bool previewed = false;
    report->SetOnPreview([&previewed](TQRPrinter*) { previewed = true; });
    const CashBookInputs inputs = PrepareCashBook(FTabelas->LancamentoTbl, QDate(2001, 3, 1), QDate(2001, 3, 31));
    FRelLancamento->QRLabel11->SetCaption(inputs.BroughtForwardText());
    FRelLancamento->SetPeriod(inputs);
    FRelLancamento->SetFirstSheet(4);

    const std::shared_ptr<TQRPrinter> store = report->BuildPages();
    ASSERT_TRUE(store);
    EXPECT_TRUE(report->Building());
    EXPECT_EQ(report->BuildPages(), nullptr) << "one build at a time";
    ASSERT_TRUE(WaitForBuild(*store));
    EXPECT_FALSE(previewed);
    EXPECT_EQ(FVisualiza, nullptr);
    EXPECT_EQ(store->PageCount(), 1);
    EXPECT_EQ(store->RowCount(), 3);
    EXPECT_EQ(FRelLancamento->PageCounter(), 5);
    EXPECT_EQ(store->Document().title.section(QStringLiteral(" — "), 0, 0), "Livro Caixa 01/03/2001 a 31/03/2001");
    QStringList printed;
    for (const PageText& text : store->Texts(1))
        if (text.name == "Pagina" || text.name == "QRLabel11" || text.name == "QRDBText2")
            printed << text.name + "=" + text.text;
    EXPECT_EQ(printed, (QStringList{"Pagina=Página 4", "QRLabel11=1234,5", "QRDBText2=01/03/2001",
                                    "QRDBText2=05/03/2001", "QRDBText2=31/03/2001"}));
}

// Rows that cannot be read from the stored entries when the preview asks
// for them.
class UnreadableEntries : public ReportData {
public:
    std::shared_ptr<const ReportRows> Snapshot(const QStringList&, const QStringList&) override
    {
        throw EStorageError(StorageFault::Unreadable, kMessage);
    }
    static inline const QString kMessage = QStringLiteral(
        "A tabela Movtos.DB não pôde ser lida: sem permissão de leitura; peça a permissão e tente de novo.");
};

// A failure of the stored entries while the preview is asked for is no
// date error: the application tells it as it is, with no preview and the
// arrow back; the period window closes all the same.
TEST_F(CashBookFromValues, AStorageFailureDuringThePreviewIsToldAsItself)
{
    addBook();
    FRelLancamento->QuickRep1->SetDataSet([] { return std::make_unique<UnreadableEntries>(); });
    FLivroCaixa = MakeForm<TFLivroCaixa>();
    FLivroCaixa->Show();
    ASSERT_TRUE(WaitForActiveWindow(FLivroCaixa));
    FLivroCaixa->MaskEdit1->SetText("01/03/2001");
    FLivroCaixa->MaskEdit2->SetText("31/03/2001");

    MessageBoxScript boxes;
    boxes.Expect(UnreadableEntries::kMessage, QFileInfo(Application->ExeName()).completeBaseName(),
                 MB_OK | MB_ICONERROR);
    FLivroCaixa->BitBtn1->click();
    boxes.Verify();
    EXPECT_EQ(FVisualiza, nullptr);
    EXPECT_FALSE(FRelLancamento->QuickRep1->Building());
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_FALSE(FLivroCaixa->isVisible());
}

} // namespace
