#include "pdf_signers.h"

#include "password_prompt.h"

#include "signing/policy_document.h"

#include <QDir>

namespace {

// The object identifiers of ICP-Brasil's AD-RB policies for PAdES, one a
// version: 2.16.76.1.7.1.11.1.1, .2, .3 ...
constexpr char kAdRbArc[] = "2.16.76.1.7.1.11.1";

} // namespace

PdfSigners::PdfSigners(const AdminArguments& args)
{
    const bool policy = args.IsSet(kPolicyOption.name);
    if (policy != args.IsSet(kPolicyFileOption.name))
        throw UsageError(policy ? QStringLiteral("--politica AD-RB precisa do documento da política em "
                                                 "--politica-arquivo (o arquivo .der que o ITI publica).")
                                : QStringLiteral("--politica-arquivo vale com --politica AD-RB."));
    if (policy && args.Value(kPolicyOption.name).compare(QLatin1String("AD-RB"), Qt::CaseInsensitive) != 0)
        throw UsageError(
            QStringLiteral("a única política aceita é AD-RB, não \"%1\".").arg(args.Value(kPolicyOption.name)));
    if (policy && !args.IsSet(kSignOption.name))
        throw UsageError(QStringLiteral("--politica vale para as assinaturas de --assinar, e nenhuma foi pedida."));
    if (policy)
        m_request.policy = ReadPolicyDocument(args.Value(kPolicyFileOption.name), kAdRbArc);
    for (const QString& file : args.Values(kSignOption.name)) {
        QString password = AskPassword(QStringLiteral("Senha do certificado %1: ").arg(QDir::toNativeSeparators(file)));
        m_signers.push_back(SigningCertificate::Load(file, std::move(password)));
    }
}

QStringList PdfSigners::Sign(const QString& pdf, const QList<QRectF>& stampPlaces) const
{
    SignatureRequest request = m_request;
    request.stampPlaces = stampPlaces;
    QStringList said;
    for (const SigningCertificate& signer : m_signers) {
        const QString field = SignPdfFile(pdf, signer, request);
        said << QStringLiteral("assinado por %1 (%2)").arg(signer.SignerName(), field);
    }
    return said;
}
