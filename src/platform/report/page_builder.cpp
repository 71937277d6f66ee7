/*
 * Lays the report's rows out as pages in a single pass and hands each page to the sink as soon as
 * it is full. Run drives it: printFitting places the detail and summary bands and breaks the page
 * when one does not fit, while startPage and finishPage add the bands that belong to the page.
 * These share m_y, the top of the next band, and the running m_nextRow and m_columnSums, so
 * captions and sums are fixed at the moment a band is printed.
 */
#include "platform/report/page_builder.h"

#include "platform/report/qr_label.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_rows.h"

namespace {

// Band edges are compared with this slack, so that a band ending exactly on
// the bottom margin still fits despite rounding.
constexpr double kEpsilon = 1e-6;

} // namespace

PageBuilder::PageBuilder(const ReportLayout& layout, const ReportRows& rows, BuildHandlers handlers, PageSink sink,
                         std::stop_token stop)
    : m_layout(layout), m_rows(rows), m_handlers(std::move(handlers)), m_sink(std::move(sink)), m_stop(std::move(stop)),
      m_lines(layout)
{}

void PageBuilder::Run()
{
    // Phase 1
    if (m_handlers.beforePrint && !m_handlers.beforePrint())
        return;
    // Phase 2
    m_columnSums.assign(static_cast<size_t>(m_layout.NumberFields().size()), Money());
    const int rowCount = m_rows.Count();
    if (rowCount == 0 && !m_layout.printIfEmpty)
        return;
    // Phase 3
    startPage();
    // Phase 4
    const int detail = m_layout.BandIndex(TQRBandType::rbDetail);
    if (rowCount == 0) {
        if (detail >= 0)
            printFitting(detail, -1);
    }
    for (int row = 0; row < rowCount; ++row) {
        // Stopping drops the page in progress: the sink keeps only the pages finished before.
        if (m_stop.stop_requested())
            return;
        if (detail >= 0)
            printFitting(detail, row);
        // Added after the row is printed, because printing it may break the page. If row 5 does
        // not fit, the old page closes with the sums of rows 0 to 4, and m_nextRow is still 5.
        for (size_t column = 0; column < m_columnSums.size(); ++column)
            m_columnSums[column] += Money::FromFloat(m_rows.Number(row, static_cast<int>(column)));
        m_nextRow = row + 1;
    }
    // Phase 5
    const int summary = m_layout.BandIndex(TQRBandType::rbSummary);
    if (summary >= 0)
        printFitting(summary, currentRow());
    finishPage();
}

void PageBuilder::startPage()
{
    ++m_pageNumber;
    m_page = ReportPage();
    m_y = m_layout.topMargin;
    // Headers and the title do not count as body, so the first body band after them stays on this
    // page whatever its height.
    m_pageHasBody = false;
    if (m_handlers.startPage)
        m_handlers.startPage();
    const int header = m_layout.BandIndex(TQRBandType::rbPageHeader);
    if (header >= 0 && (m_pageNumber > 1 || m_layout.firstPageHeader))
        print(header, currentRow());
    const int title = m_layout.BandIndex(TQRBandType::rbTitle);
    if (title >= 0 && m_pageNumber == 1)
        print(title, currentRow());
    const int columnHeader = m_layout.BandIndex(TQRBandType::rbColumnHeader);
    if (columnHeader >= 0 && m_rows.Count() > 0)
        print(columnHeader, currentRow());
}

void PageBuilder::finishPage()
{
    // Printed last, so that its sums take in the rows already on this page.
    print(m_layout.PageBandIndex(), currentRow());
    m_page.bands.shrink_to_fit();
    m_page.texts.shrink_to_fit();
    m_sink(std::move(m_page));
}

double PageBuilder::heightOf(int band, int row) const
{
    const LayoutBand& layoutBand = m_layout.BandAt(band);
    if (!layoutBand.stretches)
        return layoutBand.height;
    const auto textOf = [&](const LayoutElement& element) -> QString {
        // Row -1 stands for no row and gives empty text. Sums fall through to empty text below, so
        // they do not make a band grow.
        if (element.source == LayoutElement::Source::Field)
            return row < 0 ? QString() : m_rows.Text(row, element.column);
        if (element.source == LayoutElement::Source::Caption)
            return element.label->Caption();
        return {};
    };
    return layoutBand.height + BandGrowth(layoutBand, m_layout.PrintableWidth(), textOf, m_lines);
}

void PageBuilder::printFitting(int band, int row)
{
    const double height = heightOf(band, row);
    // A band taller than an empty page prints all the same rather than
    // starting pages without end.
    if (m_pageHasBody && m_y + height > m_layout.BottomLimit() + kEpsilon) {
        finishPage();
        startPage();
    }
    print(band, row, height);
    m_pageHasBody = true;
}

void PageBuilder::print(int band, int row)
{
    print(band, row, heightOf(band, row));
}

void PageBuilder::print(int band, int row, double height)
{
    const LayoutBand& layoutBand = m_layout.BandAt(band);
    BandPrint bandPrint;
    bandPrint.band = static_cast<std::uint16_t>(band);
    bandPrint.SetTop(layoutBand.onPaper ? 0.0 : m_y);
    bandPrint.row = row;
    // The band's texts are one run in the page's list: with 7 texts there and a textCount of 2,
    // firstText is 7 and slot 1 lands at index 8.
    bandPrint.firstText = static_cast<std::uint16_t>(m_page.texts.size());
    m_page.texts.resize(m_page.texts.size() + static_cast<size_t>(layoutBand.textCount));
    for (const LayoutElement& element : layoutBand.elements) {
        if (element.slot < 0)
            continue;
        QString& text = m_page.texts[static_cast<size_t>(bandPrint.firstText + element.slot)];
        if (element.source == LayoutElement::Source::Caption) {
            text = element.label->Caption();
        } else {
            // For a sum, element.column is an index into Sums(), not a column of the rows. Terms
            // +A and -B with 10.00 and 2.50 so far give 7.50.
            Money value;
            for (const auto& [sign, column] : m_layout.Sums()[static_cast<size_t>(element.column)].terms)
                value +=
                    sign < 0 ? -m_columnSums[static_cast<size_t>(column)] : m_columnSums[static_cast<size_t>(column)];
            text = value.ToString();
        }
    }
    m_page.bands.push_back(bandPrint);
    if (!layoutBand.onPaper)
        m_y += height;
}

int PageBuilder::currentRow() const
{
    const int count = m_rows.Count();
    if (count == 0)
        return -1;
    // After the last row m_nextRow equals the count, so the summary and the last page's band use
    // the last row: of 3 rows, row 2.
    return m_nextRow < count ? m_nextRow : count - 1;
}
