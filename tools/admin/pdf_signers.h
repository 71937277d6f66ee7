#pragma once
// The signatures the book, term and sign commands put on the PDF they
// write or are given: --assinar CERTIFICADO.p12, once for each signer (the
// company's representative and the accountant sign the same book), in the
// order given; --carimbo, where the page has a signature area, a visible
// stamp for each; --politica AD-RB with --politica-arquivo, the ICP-Brasil
// signature policy each signature declares, its identifier and hash read
// from the policy's own document. Every certificate is opened, its password asked, before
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
inline constexpr AdminOption kPolicyOption{
    "politica", "AD-RB", "declara na assinatura a política AD-RB do PAdES da ICP-Brasil, lida de --politica-arquivo"};
inline constexpr AdminOption kPolicyFileOption{
    "politica-arquivo", "ARQUIVO.der", "o documento da política, como o ITI o publica (PA_PAdES_AD_RB_v1_3.der)"};
inline constexpr AdminOption kStampOption{
    "carimbo", "", "mostra cada assinatura num carimbo abaixo das linhas de assinatura do termo"};

class PdfSigners {
public:
    // Reads the policy's document, then opens the certificates of
    // --assinar, asking each password on the terminal without echo, or
    // reading it as the next line of standard input. Raises UsageError for
    // a policy option without its partner or without --assinar, Exception
    // with the document's or the certificate's fault.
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
