// Every window under a dark desktop theme with a larger font, as qt6ct's
// "darker" scheme and a 14 px font give them: each text readable on the
// background it is drawn on (the palette's roles it uses, or its own
// background), each control in the font the window was designed with
// whatever font the theme sets once the program runs, no label under its
// box, the widest amount whole in every grid.

#include "entries_fixture.h"

#include "app/about_window.h"
#include "app/main_window.h"
#include "charts/charts_window.h"
#include "entries/entries_window.h"
#include "find/find_window.h"
#include "readable_layout.h"
#include "window_wait.h"
#include "platform/forms/application.h"
#include "platform/forms/db_grid.h"
#include "platform/forms/fonts.h"
#include "platform/forms/page_control.h"
#include "platform/forms/readable_colour.h"
#include "reports/cash_book_window.h"
#include "reports/closing_term_window.h"
#include "reports/opening_term_window.h"
#include "company/company_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>

namespace {

// qt6ct's "darker" colour scheme.
QPalette darker()
{
    QPalette p;
    const struct {
        QPalette::ColorRole role;
        QRgb colour;
    } roles[] = {
        {QPalette::WindowText, 0xffffff}, {QPalette::Button, 0x424245},
        {QPalette::Light, 0x979797},      {QPalette::Midlight, 0x5e5c5b},
        {QPalette::Dark, 0x302f2e},       {QPalette::Mid, 0x4a4947},
        {QPalette::Text, 0xffffff},       {QPalette::BrightText, 0xffffff},
        {QPalette::ButtonText, 0xffffff}, {QPalette::Base, 0x3d3d3d},
        {QPalette::Window, 0x222020},     {QPalette::Shadow, 0xe7e4e0},
        {QPalette::Highlight, 0x12608a},  {QPalette::HighlightedText, 0xf9f9f9},
    };
    for (const auto& r : roles)
        p.setColor(r.role, QColor(r.colour));
    return p;
}

// The highest contrast any drawn pixel of the icon makes with `background`.
double strongestContrast(const QIcon& icon, const QColor& background)
{
    const QImage image = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    double strongest = 1.0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() > 200)
                strongest = std::max(strongest, ContrastRatio(pixel, background));
        }
    return strongest;
}

class Themes : public EntriesFixture {
protected:
    void SetUp() override
    {
        m_palette = QApplication::palette();
        m_font = QApplication::font();
        QApplication::setPalette(darker());
        EntriesFixture::SetUp();
        openTables();
        addEntry(QDate(2024, 3, 1), QStringLiteral("Aluguel"), 0, 1850);
        addEntry(QDate(2024, 3, 2), QStringLiteral("Fornecedor"), 0, 12343828.90); // balance -12.345.678,90
        FPrin = MakeForm<TFPrin>();
        FPrin->Show();
        ASSERT_TRUE(WaitForActiveWindow(FPrin));
        // The theme's font comes once the program runs, as qt6ct sets it.
        QApplication::setFont(themeFont());
        settle();
    }
    void TearDown() override
    {
        for (TForm** window : {reinterpret_cast<TForm**>(&FLancamento), reinterpret_cast<TForm**>(&FLocaliza),
                               reinterpret_cast<TForm**>(&FGraficos), reinterpret_cast<TForm**>(&FEmpresa),
                               reinterpret_cast<TForm**>(&FLivroCaixa), reinterpret_cast<TForm**>(&FTermoAber),
                               reinterpret_cast<TForm**>(&FTermoFecha), reinterpret_cast<TForm**>(&FSobre)}) {
            delete *window;
            *window = nullptr;
        }
        delete FPrin;
        FPrin = nullptr;
        EntriesFixture::TearDown();
        QApplication::setPalette(m_palette);
        QApplication::setFont(m_font);
    }
    static QFont themeFont()
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(14);
        return font;
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    static void open(QAction* item, QWidget** window)
    {
        item->trigger();
        settle();
        ASSERT_NE(*window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(*window));
        settle();
    }

