// A table component as a report's data set: the rows of its current view,
// copied before the build; the table left on its last row.

#include "preview_run.h"
#include "table_fixture.h"

#include "platform/report/qr_db_text.h"
#include "platform/report/qr_expr.h"
#include "platform/report/table_report_data.h"
#include "platform/errors/errors.h"

#include <gtest/gtest.h>

namespace {

class TableAsDataSet : public TableFixture {
protected:
    void SetUp() override
    {
        TableFixture::SetUp();
        table = openEntries("MovData");
        addEntry(*table, "10/03/2001", "março, dia 10", 5);
        addEntry(*table, "02/02/2001", "fevereiro", 1);
        addEntry(*table, "01/03/2001", "março, dia 1", 2.5);
        addEntry(*table, "01/04/2001", "abril", 100);

        auto* band = report.AddBand(TQRBandType::rbDetail, "Detail");
        band->SetHeight(10);
        auto* history = band->Add<TQRDBText>("History");
        history->SetBounds(0, 0, 10, 4.5);
        history->SetDataField("Historico");
        auto* summary = report.AddBand(TQRBandType::rbSummary, "Summary");
        summary->SetHeight(10);
        auto* total = summary->Add<TQRExpr>("Total");
        total->SetBounds(0, 0, 10, 4.5);
        total->SetExpression("SUM(Tbl.VrEntrada)");
        report.SetDataSet([this] { return std::make_unique<TableReportData>(table.get()); });
    }

    QStringList printed(const TQRPrinter& store)
    {
        QStringList texts;
        for (const PageText& text : store.Texts())
            texts << text.text;
        return texts;
    }

    std::unique_ptr<TTable> table;
    TQuickRep report;
};

TEST_F(TableAsDataSet, PrintsTheViewInIndexOrderThroughTheFilter)
{
    table->SetFilter("Data >= '01/03/2001'and Data <= '31/03/2001'");
    table->SetFiltered(true);
    const auto store = PreviewToEnd(report);
    EXPECT_EQ(printed(*store), (QStringList{"março, dia 1", "março, dia 10", "7,5"}));
    // Left past the end, on the last row of the view.
    EXPECT_TRUE(table->Eof());
    EXPECT_EQ(table->FieldByName("Historico")->AsString(), "março, dia 10");
}

// The run starts by moving to the first row, which ends a pending edit: the
// report prints what the user typed, now stored.
TEST_F(TableAsDataSet, APendingEditIsPostedBeforeTheRowsAreRead)
{
    table->First();
    table->Edit();
    table->FieldByName("Historico")->SetAsString("fevereiro, corrigido");
    const auto store = PreviewToEnd(report);
    EXPECT_EQ(printed(*store).first(), "fevereiro, corrigido");
    EXPECT_EQ(table->State(), TDataSetState::dsBrowse);
}

TEST_F(TableAsDataSet, AFieldTheTableLacksStopsTheRunBeforeItsPreview)
{
    auto* band = report.AddBand(TQRBandType::rbTitle, "Title");
    band->Add<TQRDBText>("Missing")->SetDataField("Nada");
    bool previewed = false;
    report.SetOnPreview([&](TQRPrinter*) { previewed = true; });
    EXPECT_THROW(report.Preview(), EDatabaseError);
    EXPECT_FALSE(previewed);
    EXPECT_FALSE(report.Building());
}

} // namespace
