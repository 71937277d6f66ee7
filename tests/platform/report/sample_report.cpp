/*
 * Builds the sample's bands and texts once, then leaves the changing parts to three handlers: one
 * counts runs and restarts the page count, one numbers each page, one hands the current rows to a
 * new MemoryData. SetRows goes through SetAmounts, which replaces the rows, so they are set before
 * the run that should print them. The handlers hold this object's address, so it must stay in
 * place while the report can run.
 */
#include "sample_report.h"

#include <memory>

SampleReport::SampleReport()
{
    report.Page() = PageSetup{100, 100, 10, 10, 10, 10};
    header = report.AddBand(TQRBandType::rbPageHeader, "Header");
    title = report.AddBand(TQRBandType::rbTitle, "TitleBand");
    heading = report.AddBand(TQRBandType::rbColumnHeader, "HeadingBand");
    detail = report.AddBand(TQRBandType::rbDetail, "Detail");
    summary = report.AddBand(TQRBandType::rbSummary, "Summary");
    for (TQRBand* band : {header, title, heading, detail, summary})
        band->SetHeight(10);

    pageNo = header->Add<TQRLabel>("PageNo");
    pageNo->SetBounds(50, 1, 10, 4.5);
    titleLabel = title->Add<TQRLabel>("Title");
    titleLabel->SetBounds(0, 1, 10, 4.5);
    titleLabel->SetCaption("Report title");
    auto* headingLabel = heading->Add<TQRLabel>("Heading");
    headingLabel->SetBounds(2, 2, 10, 4.5);
    headingLabel->SetCaption("Name");
    auto* name = detail->Add<TQRDBText>("Name");
    name->SetBounds(2, 2, 10, 4.5);
    name->SetDataField("Name");
    auto* amount = detail->Add<TQRDBText>("Amount");
    amount->SetBounds(50, 2, 10, 4.5);
    amount->SetDataField("Amount");
    total = summary->Add<TQRExpr>("Total");
    total->SetBounds(50, 1, 10, 4.5);
    total->SetExpression("SUM(Data.Amount)");

    report.SetBeforePrint([this](TQuickRep*, bool&) {
        ++beforePrints;
        // Without the reset, a second run would go on numbering where the last one stopped.
        startPages = 0;
    });
    report.SetOnStartPage([this](TQuickRep*) { pageNo->SetCaption(QString("Página %1").arg(++startPages)); });
    report.SetDataSet([this] { return std::make_unique<MemoryData>(QStringList{"Name", "Amount"}, m_rows); });
}

void SampleReport::SetRows(int count)
{
    SetAmounts(std::vector<double>(static_cast<size_t>(count), 1.0));
}

void SampleReport::SetAmounts(const std::vector<double>& amounts)
{
    m_rows.clear();
    for (size_t i = 0; i < amounts.size(); ++i) {
        const QString name = QString("row %1").arg(i + 1);
        // Texts first, then numbers, both in column order; Name has no number and gets 0. An
        // amount of 2.5 in the first row gives {"row 1", "2.5"} and {0, 2.5}.
        m_rows.push_back({{name, QString::number(amounts[i])}, {0, amounts[i]}});
    }
}
