// The program's "Assinar digitalmente..." after a print to a PDF file, driven
// as a person would: the box that offers it, the window with the
// certificate picked and its password typed, the file signed and checked by
// pdfsig, the certificate's path remembered but never its password, and a
// wrong password told in an error box with the file left as it was.

#include "signing_files.h"
#include "test_authority.h"

#include "message_box_script.h"

#include "platform/report/printer_choice.h"
#include "reports/pdf_signature_offer.h"
#include "reports/sign_pdf_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Covers the signing window in two ways. The first two tests build the dialog themselves and click
// its button, so they can look at its fields before and after. The last one calls the offer, which
// opens its own modal windows, and a timer answers these from inside their event loops. The tests
// share a temporary folder that holds the PDF, the authority's files and the settings file, and
// the settings are pointed there before a dialog exists and away again before the folder goes.
class SigningWindow : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // A settings file of its own per test: the certificate path starts out empty, and what was
        // remembered can be read back as plain bytes.
        PrinterChoice::SetSettingsFile(dir.filePath("livrocaixa.conf"));
        WriteSmallPdf(pdf);
    }
    void TearDown() override { PrinterChoice::SetSettingsFile(QString()); }

    // Answers the modal windows as they come: each step takes the next new
    // one, from the event loop.
    struct ModalSteps {
        QList<std::function<void(QWidget*)>> steps;
        // A QPointer turns null when its window is destroyed, so a later window that happens to
        // get the same address still counts as new.
        QPointer<QWidget> last;
        QTimer timer;
        ModalSteps()
        {
            timer.setInterval(20);
            // The lambda needs no context object: the timer is a member, so the connection ends
            // with the struct whose `this` it holds.
            QObject::connect(&timer, &QTimer::timeout, [this] {
                QWidget* modal = QApplication::activeModalWidget();
                // One window may see several ticks before it closes. Without the comparison with
                // `last`, the second tick would spend the next window's step on it.
                if (modal && modal != last && !steps.isEmpty()) {
                    // Noted before the step runs, because the step's click can close and destroy
                    // the window, and `modal` would then dangle.
                    last = modal;
                    steps.takeFirst()(modal);
                }
            });
            timer.start();
        }
    };

    // Finds the button by its exact text and returns straight after the click, since the click may
    // close the box that the list of buttons came from.
    static void press(QWidget* box, const QString& button)
    {
        for (QPushButton* b : box->findChildren<QPushButton*>())
            if (b->text() == button) {
                b->click();
                return;
            }
        ADD_FAILURE() << "no button " << button.toStdString();
    }

    // `dir` has to stay the first member: the initialisers of `pdf` and `authority` use its path,
    // and members are initialised in the order they are declared.
    QTemporaryDir dir;
    QString pdf = dir.filePath("termo.pdf");
    TestAuthority authority{dir.path()};
};

TEST_F(SigningWindow, SignsTheFileAndRemembersTheCertificateButNotItsPassword)
{
    const QString p12 = authority.Signer("Maria Teste", "senha-da-maria");
    {
        TSignPdfDialog dialog(pdf, true);
        EXPECT_TRUE(dialog.Edit1->text().isEmpty());
        EXPECT_TRUE(dialog.CheckBox1->isChecked()); // a term: the stamp is offered
        EXPECT_EQ(dialog.Edit2->echoMode(), QLineEdit::Password);
        dialog.Edit1->setText(p12);
        dialog.Edit2->setText("senha-da-maria");
        // The click runs the handler before it returns, so the result can be read on the next line
        // without exec() or an event loop.
        dialog.BitBtn1->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.Signer(), "Maria Teste");
        EXPECT_TRUE(dialog.Edit2->text().isEmpty());
    }
    const QString report = Pdfsig(pdf);
    EXPECT_TRUE(report.contains("Signature is Valid")) << report.toStdString();
    EXPECT_TRUE(report.contains("Common Name: Maria Teste"));
    // 141.00 points is the left edge of the signature lines: 49.74 mm × 72 / 25.4.
    EXPECT_TRUE(FileBytes(pdf).contains("/Rect [141.00")); // the stamp, below the first line

    const QByteArray settings = FileBytes(dir.filePath("livrocaixa.conf"));
    EXPECT_TRUE(settings.contains(p12.toUtf8())) << settings.toStdString();
    EXPECT_FALSE(settings.contains("senha-da-maria"));
    TSignPdfDialog next(pdf, false);
    EXPECT_EQ(next.Edit1->text(), p12);
    EXPECT_FALSE(next.CheckBox1->isVisible() || next.CheckBox1->isChecked()); // not a term
}

