/*
 * Alternates between a message box and the signing window until the user leaves either one. Each
 * signature changes only the box's text: the next round opens the signing window on the same file,
 * so one call can collect several signatures.
 */
#include "reports/pdf_signature_offer.h"

#include "reports/sign_pdf_dialog.h"
#include "reports/term_signature_area.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>

void OfferPdfSignature(const QString& file, const QString& documentTitle, QWidget* owner)
{
    QString said = QStringLiteral("O arquivo %1 foi gravado.").arg(QDir::toNativeSeparators(file));
    for (;;) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Alvorenta - Informação"), said, QMessageBox::NoButton,
                        owner);
        QPushButton* sign = box.addButton(QStringLiteral("Assinar digitalmente..."), QMessageBox::ActionRole);
        // Enter and Esc leave the box: a print to a file that needs no
        // signature goes on as before.
        QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
        box.exec();
        if (box.clickedButton() != sign)
            return;
        TSignPdfDialog dialog(file, IsTermTitle(documentTitle), owner);
        if (dialog.exec() != QDialog::Accepted)
            return;
        // Both values go in with one arg call, so a "%2" that happens to be in the file's path is
        // left as it is and not replaced by the signer.
        said = QStringLiteral("O arquivo %1 foi assinado por %2.").arg(QDir::toNativeSeparators(file), dialog.Signer());
    }
}
