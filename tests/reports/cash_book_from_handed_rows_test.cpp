// The cash book's build reads the period's rows as it goes, through a
// connection of its own: its pages are those a build from rows copied
// beforehand gives, page for page (texts and positions), and a write on the
// user-interface thread while it builds neither waits for it nor shows in
// its pages.

#include "build_wait.h"
#include "installation.h"
#include "message_box_script.h"

#include "data/tabelas.h"
#include "platform/forms/application.h"
#include "platform/forms/mask_edit.h"
#include "platform/report/qr_label.h"
#include "platform/report/qr_preview.h"
#include "platform/report/page_store.h"
#include "platform/report/report_data.h"
#include "platform/report/report_rows.h"
#include "platform/report/table_report_data.h"
#include "platform/table/commit_scheduler.h"
#include "platform/table/table.h"
#include "reports/cash_book_report.h"
#include "reports/preview_window.h"
#include "reports/run_cash_book.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// The report's columns over rows copied out of the view before the build,
// as the cash book was built before it read its rows as it goes.
class CopiedReportRows : public ReportRows {
public:
    CopiedReportRows(CopiedRows rows, std::vector<int> texts, std::vector<int> numbers)
        : m_rows(std::move(rows)), m_texts(std::move(texts)), m_numbers(std::move(numbers))
    {}
    int Count() const override { return m_rows.RowCount(); }
    QString Text(int row, int column) const override { return m_rows.DisplayText(row, m_texts[size_t(column)]); }
    double Number(int row, int column) const override { return m_rows.AsFloat(row, m_numbers[size_t(column)]); }

private:
    CopiedRows m_rows;
    std::vector<int> m_texts;
    std::vector<int> m_numbers;
};

class CopiedData : public ReportData {
public:
    std::shared_ptr<const ReportRows> Snapshot(const QStringList& textFields, const QStringList& numberFields) override
    {
        TTable* table = FTabelas->LancamentoTbl;
        QList<TField*> fields;
        std::vector<int> texts, numbers;
        for (const QString& name : textFields) {
            texts.push_back(int(fields.size()));
            fields << table->FieldByName(name);
        }
        for (const QString& name : numberFields) {
            numbers.push_back(int(fields.size()));
            fields << table->FieldByName(name);
        }
        table->First();
        CopiedRows rows = table->CopyRows(fields);
        table->Last();
        return std::make_shared<CopiedReportRows>(std::move(rows), std::move(texts), std::move(numbers));
    }
};

// The rows the build reads as it goes, holding the build at a gate when it
// first asks for the amounts of one row.
class GatedRows : public ReportRows {
public:
    GatedRows(std::shared_ptr<const ReportRows> rows, int gateRow, Gate& gate)
        : m_rows(std::move(rows)), m_gateRow(gateRow), m_gate(gate)
    {}
    int Count() const override { return m_rows->Count(); }
    QString Text(int row, int column) const override { return m_rows->Text(row, column); }
    double Number(int row, int column) const override
    {
        if (row == m_gateRow && !m_passed.exchange(true))
            m_gate.Pass();
        return m_rows->Number(row, column);
    }

private:
    std::shared_ptr<const ReportRows> m_rows;
    int m_gateRow;
    Gate& m_gate;
    mutable std::atomic<bool> m_passed = false;
};

class GatedData : public ReportData {
public:
    GatedData(int gateRow, Gate& gate) : m_gateRow(gateRow), m_gate(gate) {}
    std::shared_ptr<const ReportRows> Snapshot(const QStringList& textFields, const QStringList& numberFields) override
    {
        return std::make_shared<GatedRows>(TableReportData(FTabelas->LancamentoTbl).Snapshot(textFields, numberFields),
                                           m_gateRow, m_gate);
    }

private:
    int m_gateRow;
    Gate& m_gate;
};

// Every text of every page with its place.
QStringList pagesOf(const TQRPrinter& store)
{
    QStringList lines;
    for (const PageText& t : store.Texts())
        lines << QStringLiteral("%1|%2|%3|%4,%5,%6,%7")
                     .arg(t.page)
                     .arg(t.name, t.text)
                     .arg(t.box.x())
                     .arg(t.box.y())
                     .arg(t.box.width())
                     .arg(t.box.height());
    return lines;
}