TEST_F(SigningWindow, AWrongPasswordIsToldAndTheFileStaysAsItWas)
{
    const QString p12 = authority.Signer("Maria Teste", "certa");
    const QByteArray before = FileBytes(pdf);
    MessageBoxScript boxes;
    boxes.Expect(QString("A senha do certificado %1 não confere.").arg(QDir::toNativeSeparators(p12)),
                 "Alvorenta - Erro", MB_OK | MB_ICONERROR);
    TSignPdfDialog dialog(pdf, false);
    // Shown here, unlike in the test above, because the check below asks whether the window is
    // still open.
    dialog.show();
    dialog.Edit1->setText(p12);
    dialog.Edit2->setText("errada");
    dialog.BitBtn1->click();
    boxes.Verify();
    EXPECT_TRUE(dialog.isVisible()); // stays for another try
    EXPECT_TRUE(dialog.Edit2->text().isEmpty());
    EXPECT_EQ(FileBytes(pdf), before);
}

TEST_F(SigningWindow, TheOfferComesBackAfterEachSignatureForTheNextSigner)
{
    const QString first = authority.Signer("Representante Teste", "um");
    const QString second = authority.Signer("Contador Teste", "dois");
    QStringList said;
    // Makes a step that notes a box's text and then presses `button`; the text is read first
    // because the press ends the box. `button` is captured by value, as the step runs after this
    // call has returned, while `said` lives as long as the test.
    const auto box = [&](const QString& button) {
        return [&, button](QWidget* shown) {
            said << shown->findChild<QLabel*>("qt_msgbox_label")->text();
            press(shown, button);
        };
    };
    const auto window = [](const QString& p12, const QString& password) {
        return [p12, password](QWidget* shown) {
            auto* dialog = qobject_cast<TSignPdfDialog*>(shown);
            // A fatal assertion inside the lambda leaves this step only, not the test.
            ASSERT_NE(dialog, nullptr);
            dialog->Edit1->setText(p12);
            dialog->Edit2->setText(password);
            dialog->BitBtn1->click();
        };
    };
    ModalSteps modal;
    // Offer, sign, offer again, sign, finish: each box after the first both reports the last
    // signature and offers the next, until "OK" ends the round.
    modal.steps = {box("Assinar digitalmente..."), window(first, "um"), box("Assinar digitalmente..."),
                   window(second, "dois"), box("OK")};
    OfferPdfSignature(pdf, "Livro Caixa 01/01/2025 a 31/01/2025", nullptr);

    // An empty list shows that all five windows came.
    EXPECT_TRUE(modal.steps.isEmpty());
    ASSERT_EQ(said.size(), 3);
    EXPECT_EQ(said[0], QString("O arquivo %1 foi gravado.").arg(QDir::toNativeSeparators(pdf)));
    EXPECT_EQ(said[1],
              QString("O arquivo %1 foi assinado por Representante Teste.").arg(QDir::toNativeSeparators(pdf)));
    EXPECT_EQ(said[2], QString("O arquivo %1 foi assinado por Contador Teste.").arg(QDir::toNativeSeparators(pdf)));
    EXPECT_EQ(Pdfsig(pdf).count("Signature is Valid"), 2);
}

} // namespace
