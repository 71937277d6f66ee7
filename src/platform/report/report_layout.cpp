/*
 * Flattens a live report into plain structs that refer to each other by index. The constructor
 * copies the page set-up, then passes each band, and last the page's own elements, through
 * freezeBand, which also fills the tables shared by the whole layout: fonts, text fields, number
 * fields and sums. Those field lists therefore come out complete, in order of first use, once the
 * constructor ends. Columns stored in elements and sums are positions in these lists, so the rows
 * of a run must offer their columns in the same order.
 */
#include "platform/report/report_layout.h"

#include "platform/report/qr_db_text.h"
#include "platform/report/qr_expr.h"
#include "platform/report/qr_label.h"
#include "platform/report/qr_shape.h"
#include "platform/report/quick_rep.h"

ReportLayout::ReportLayout(const TQuickRep& report)
{
    const PageSetup& page = report.Page();
    paper = QSizeF(page.width, page.length);
    topMargin = page.topMargin;
    bottomMargin = page.bottomMargin;
    leftMargin = page.leftMargin;
    rightMargin = page.rightMargin;
    firstPageHeader = report.FirstPageHeader();
    printIfEmpty = report.PrintIfEmpty();

    for (const auto& band : report.Bands()) {
        LayoutBand frozen = freezeBand(band->Elements(), band->BandType());
        frozen.height = band->Height();
        frozen.color = band->Color();
        // Taken before the push, so the size is the index the band is about to get. The
        // enumerator's value indexes a five-entry array; a type the report has no band for keeps
        // -1.
        m_bandOfType[static_cast<size_t>(band->BandType())] = static_cast<int>(m_bands.size());
        m_bands.push_back(std::move(frozen));
    }
    // The type passed here is only a filler: this band is not entered in m_bandOfType, so
    // Band(rbDetail) cannot return it and it is reached through PageBandIndex alone.
    LayoutBand pageBand = freezeBand(report.PageElements(), TQRBandType::rbDetail);
    pageBand.onPaper = true;
    pageBand.height = paper.height();
    m_pageBand = static_cast<int>(m_bands.size());
    m_bands.push_back(std::move(pageBand));
}

const LayoutBand* ReportLayout::Band(TQRBandType type) const
{
    // Tested before indexing, because -1 cast to size_t would be a huge index.
    const int index = BandIndex(type);
    return index < 0 ? nullptr : &m_bands[static_cast<size_t>(index)];
}

LayoutBand ReportLayout::freezeBand(const ElementList& elements, TQRBandType type)
{
    LayoutBand band;
    band.type = type;
    for (const auto& element : elements.Elements()) {
        LayoutElement frozen;
        frozen.name = element->Name();
        frozen.bounds = element->Bounds();
        if (const auto* text = dynamic_cast<const TQRCustomLabel*>(element.get())) {
            frozen.kind = LayoutElement::Kind::Text;
            frozen.font = fontIndex(text->Font());
            frozen.textColor = text->Font().color;
            frozen.color = text->Color();
            frozen.transparent = text->Transparent();
            frozen.autoSize = text->AutoSize();
            frozen.maxWidth = text->MaxWidth();
            frozen.shrinkToFit = text->ShrinkToFit();
            frozen.stretch = text->Stretches();
            frozen.stretchTop = text->StretchTop();
            frozen.stretchBottom = text->StretchBottom();
            // One stretching text is enough to mark the band; BandGrowth returns at once for bands
            // left unmarked.
            band.stretches = band.stretches || frozen.stretch;
            frozen.wordWrap = text->WordWrap();
            frozen.alignment = text->Alignment();
            frozen.alignToBand = text->AlignToBand();
        }
        switch (element->ElementKind()) {
        case TQRPrintable::Kind::Label:
            frozen.source = LayoutElement::Source::Caption;
            // Only the pointer is copied and the label stays owned by its report, so the label has
            // to exist whenever its caption is read through it.
            frozen.label = static_cast<const TQRLabel*>(element.get());
            // Captions and sums draw from one counter in element order: a label, a field text, an
            // expression and a label get slots 0, none, 1 and 2. Whoever records a print's texts
            // must follow the same order.
            frozen.slot = band.textCount++;
            break;
        case TQRPrintable::Kind::DBText:
            frozen.source = LayoutElement::Source::Field;
            frozen.column = textColumn(static_cast<const TQRDBText*>(element.get())->DataField());
            break;
        case TQRPrintable::Kind::Expr: {
            // With no number fields known yet, SUM(A) - SUM(B) becomes the terms (1, 0) and (-1,
            // 1); a later SUM(A) reuses column 0.
            Sum sum;
            for (const SumExpression::Term& term : static_cast<const TQRExpr*>(element.get())->Parsed().Terms())
                sum.terms.emplace_back(term.sign, numberColumn(term.field));
            frozen.source = LayoutElement::Source::Sum;
            // Read before the push below, so it is the index this sum will have.
            frozen.column = static_cast<int>(m_sums.size());
            frozen.slot = band.textCount++;
            m_sums.push_back(std::move(sum));
            break;
        }
        case TQRPrintable::Kind::Shape: {
            const auto* shape = static_cast<const TQRShape*>(element.get());
            frozen.kind = LayoutElement::Kind::Shape;
            frozen.penColor = shape->PenColor();
            frozen.penWidth = shape->PenWidth();
            frozen.brushColor = shape->BrushColor();
            break;
        }
        }
        band.elements.push_back(std::move(frozen));
    }
    return band;
}

// Looks for an equal design before adding one. m_designFonts and m_fonts grow together, so one
// index serves both. Colour takes part in the comparison, so the same face in black and in red
// takes two entries.
int ReportLayout::fontIndex(const ReportFont& font)
{
    for (size_t i = 0; i < m_designFonts.size(); ++i)
        if (m_designFonts[i] == font)
            return static_cast<int>(i);
    m_designFonts.push_back(font);
    m_fonts.push_back(LayoutFont(font));
    return static_cast<int>(m_fonts.size() - 1);
}

namespace {

// The place of `field` in `fields`, where it is added the first time.
int columnIn(QStringList& fields, const QString& field)
{
    // The match is case-sensitive: two spellings of a field that differ in case take two columns.
    const qsizetype index = fields.indexOf(field);
    if (index >= 0)
        return static_cast<int>(index);
    fields.append(field);
    return static_cast<int>(fields.size() - 1);
}

} // namespace

int ReportLayout::textColumn(const QString& field)
{
    return columnIn(m_textFields, field);
}

int ReportLayout::numberColumn(const QString& field)
{
    return columnIn(m_numberFields, field);
}
