#pragma once
// The design of a report as one run prints it: page set-up, bands and
// elements copied from the report when the run starts, so that the pages of
// a run paint the same for as long as they are kept, whatever happens to the
// report afterwards. Texts are not copied here: a band print records the
// captions and sums of the moment it printed (ReportPage), and field texts
// come from the run's rows (ReportRows).
//
// Made and painted on the user-interface thread; the build only reads the
// geometry and the font designs, never the fonts themselves (TextLines makes
// its own).

#include "platform/report/qr_band.h"
#include "platform/report/qr_printable.h"
#include "platform/report/sum_expression.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class TQRLabel;
class TQuickRep;

struct LayoutElement {
    enum class Kind { Text, Shape };
    // Where a text element's text comes from.
    enum class Source { Caption, Field, Sum };

    Kind kind = Kind::Text;
    QString name;
    QRectF bounds; // mm, from the band's (or the paper's) top-left corner

    // Text elements.
    Source source = Source::Caption;
    const TQRLabel* label = nullptr; // Caption: the label whose caption prints
    int column = -1;                 // Field: text column of the rows; Sum: index into ReportLayout::sums
    int slot = -1;                   // Caption, Sum: index of the text among the band print's texts
    int font = -1;                   // index into ReportLayout fonts
    QColor color;                    // background
    QColor textColor;
    bool transparent = false;
    bool autoSize = true;
    double maxWidth = 0; // mm; 0: no limit
    bool shrinkToFit = false;
    bool stretch = false;
    double stretchTop = 0, stretchBottom = 0; // mm from the band's top
    bool wordWrap = true;
    TQRAlignment alignment = TQRAlignment::taLeftJustify;
    bool alignToBand = false;

    // Shapes.
    QColor penColor;
    double penWidth = 0; // mm
    QColor brushColor;
};

struct LayoutBand {
    TQRBandType type = TQRBandType::rbDetail;
    double height = 0;      // mm
    QColor color;           // background; invalid for the page's own elements
    bool onPaper = false;   // the page's own elements: placed from the paper's corner, no background
    int textCount = 0;      // texts recorded per print (captions and sums)
    bool stretches = false; // holds a stretching text, so a print may grow
    std::vector<LayoutElement> elements;
};

class ReportLayout {
public:
    // Copies the design of `report`.
    explicit ReportLayout(const TQuickRep& report);

    QSizeF paper; // mm
    double topMargin = 0, bottomMargin = 0, leftMargin = 0, rightMargin = 0;
    bool firstPageHeader = true;
    bool printIfEmpty = true;

    double PrintableWidth() const { return paper.width() - leftMargin - rightMargin; }
    // The lowest edge a band may reach, from the paper's top.
    double BottomLimit() const { return paper.height() - bottomMargin; }

    // The band of each type, or nullptr.
    const LayoutBand* Band(TQRBandType type) const;
    int BandIndex(TQRBandType type) const { return m_bandOfType[static_cast<size_t>(type)]; }
    const LayoutBand& BandAt(int index) const { return m_bands[static_cast<size_t>(index)]; }
    // The page's own elements, printed on every page after its bands.
    int PageBandIndex() const { return m_pageBand; }

    const QFont& Font(int index) const { return m_fonts[static_cast<size_t>(index)]; }
    // The design of font `index`, for a thread that makes fonts of its own.
    const ReportFont& DesignFont(int index) const { return m_designFonts[static_cast<size_t>(index)]; }

    // The fields the run reads: display texts for field texts, numbers for sums.
    const QStringList& TextFields() const { return m_textFields; }
    const QStringList& NumberFields() const { return m_numberFields; }
    // One per expression element: the terms, as columns of the number fields.
    struct Sum {
        std::vector<std::pair<int, int>> terms; // (sign, number column)
    };
    const std::vector<Sum>& Sums() const { return m_sums; }

private:
    LayoutBand freezeBand(const ElementList& elements, TQRBandType type);
    int fontIndex(const ReportFont& font);
    int textColumn(const QString& field);
    int numberColumn(const QString& field);

    std::vector<LayoutBand> m_bands;
    std::array<int, 5> m_bandOfType{-1, -1, -1, -1, -1};
    int m_pageBand = -1;
    std::vector<ReportFont> m_designFonts;
    std::vector<QFont> m_fonts;
    QStringList m_textFields;
    QStringList m_numberFields;
    std::vector<Sum> m_sums;
};
