/*
 * Builds the pieces of a term page on the platform's report classes: report settings, labels,
 * field texts, titles and signature lines. Labels, titles and field texts are added to a band the
 * caller passes in, while signature lines are added to the report itself. Each Add function
 * returns the new element so that the caller can keep or adjust it.
 */
#include "reports/term_layout.h"

#include "platform/report/qr_db_text.h"
#include "platform/report/qr_label.h"
#include "platform/report/qr_shape.h"
#include "platform/report/quick_rep.h"

// The header's extern declaration gives this const external linkage; without it the name would be
// private to this file.
const QString kSheetsSentence = "Contém este livro" + QString(15, ' ') + "folhas numeradas sequencialmente de" +
                                QString(25, ' ') + "a" + QString(15, ' ');

namespace {

const ReportFont kTermFont{"Times New Roman", 12, true, false, Qt::black};

} // namespace

void SetUpTermReport(TQuickRep* report)
{
    report->SetFont({"Arial", 10, false, false, Qt::black});
    report->SetFirstPageHeader(true);
    report->SetPrintIfEmpty(true);
}

TQRLabel* AddTermLabel(TQRBand* band, const QString& name, const QString& caption, double left, double top,
                       double width, double height)
{
    TQRLabel* label = band->Add<TQRLabel>(name);
    label->SetBounds(left, top, width, height);
    label->SetFont(kTermFont);
    label->SetCaption(caption);
    return label;
}

TQRDBText* AddTermField(TQRBand* band, const QString& name, const QString& field, double left, double top,
                        double width)
{
    TQRDBText* text = band->Add<TQRDBText>(name);
    text->SetBounds(left, top, width, 6.09);
    text->SetFont(kTermFont);
    text->SetDataField(field);
    return text;
}

// Goes through AddTermLabel and then replaces its font, so SetFont must stay after that call. The
// height is 9.26 instead of the default 6.09.
TQRLabel* AddTermTitle(TQRBand* band, const QString& name, const QString& caption, double top, double width)
{
    TQRLabel* label = AddTermLabel(band, name, caption, 0, top, width, 9.26);
    label->SetFont({"Arial", 22, true, false, Qt::black});
    label->SetAlignToBand(true);
    label->SetAlignment(TQRAlignment::taCenter);
    return label;
}

TQRShape* AddSignatureLine(TQuickRep* report, const QString& name, double top)
{
    TQRShape* line = report->AddPageElement<TQRShape>(name);
    line->SetBounds(49.74, top, 116.68, 0.26);
    return line;
}
