#pragma once
// What the opening and the closing term share: their elements' default look
// (Times New Roman 12 pt bold, black, 6.09 mm high, opaque white, sized to
// the text), the sentence on the number of sheets with its three runs of
// blanks, and the two signature lines of the page.

#include <QString>

class TQRBand;
class TQRDBText;
class TQRLabel;
class TQRShape;
class TQuickRep;

// "Contém este livro", 15 blanks, "folhas numeradas sequencialmente de", 25
// blanks, "a", 15 blanks: the sheet numbers print over the blanks.
extern const QString kSheetsSentence;

// Letter portrait, 10 mm margins, Arial 10 pt, page header on page 1, one
// page even without a company row.
void SetUpTermReport(TQuickRep* report);

// A label or field text with the terms' default look.
TQRLabel* AddTermLabel(TQRBand* band, const QString& name, const QString& caption, double left, double top,
                       double width, double height = 6.09);
TQRDBText* AddTermField(TQRBand* band, const QString& name, const QString& field, double left, double top,
                        double width);
// A title label: Arial 22 pt bold, centred in the band.
TQRLabel* AddTermTitle(TQRBand* band, const QString& name, const QString& caption, double top, double width);

// A signature line of the page: a rectangle 116.68 x 0.26 mm at 49.74 mm
// from the paper's left edge, `top` mm from its top edge.
TQRShape* AddSignatureLine(TQuickRep* report, const QString& name, double top);
