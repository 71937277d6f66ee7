#include "pdf_signers.h"

#include "password_prompt.h"

#include <QDir>

PdfSigners::PdfSigners(const AdminArguments& args)
{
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