class CashBookFromHandedRows : public testing::Test {
protected:
    void SetUp() override
    {
        Application->CreateForm(FRelLancamento);
        start.SetEditMask(QStringLiteral("!99/99/9999;1;_"));
        end.SetEditMask(QStringLiteral("!99/99/9999;1;_"));
        // Three years, about eight entries a day, a few typed late: more rows
        // than the build reads in one go.
        double balance = 0;
        for (int i = 0; i < 9000; ++i) {
            const QDate date = QDate(2001, 1, 1).addDays(i / 8 - (i % 17 == 0 ? 3 : 0));
            const double in = i % 3 == 0 ? 0 : 10 + i % 500;
            const double out = i % 3 == 0 ? 5 + i % 300 : 0;
            balance += in - out;
            tables.addEntry(date.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("Lançamento %1").arg(i), in,
                            out, balance);
        }
        CommitPendingWrites();
    }
    void TearDown() override
    {
        FVisualiza = nullptr;
        FRelLancamento = nullptr;
    }

    // The preview's store for the period, once built, from the data set given
    // (the report's own binding when none).
    TQRPrinter* preview(const QString& from, const QString& to, std::function<std::unique_ptr<ReportData>()> data = {})
    {
        if (data)
            FRelLancamento->QuickRep1->SetDataSet(std::move(data));
        start.SetText(from);
        end.SetText(to);
        FVisualiza = nullptr;
        RunCashBookReport(FTabelas->LancamentoTbl, &start, &end, FRelLancamento->QRLabel11, FRelLancamento->QRLabel9,
                          FRelLancamento->QRLabel10, FRelLancamento->QuickRep1);
        return FVisualiza ? FVisualiza->QRPreview1->QRPrinter() : nullptr;
    }
    QStringList built(TQRPrinter* store)
    {
        EXPECT_TRUE(store);
        if (!store)
            return {};
        EXPECT_TRUE(WaitForBuild(*store));
        const QStringList pages = pagesOf(*store);
        FVisualiza->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return pages;
    }

    Installation tables;
    TMaskEdit start, end;
};

TEST_F(CashBookFromHandedRows, PagesEqualThoseBuiltFromCopiedRows)
{
    const struct {
        const char* from;
        const char* to;
    } periods[] = {
        {"01/01/2001", "31/12/2003"}, // the whole book
        {"01/01/2002", "31/12/2002"}, // one year
        {"01/03/2003", "31/03/2003"}, // one month
    };
    for (const auto& period : periods) {
        SCOPED_TRACE(std::string(period.from) + " - " + period.to);
        const QStringList handed = built(preview(period.from, period.to));
        const QStringList copied =
            built(preview(period.from, period.to, [] { return std::make_unique<CopiedData>(); }));
        FRelLancamento->QuickRep1->SetDataSet(
            [] { return std::make_unique<TableReportData>(FTabelas->LancamentoTbl); });
        ASSERT_FALSE(handed.isEmpty());
        EXPECT_EQ(handed, copied);
    }
}

TEST_F(CashBookFromHandedRows, AWriteDuringTheBuildNeitherWaitsNorShows)
{
    const QStringList before = built(preview("01/01/2001", "31/12/2003"));

    // The build is held on a row of its third read, well after the first.
    Gate gate;
    gate.Close();
    TQRPrinter* store = preview("01/01/2001", "31/12/2003", [&] { return std::make_unique<GatedData>(8500, gate); });
    ASSERT_TRUE(store);
    ASSERT_TRUE(WaitUntil([&] { return gate.Holding(); }));

    // An entry changed in the part not read yet, one deleted, one added: all
    // written and committed while the build holds its view.
    TTable* table = FTabelas->LancamentoTbl;
    table->Last();
    table->Edit();
    FTabelas->LancamentoTblHistorico->SetAsString(QStringLiteral("mudado durante a montagem"));
    FTabelas->LancamentoTblVrEntrada->SetAsFloat(99999);
    table->Post();
    table->Prior();
    MessageBoxScript boxes;
    boxes.Expect(QStringLiteral("Confirma a exclusão deste Lançamento?"), QStringLiteral("Alvorenta - Confirmação"),
                 MB_YESNO | MB_ICONQUESTION, IDYES);
    table->Delete();
    tables.addEntry(QStringLiteral("15/06/2003"), QStringLiteral("nova durante a montagem"), 1, 0, 1);
    CommitPendingWrites();
    EXPECT_TRUE(store->Building());

    gate.Open();
    EXPECT_EQ(built(store), before);
}

} // namespace
