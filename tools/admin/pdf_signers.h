#pragma once
// The signatures the book, term and sign commands put on the PDF they
// write or are given: --assinar CERTIFICADO.p12, once for each signer (the
// company's representative and the accountant sign the same book), in the
// order given; --carimbo, where the page has a signature area, a visible
// stamp for each. Every certificate is opened, its password asked, before
// anything is written: a wrong password or an expired certificate stops
// the command with nothing written.

#include "admin_command.h"

#include "signing/sign_pdf_file.h"
#include "signing/signing_certificate.h"

#include <vector>

// The options, as the commands declare them.
inline constexpr AdminOption kSignOption{
    "assinar", "CERTIFICADO.p12",
    "assina o PDF com o certificado A1 (PKCS#12), a senha perguntada; repetida, uma assinatura de cada vez"};
inline constexpr AdminOption kStampOption{
    "carimbo", "", "mostra cada assinatura num carimbo abaixo das linhas de assinatura do termo"};

class PdfSigners {
public:
    // Opens the certificates of --assinar, asking each password on the
    // terminal without echo, or reading it as the next line of standard
    // input. Raises Exception with the certificate's fault.
    explicit PdfSigners(const AdminArguments& args);

    bool Any() const { return !m_signers.empty(); }
    // Signs `pdf` with each certificate in turn, each signature an
    // incremental update that keeps the earlier ones valid; `stampPlaces`
    // for visible stamps (empty: invisible). Gives a line for each
    // signature, "assinado por NOME (Assinatura 2)", for the command to
    // print once the file is in place.
    QStringList Sign(const QString& pdf, const QList<QRectF>& stampPlaces) const;

private:
    std::vector<SigningCertificate> m_signers;
    SignatureRequest m_request;
};