    // What does not read in `window`: "widget: why" lines.
    static QStringList unreadable(QWidget* window)
    {
        QStringList found;
        const auto check = [&](const QWidget* w, const QColor& text, const QColor& background, const char* what) {
            const double contrast = ContrastRatio(text, background);
            if (contrast < kReadableContrast)
                found << QStringLiteral("%1 %2: %3 on %4, contrast %5")
                             .arg(QString::fromLatin1(w->metaObject()->className()), QString::fromLatin1(what),
                                  text.name(), background.name())
                             .arg(contrast, 0, 'f', 1);
        };
        for (const QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(window))
                continue;
            const QPalette& p = w->palette();
            if (const auto* label = qobject_cast<const QLabel*>(w)) {
                // A label draws on its own background when it fills it, else
                // on its parent's.
                const QWidget* ground = label->autoFillBackground() ? label : label->parentWidget();
                check(label, p.color(label->foregroundRole()), ground->palette().color(ground->backgroundRole()),
                      qPrintable(label->text()));
            } else if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w)) {
                check(w, p.color(QPalette::Text), p.color(QPalette::Base), "box");
            } else if (const auto* header = qobject_cast<const QHeaderView*>(w)) {
                check(header, p.color(QPalette::ButtonText), p.color(QPalette::Button), "grid titles");
            } else if (const auto* button = qobject_cast<const QAbstractButton*>(w);
                       button && !button->icon().isNull()) {
                // A glyph reads by its part that stands out most from the button.
                const double contrast = strongestContrast(button->icon(), p.color(QPalette::Button));
                if (contrast < kGlyphContrast)
                    found << QStringLiteral("%1 %2: glyph on %3, contrast %4")
                                 .arg(QString::fromLatin1(w->metaObject()->className()),
                                      button->toolTip() + button->text(), p.color(QPalette::Button).name())
                                 .arg(contrast, 0, 'f', 1);
            }
            // The design's fonts are all given in pixels; the theme's is not one of them.
            if (w->font().pixelSize() == themeFont().pixelSize() && w->font().family() == themeFont().family())
                found
                    << QStringLiteral("%1 in the theme's font").arg(QString::fromLatin1(w->metaObject()->className()));
        }
        return found;
    }

    QPalette m_palette; // the application's before the test
    QFont m_font;
};

TEST_F(Themes, EveryWindowReadsInItsOwnFontUnderADarkTheme)
{
    EXPECT_EQ(QApplication::font().pixelSize(), MsSansSerif().pixelSize()) << "the design's font stays the program's";
    open(FPrin->LanamentosConsultas1, reinterpret_cast<QWidget**>(&FLancamento));
    for (int tab = 0; tab < FLancamento->PageControl1->count(); ++tab) {
        SCOPED_TRACE(tab);
        FLancamento->PageControl1->setCurrentIndex(tab);
        settle();
        EXPECT_EQ(unreadable(FLancamento).join(u'\n').toStdString(), "");
        EXPECT_EQ(HiddenLabels(FLancamento).join(u'|').toStdString(), "");
    }
    FLancamento->PageControl1->setCurrentIndex(0);
    QTest::keyClick(FLancamento, Qt::Key_F, Qt::ControlModifier);
    settle();
    ASSERT_NE(FLocaliza, nullptr);
    const struct {
        const char* name;
        QAction* item;
        QWidget** window;
    } windows[] = {
        {"company", FPrin->Empresa1, reinterpret_cast<QWidget**>(&FEmpresa)},
        {"cash book", FPrin->Livrocaixa1, reinterpret_cast<QWidget**>(&FLivroCaixa)},
        {"opening term", FPrin->TermodeAbertura1, reinterpret_cast<QWidget**>(&FTermoAber)},
        {"closing term", FPrin->Termodeencerramento1, reinterpret_cast<QWidget**>(&FTermoFecha)},
        {"charts", FPrin->Graficos1, reinterpret_cast<QWidget**>(&FGraficos)},
        {"about", FPrin->Sobre1, reinterpret_cast<QWidget**>(&FSobre)},
    };
    EXPECT_EQ(unreadable(FLocaliza).join(u'\n').toStdString(), "");
    EXPECT_EQ(HiddenLabels(FLocaliza).join(u'|').toStdString(), "");
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        open(w.item, w.window);
        EXPECT_EQ(unreadable(*w.window).join(u'\n').toStdString(), "");
        EXPECT_EQ(HiddenLabels(*w.window).join(u'|').toStdString(), "");
        static_cast<TForm*>(*w.window)->Close();
        settle();
    }
}

} // namespace
