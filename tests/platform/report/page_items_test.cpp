// How the elements of a band go on paper: auto-size boxes, alignment against
// the band, the band's right edge, opaque backgrounds and printing order.

#include "preview_run.h"

#include "platform/report/qr_label.h"
#include "platform/report/qr_shape.h"
#include "platform/report/report_font.h"
#include "platform/report/report_units.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A one-band report (a title band 20 mm high) on a 100 x 50 mm paper with
// 10 mm margins: the band spans 10..90 mm across.
class OneBand {
public:
    OneBand()
    {
        report.Page() = PageSetup{100, 50, 10, 10, 10, 10};
        band = report.AddBand(TQRBandType::rbTitle, "Band");
        band->SetHeight(20);
    }
    TQRLabel* label(const QString& name, double left, const QString& caption)
    {
        TQRLabel* result = band->Add<TQRLabel>(name);
        result->SetBounds(left, 2, 30, 4.5);
        result->SetCaption(caption);
        return result;
    }
    PageText text(const QString& name)
    {
        const auto store = PreviewToEnd(report);
        for (const PageText& text : store->Texts())
            if (text.name == name)
                return text;
        return {0, {}, {}, {}};
    }
    QImage render()
    {
        const auto store = PreviewToEnd(report);
        QImage image(400, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(4, 4); // 4 pixels per mm
        store->PaintPage(painter, 1);
        return image;
    }

    TQuickRep report;
    TQRBand* band;
};

double widthOf(const QString& text, const ReportFont& font = {})
{
    return QFontMetricsF(LayoutFont(font)).horizontalAdvance(text) / kLayoutUnitsPerMm;
}

TEST(PageItems, AutoSizeTakesTheTextWidthAndKeepsTheLeftEdge)
{
    OneBand page;
    page.label("A", 20, "Saldo Anterior :");
    const PageText text = page.text("A");
    EXPECT_DOUBLE_EQ(text.box.left(), 10 + 20);
    EXPECT_DOUBLE_EQ(text.box.top(), 10 + 2);
    EXPECT_NEAR(text.box.width(), widthOf("Saldo Anterior :"), 1e-9);
    // Arial 10 pt, metric compatible: the designed width within a few tenths.
    EXPECT_NEAR(text.box.width(), 24.08, 0.1);
    EXPECT_DOUBLE_EQ(text.box.height(), 4.5);
}

TEST(PageItems, OneTextInTwoFontsTakesTheWidthOfEach)
{
    // Widths are remembered per text: a text seen in one font must not lend
    // its width to the same text in another.
    OneBand page;
    const ReportFont large{"Arial", 24, true, true, Qt::black};
    page.label("Small", 60, "Livro Caixa");
    page.label("Large", 0, "Livro Caixa")->SetFont(large);
    EXPECT_NEAR(page.text("Small").box.width(), widthOf("Livro Caixa"), 1e-9);
    EXPECT_NEAR(page.text("Large").box.width(), widthOf("Livro Caixa", large), 1e-9);
}

TEST(PageItems, FixedWidthWithoutAutoSize)
{
    OneBand page;
    page.label("A", 20, "x")->SetAutoSize(false);
    EXPECT_DOUBLE_EQ(page.text("A").box.width(), 30);
}

TEST(PageItems, AlignedToTheBand)
{
    const QString caption = "Termo de Abertura";
    const ReportFont big{"Arial", 22, true, false, Qt::black};
    const double w = widthOf(caption, big);
    const struct {
        TQRAlignment alignment;
        double left;
    } cases[] = {
        {TQRAlignment::taLeftJustify, 10},
        {TQRAlignment::taCenter, 10 + (80 - w) / 2},
        {TQRAlignment::taRightJustify, 90 - w},
    };
    for (const auto& c : cases) {
        OneBand page;
        TQRLabel* label = page.label("A", 33, caption);
        label->SetFont(big);
        label->SetAlignToBand(true);
        label->SetAlignment(c.alignment);
        EXPECT_NEAR(page.text("A").box.left(), c.left, 1e-9) << static_cast<int>(c.alignment);
    }
}

TEST(PageItems, BoxStopsAtTheBandsRightEdge)
{
    OneBand page;
    page.label("A", 70, "a text far too long for the room left in the band");
    const PageText text = page.text("A");
    EXPECT_DOUBLE_EQ(text.box.left(), 80);
    EXPECT_DOUBLE_EQ(text.box.right(), 90);
    EXPECT_EQ(text.text, "a text far too long for the room left in the band");
}

TEST(PageItems, EmptyAutoSizeTextPrintsNothing)
{
    OneBand page;
    page.label("A", 20, "");
    EXPECT_EQ(page.text("A").name, QString());
    // Not even its background: the page is blank.
    QImage blank(400, 200, QImage::Format_RGB32);
    blank.fill(Qt::white);
    page.band->SetColor(Qt::white);
    EXPECT_EQ(page.render(), blank);
}

// An opaque element covers what earlier elements printed beneath it; a
// transparent one does not. Shown by painting: the sentence with its run of
// X covered looks exactly like its two visible parts printed apart, with the
// cover's text between them.
TEST(PageItems, LaterOpaqueElementCoversEarlierOnes)
{
    const QString before = "Contém este livro ";
    const QString run = "XXXXXXXXXX";
    const QString after = " folhas";
    // The cover reaches half a blank beyond the run on either side, so that
    // no pixel of an X's edge is left half covered.
    const double halfBlank = widthOf(" ") / 2;
    const double coverLeft = widthOf(before) - halfBlank;
    const double coverEnd = widthOf(before + run) + halfBlank;

    OneBand covered;
    covered.label("Sentence", 0, before + run + after);
    TQRLabel* cover = covered.label("Cover", coverLeft, "100");
    cover->SetAutoSize(false);
    cover->SetBounds(coverLeft, 2, coverEnd - coverLeft, 4.5);

    OneBand expected;
    expected.label("Before", 0, before);
    expected.label("After", coverEnd - halfBlank, after);
    expected.label("Cover", coverLeft, "100");

    EXPECT_EQ(covered.render(), expected.render());

    // Transparent, the X show through.
    OneBand seeThrough;
    seeThrough.label("Sentence", 0, before + run + after);
    TQRLabel* glass = seeThrough.label("Cover", coverLeft, "100");
    glass->SetAutoSize(false);
    glass->SetBounds(coverLeft, 2, coverEnd - coverLeft, 4.5);
    glass->SetTransparent(true);
    EXPECT_NE(seeThrough.render(), expected.render());
}

TEST(PageItems, ShapePrintsItsOutlineInsideItsBox)
{
    OneBand page;
    page.band->SetColor(Qt::white);
    auto* shape = page.band->Add<TQRShape>("Box");
    shape->SetBounds(5, 5, 20, 10); // paper 15..35 x 15..25 mm
    shape->SetPenWidth(0.5);
    const QImage image = page.render();
    EXPECT_EQ(image.pixelColor(15 * 4 + 1, 20 * 4), QColor(Qt::black)); // left edge
    EXPECT_EQ(image.pixelColor(25 * 4, 20 * 4), QColor(Qt::white));     // inside: white fill
    EXPECT_EQ(image.pixelColor(14 * 4, 20 * 4), QColor(Qt::white));     // outside the box
}

} // namespace
