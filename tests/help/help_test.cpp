// The manual: every page there and every link of it leading to a page and
// an anchor that exist; F1 in each window, and the "Ajuda" menu, show the
// manual's window at that window's chapter.

#include "window_wait.h"

#include "app/company_password.h"
#include "app/main_window.h"
#include "entries/reversal_dialog.h"
#include "help/help_window.h"
#include "help/manual_folder.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/form.h"
#include "reports/sign_pdf_dialog.h"
#include "window_behaviours/help_key.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

const QStringList kChapters = {
    QStringLiteral("index.html"),      QStringLiteral("inicio.html"),
    QStringLiteral("empresa.html"),    QStringLiteral("lancamentos.html"),
    QStringLiteral("saldos.html"),     QStringLiteral("totais.html"),
    QStringLiteral("livro.html"),      QStringLiteral("termos.html"),
    QStringLiteral("copias.html"),     QStringLiteral("linha-de-comando.html"),
    QStringLiteral("fechamento.html"), QStringLiteral("extrato.html"),
    QStringLiteral("assinatura.html"), QStringLiteral("graficos.html"),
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

// A modal dialog (the signature's, the reversal's) with its chapter: F1
// shows the manual there, and the manual's window takes the keys while the
// dialog waits, which a modal dialog otherwise keeps from every other
// window; once it is closed the dialog has them back. F1 in a plain window
// afterwards shows the manual as a window of its own again.
TEST_F(HelpKey, F1InAModalDialogShowsAManualThatTakesTheKeys)
{
    QDialog dialog;
    dialog.setModal(true);
    SetHelpChapter(&dialog, QStringLiteral("assinatura.html#assinar"));
    bool manualTookEsc = false, dialogModalAgain = false;
    QTimer::singleShot(0, &dialog, [&] {
        if (!WaitForActiveWindow(&dialog))
            return dialog.reject();
        QTest::keyClick(dialog.windowHandle(), Qt::Key_F1);
        if (!FAjuda || !FAjuda->isVisible() || !WaitForActiveWindow(FAjuda))
            return dialog.reject();
        // Through the window system, as a person's key comes: a window a
        // modal dialog blocks never sees it.
        QTest::keyClick(FAjuda->windowHandle(), Qt::Key_Escape);
        manualTookEsc = !FAjuda->isVisible();
        dialogModalAgain = QApplication::activeModalWidget() == &dialog;
        dialog.accept();
    });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted) << "F1 in the dialog showed no manual to switch to";
    EXPECT_EQ(shown(), QStringLiteral("assinatura.html"));
    EXPECT_EQ(FAjuda->Browser->source().fragment(), QStringLiteral("assinar"));
    EXPECT_TRUE(manualTookEsc) << "the manual's window took no keys while the dialog waited";
    EXPECT_TRUE(dialogModalAgain);

    TFPlain window;
    SetHelpChapter(&window, QStringLiteral("termos.html"));
    window.Show();
    ASSERT_TRUE(WaitForActiveWindow(&window));
    QTest::keyClick(&window, Qt::Key_F1);
    EXPECT_TRUE(FAjuda->isVisible());
    EXPECT_EQ(shown(), QStringLiteral("termos.html"));
    EXPECT_EQ(FAjuda->windowModality(), Qt::NonModal) << "the manual beside a plain window blocks it";
}

// The program's modal dialogs, each with its chapter. Once the dialog is up,
// F1 in it; the chapter the manual then shows is noted, the manual closed and
// the dialog cancelled.
TEST_F(HelpKey, EachModalDialogOfTheProgramOpensItsChapter)
{
    TFPrin* main = MakeForm<TFPrin>();
    const struct {
        const char* dialog;
        QString chapter;
        std::function<void()> open;
    } cases[] = {
        {"the signature", QStringLiteral("assinatura.html#assinar"),
         [] { TSignPdfDialog(QDir::temp().filePath(QStringLiteral("livro.pdf")), false).exec(); }},
        {"the reversal's reason", QStringLiteral("fechamento.html#estorno"),
         [] { (void)AskReversalReason(nullptr, QStringLiteral("Estornar o lançamento 1?")); }},
        {"another company's password", QStringLiteral("empresa.html#outra-empresa"),
         [] { (void)AskCompanyPassword(QDir::tempPath(), QStringLiteral("Outra")); }},
        {"the printer set-up", QStringLiteral("livro.html#impressao"), [main] { main->Impressora1->trigger(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        QString chapter = QStringLiteral("(no dialog)");
        QTimer::singleShot(0, [&chapter] {
            QWidget* dialog = nullptr;
            if (!QTest::qWaitFor([&] { return (dialog = QApplication::activeModalWidget()) != nullptr; }, 10000)
                || !WaitForActiveWindow(dialog))
                return;
            QTest::keyClick(dialog->windowHandle(), Qt::Key_F1);
            chapter = QStringLiteral("(no manual)");
            if (FAjuda && FAjuda->isVisible()) {
                const QUrl page = FAjuda->Browser->source();
                chapter = page.fileName() + (page.hasFragment() ? QStringLiteral("#") + page.fragment() : QString());
                FAjuda->Close();
            }
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                modal->reject();
        });
        c.open();
        EXPECT_EQ(chapter, c.chapter);
    }
    delete main;
}

} // namespace
