/*
 * Gathers the certificate file, its password and, for a term, the choice of a stamp, then signs
 * the PDF in place. The settings file fills in the certificate's path when the window opens and
 * receives it again once a certificate has loaded. One click handler makes the whole attempt:
 * success stores the signer's name and accepts the window, while an Exception is shown and leaves
 * it open.
 */
#include "reports/sign_pdf_dialog.h"

#include "platform/errors/errors.h"
#include "platform/forms/accessible_names.h"
#include "platform/forms/application.h"
#include "platform/report/printer_choice.h"
#include "reports/term_signature_area.h"
#include "signing/sign_pdf_file.h"
#include "signing/signing_certificate.h"
#include "window_behaviours/help_key.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {

// The certificate file last used, kept with the printer's choice.
constexpr char kCertificateKey[] = "Assinatura/Certificado";

// Gives an empty text when nothing was stored yet; the constructor then puts the focus in the
// certificate box instead of the password box.
QString rememberedCertificate()
{
    return QSettings(PrinterChoice::SettingsFile(), QSettings::IniFormat).value(kCertificateKey).toString();
}

void rememberCertificate(const QString& file)
{
    // The value is written when this object is destroyed at the end of the function. The result is
    // not checked, so a path that cannot be stored does not stop the signing.
    QSettings settings(PrinterChoice::SettingsFile(), QSettings::IniFormat);
    settings.setValue(kCertificateKey, file);
}

} // namespace

TSignPdfDialog::TSignPdfDialog(QString file, bool term, QWidget* parent) : QDialog(parent), m_file(std::move(file))
{
    setWindowTitle(QStringLiteral("Assinar digitalmente"));
    setModal(true);

    Edit1 = new QLineEdit(rememberedCertificate(), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(320);
    Button1 = new QPushButton(QStringLiteral("&Escolher..."), this);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);
    CheckBox1 = new QCheckBox(QStringLiteral("&Carimbo abaixo das linhas de assinatura do termo"), this);
    // For a file that is no term the box is both hidden and unticked, so BitBtn1Click needs to
    // look only at the tick.
    CheckBox1->setChecked(term);
    CheckBox1->setVisible(term);

    auto* certificate = new QHBoxLayout;
    certificate->addWidget(Edit1);
    certificate->addWidget(Button1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Arquivo:"), new QLabel(QDir::toNativeSeparators(m_file), this));
    // Each label names its box for a screen reader and takes the focus to
    // it with its Alt key.
    auto* certificateLabel = new QLabel(QStringLiteral("Cer&tificado (A1, .p12 ou .pfx):"), this);
    NameByLabel(certificateLabel, Edit1);
    form->addRow(certificateLabel, certificate);
    auto* passwordLabel = new QLabel(QStringLiteral("&Senha do certificado:"), this);
    NameByLabel(passwordLabel, Edit2);
    form->addRow(passwordLabel, Edit2);
    form->addRow(CheckBox1);

    auto* buttons = new QDialogButtonBox(this);
    BitBtn1 = buttons->addButton(QStringLiteral("&Assinar"), QDialogButtonBox::AcceptRole);
    BitBtn2 = buttons->addButton(QStringLiteral("Cance&la"), QDialogButtonBox::RejectRole);
    BitBtn1->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    connect(Button1, &QPushButton::clicked, this, &TSignPdfDialog::Button1Click);
    // Goes to the window's own handler and not straight to accept, because the window may close as
    // accepted only after the file has been signed.
    connect(BitBtn1, &QPushButton::clicked, this, &TSignPdfDialog::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    SetHelpChapter(this, QStringLiteral("assinatura.html#assinar"));
    (Edit1->text().isEmpty() ? static_cast<QWidget*>(Edit1) : Edit2)->setFocus();
}

void TSignPdfDialog::Button1Click()
{
    // The picker opens in the folder of the path now in the box, or in the home folder when the
    // box is blank.
    const QString start = Edit1->text().isEmpty() ? QDir::homePath() : QFileInfo(Edit1->text()).absolutePath();
    const QString chosen = QFileDialog::getOpenFileName(
        this, QStringLiteral("Certificado digital"), start,
        QStringLiteral("Certificados A1 (*.p12 *.pfx *.P12 *.PFX);;Todos os arquivos (*)"));
    // A cancelled picker returns an empty text; the path already in the box then stays.
    if (!chosen.isEmpty())
        Edit1->setText(chosen);
}

void TSignPdfDialog::BitBtn1Click()
{
    QString password = Edit2->text();
    // Emptied before the attempt, so the password is gone from the box whichever way the attempt
    // ends.
    Edit2->clear();
    try {
        const QString certificate = Edit1->text().trimmed();
        // Qt stacks override cursors, so each way out needs its own restore: one after the
        // signing, one in the catch before the error box shows.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const SigningCertificate signer = SigningCertificate::Load(certificate, std::move(password));
        // Stored only after the certificate has loaded, so a mistyped path or password does not
        // replace the last good one. The absolute form still holds when the program is next
        // started from another folder.
        rememberCertificate(QFileInfo(certificate).absoluteFilePath());
        SignPdfFile(m_file, signer, {std::nullopt, CheckBox1->isChecked() ? TermStampPlaces() : QList<QRectF>()});
        QApplication::restoreOverrideCursor();
        // Set before accept, since the caller reads Signer() as soon as exec returns.
        m_signer = signer.SignerName();
        accept();
    } catch (const Exception& e) {
        WipeText(password);
        QApplication::restoreOverrideCursor();
        Application->MessageBox(e.Message(), QStringLiteral("Alvorenta - Erro"), MB_OK | MB_ICONERROR);
        Edit2->setFocus();
    }
}
