/*
 * Signs a PDF by copying it to a temporary file, appending a prepared update and filling in the
 * signature. The update is composed first with a blank of fixed size for the CMS, so all offsets
 * are final before the digest is taken. The old bytes are hashed while they are copied, then the
 * update's bytes on both sides of the blank. The CMS over that digest is written into the blank
 * without changing any length, and only then is the file committed.
 */
#include "sign_pdf_file.h"

#include "cms_signature.h"
#include "signature_stamp.h"
#include "signature_update.h"
#include "signing_certificate.h"

#include "platform/table/storage_fault.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>

#include <cerrno>

namespace {

// One MiB at a time, so memory use does not grow with the size of the PDF.
constexpr qint64 kChunk = 1 << 20;

QString writeFailure(const QString& file, const QFileDevice& device, int error)
{
    return QStringLiteral("Não foi possível gravar a assinatura em %1: %2.")
        .arg(QDir::toNativeSeparators(file), DeviceFailureWords(device, error));
}

void digest(EVP_MD_CTX* context, const char* data, qsizetype size)
{
    EVP_DigestUpdate(context, data, size_t(size));
}

} // namespace

QString SignPdfFile(const QString& file, const SigningCertificate& signer, const SignatureRequest& request)
{
    SignatureFields fields;
    fields.signerName = signer.SignerName();
    // Taken once, so that the stamp and the signature dictionary state the same moment.
    fields.moment = QDateTime::currentDateTime();
    fields.contentsRoom = CmsSignatureRoom(signer);
    if (!request.stampPlaces.isEmpty()) {
        fields.stampPlaces = request.stampPlaces;
        // The stamp is drawn before it is known which place is free, and at the first place's
        // size; the places should therefore share one size, as those of TermStampPlaces do.
        fields.stampPdf =
            StampPdf({signer.SignerName(), signer.IssuerName(), fields.moment}, request.stampPlaces.first().size());
    }
    // The offsets inside the update hold only for a file of exactly `fileSize` bytes, which the
    // copy below verifies.
    SignatureUpdate update = ComposeSignatureUpdate(file, fields);

    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler %1: %2.")
                            .arg(QDir::toNativeSeparators(file), DeviceFailureWords(in, errno)));
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        throw Exception(writeFailure(file, out, errno));
    // The temporary file replaces the original, so it must take over its permissions.
    out.setPermissions(QFileInfo(file).permissions());

    // One pass over the file as it is: into the digest and into the copy.
    MdContextPtr context(EVP_MD_CTX_new());
    EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr);
    qint64 copied = 0;
    while (copied < update.fileSize) {
        const QByteArray chunk = in.read(std::min(kChunk, update.fileSize - copied));
        if (chunk.isEmpty())
            break;
        digest(context.get(), chunk.constData(), chunk.size());
        if (out.write(chunk) != chunk.size())
            throw Exception(writeFailure(file, out, errno));
        copied += chunk.size();
    }
    // Catches both a file that became shorter and one that grew since the update was composed.
    if (copied != update.fileSize || !in.atEnd())
        throw Exception(QStringLiteral("O arquivo %1 mudou enquanto era assinado; nada foi gravado.")
                            .arg(QDir::toNativeSeparators(file)));

    // `contentsSize` includes the angle brackets, so they are left out of the digest too, in
    // agreement with /ByteRange.
    const qsizetype afterContents = update.contentsAt + update.contentsSize;
    digest(context.get(), update.bytes.constData(), update.contentsAt);
    digest(context.get(), update.bytes.constData() + afterContents, update.bytes.size() - afterContents);
    QByteArray sum(EVP_MAX_MD_SIZE, '\0');
    unsigned int sumSize = 0;
    EVP_DigestFinal_ex(context.get(), reinterpret_cast<unsigned char*>(sum.data()), &sumSize);
    // The buffer has room for the largest digest OpenSSL knows; SHA-256 fills 32 bytes of it.
    sum.truncate(sumSize);

    const QByteArray cms = DetachedCmsSignature(signer, sum, request.policy ? &*request.policy : nullptr).toHex();
    // The 2 stands for the angle brackets, which are part of the reserved size.
    if (cms.size() > update.contentsSize - 2)
        throw Exception(
            QStringLiteral("A assinatura ficou maior que o lugar reservado para ela em %1; nada foi gravado.")
                .arg(QDir::toNativeSeparators(file)));
    // Starts after the "<" and overwrites as many digits as it inserts, so no offset moves. With a
    // room of 9652 bytes there are 19304 digits; a CMS of 6000 bytes uses 12000 and the other 7304
    // stay zeros as padding.
    update.bytes.replace(update.contentsAt + 1, cms.size(), cms);

    // flush hands Qt's buffer to the system before fsync puts it on the disk. Both precede the
    // commit, so the new name cannot point to data that is still unwritten.
    if (out.write(update.bytes) != update.bytes.size() || !out.flush() || ::fsync(out.handle()) != 0)
        throw Exception(writeFailure(file, out, errno));
    if (!out.commit())
        throw Exception(writeFailure(file, out, errno));
    return update.fieldName;
}
