// The manual: every page there and every link of it leading to a page and
// an anchor that exist; F1 in each window, and the "Ajuda" menu, show the
// manual's window at that window's chapter.

#include "window_wait.h"

#include "app/main_window.h"
#include "help/help_window.h"
#include "help/manual_folder.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/form.h"
#include "window_behaviours/help_key.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

const QStringList kChapters = {
    QStringLiteral("index.html"),      QStringLiteral("inicio.html"),
    QStringLiteral("empresa.html"),    QStringLiteral("lancamentos.html"),
    QStringLiteral("saldos.html"),     QStringLiteral("totais.html"),
    QStringLiteral("livro.html"),      QStringLiteral("termos.html"),
    QStringLiteral("copias.html"),     QStringLiteral("linha-de-comando.html"),
    QStringLiteral("fechamento.html"), QStringLiteral("extrato.html"),
    QStringLiteral("assinatura.html"),
};

QString pageText(const QString& file)
{
    QFile page(ManualFolder() + file);
    return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString();
}

TEST(Manual, EveryChapterIsThereAndEveryLinkLeadsSomewhere)
{
    ASSERT_FALSE(ManualFolder().isEmpty()) << "the manual beside the program";
    const QRegularExpression link(QStringLiteral("href=\"([^\"#]*)(?:#([^\"]*))?\""));
    for (const QString& chapter : kChapters) {
        SCOPED_TRACE(chapter.toStdString());
        const QString text = pageText(chapter);
        ASSERT_FALSE(text.isEmpty());
        EXPECT_TRUE(text.contains(QStringLiteral("lang=\"pt-BR\"")));
        for (auto match = link.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch m = match.next();
            const QString file = m.captured(1).isEmpty() ? chapter : m.captured(1);
            ASSERT_TRUE(kChapters.contains(file)) << "a link to " << file.toStdString();
            if (!m.captured(2).isEmpty()) {
                EXPECT_TRUE(pageText(file).contains(QStringLiteral("id=\"%1\"").arg(m.captured(2))))
                    << file.toStdString() << "#" << m.captured(2).toStdString();
            }
        }
    }
    // The contents lead to every chapter.
    for (const QString& chapter : kChapters.mid(1))
        EXPECT_TRUE(pageText(QStringLiteral("index.html")).contains(QStringLiteral("href=\"%1\"").arg(chapter)))
            << chapter.toStdString();
}

// A window with F1 for its chapter.
class TFPlain final : public TForm {
public:
    TFPlain() { resize(200, 100); }
};

class HelpKey : public testing::Test {
protected:
    void SetUp() override { SetManualOpener(ShowManual); }
    void TearDown() override
    {
        delete FAjuda;
        FAjuda = nullptr;
    }
    static QString shown() { return FAjuda ? FAjuda->Browser->source().fileName() : QString(); }
};

TEST_F(HelpKey, F1ShowsTheWindowsChapterAndTheMenuTheContents)
{
    TFPlain window;
    QString tab = QStringLiteral("saldos.html");
    SetHelpChapter(&window, [&tab] { return tab; });
    window.Show();
    ASSERT_TRUE(WaitForActiveWindow(&window));
    QTest::keyClick(&window, Qt::Key_F1);
    ASSERT_NE(FAjuda, nullptr);
    EXPECT_TRUE(FAjuda->isVisible());
    EXPECT_EQ(shown(), QStringLiteral("saldos.html"));
    EXPECT_TRUE(FAjuda->Browser->toPlainText().contains(QStringLiteral("Saldos")));

    tab = QStringLiteral("livro.html#visualizacao");
    window.activateWindow();
    ASSERT_TRUE(WaitForActiveWindow(&window));
    QTest::keyClick(&window, Qt::Key_F1);
    EXPECT_EQ(shown(), QStringLiteral("livro.html"));
    EXPECT_EQ(FAjuda->Browser->source().fragment(), QStringLiteral("visualizacao"));

    // A link followed, then "Voltar" and "Sumário".
    FAjuda->Browser->setSource(QUrl::fromLocalFile(ManualFolder() + QStringLiteral("termos.html")));
    FAjuda->BitBtn2->click();
    EXPECT_EQ(shown(), QStringLiteral("livro.html"));
    FAjuda->BitBtn1->click();
    EXPECT_EQ(shown(), QStringLiteral("index.html"));
    QTest::keyClick(FAjuda->Browser, Qt::Key_Escape);
    EXPECT_FALSE(FAjuda->isVisible());

    TFPrin* main = MakeForm<TFPrin>();
    main->Show();
    ASSERT_TRUE(WaitForActiveWindow(main));
    main->Manual1->trigger();
    EXPECT_TRUE(FAjuda->isVisible());
    EXPECT_EQ(shown(), QStringLiteral("index.html"));
    EXPECT_EQ(main->Manual1->shortcut(), QKeySequence(Qt::Key_F1));
    delete main;
}

} // namespace
